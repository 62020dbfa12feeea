/*
 * Drives the map, the window of one battle scene and the attention marks that lead the player to
 * the map. It keeps no copy of the game state: each redraw reads the requirements and save values
 * afresh and writes them into objects found by path. A scene button's index goes to
 * battleSceneSelectChoose, which flips the window, hands the choice to the game controller and
 * then fills the window. judgeMapUnlock lights the marks that clickMapBtn later clears.
 */
#include "ui/MapWindow.h"

#include "core/STGDataController.h"
#include "core/mergeGameController.h"
#include "ui/mergeUIController.h"

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Localization.h"
#include "platform/Text.h"
#include "platform/Toggle.h"

#include <string>

namespace forgebound {
namespace {

// Lock icons of the map's scene buttons 1 to 4, below mapMenu.
constexpr const char* kLockIcons[5] = {
    nullptr, "updateView/Viewport/map/landbg/woodAreaBtn/lockIcon", "updateView/Viewport/map/desertSceneBtn/lockIcon",
    "updateView/Viewport/map/demonAreaBtn/lockIcon", "updateView/Viewport/map/deadAreaBtn/lockIcon"};

// Tints of the needed-level texts in the scene window; a value equal to the needed level already
// counts as met.
constexpr fb::Color kRequirementMissing{1, 0.42f, 0.42f, 1};
constexpr fb::Color kRequirementMet{0.45f, 0.9f, 0.45f, 1};

// A null root, an unknown path or an object without a Text component changes nothing, so callers
// pass their lookups unchecked.
void setText(fb::Object* root, const char* path, const std::string& text) {
    if (fb::Object* o = root ? root->find(path) : nullptr)
        if (auto* label = o->getComponent<fb::Text>()) label->setText(text);
}

void setShown(fb::Object* root, const char* path, bool shown) {
    if (fb::Object* o = root ? root->find(path) : nullptr) o->setActive(shown);
}

void showIndicator(fb::Object* o, bool shown) {
    if (fb::Object* mark = o ? o->find("infor_indicator") : nullptr) mark->setActive(shown);
}

} // namespace

// Buttons call by these strings, so one changed here must change wherever a button names it. Each
// numbered wrapper supplies the scene index for its button.
void MapWindow::methods(UiWindowMethods& m) {
    m.add<&MapWindow::clickMapBtn>("clickMapBtn");
    m.add<&MapWindow::battleSceneSelectOpen>("battleSceneSelectOpen");
    m.add<&MapWindow::closeMapNoticeWindow>("closeMapNoticeWindow");
    // One name per scene button of the map.
    m.add<&MapWindow::battleSceneSelectChoose0>("battleSceneSelectChoose0");
    m.add<&MapWindow::battleSceneSelectChoose1>("battleSceneSelectChoose1");
    m.add<&MapWindow::battleSceneSelectChoose2>("battleSceneSelectChoose2");
    m.add<&MapWindow::battleSceneSelectChoose3>("battleSceneSelectChoose3");
    m.add<&MapWindow::battleSceneSelectChoose4>("battleSceneSelectChoose4");
}

// ---------------------------------------------------------------- opening scenes

void MapWindow::judgeMapUnlock() {
    mergeGameController* g = game();
    if (!g || !g->hasSaveData()) return;
    for (int32_t i : g->unlockReachedScenes()) {
        const mergeGameController::gameScene& scene = g->gameScenes[static_cast<size_t>(i)];
        ui().showUnlockNotice(UI_UNLOCK_TYPE::NEW_SCENE_TYPE, engine().localization().text(scene.name), scene.mapIcon);
        // The map entry has to be first in extraFuncList. The button that opens the list is marked
        // as well, because the entry's own mark cannot be seen while the list is hidden.
        if (!ui().extraFuncList.empty()) showIndicator(engine().get(ui().extraFuncList[0]), true);
        showIndicator(engine().get(ui().extraFuncBtn), true);
    }
}

// ---------------------------------------------------------------- the map

void MapWindow::clickMapBtn() {
    playButtonSound();
    if (fb::Object* o = engine().get(ui().extraFuncBtn))
        if (auto* toggle = o->getComponent<fb::Toggle>()) toggle->setIsOn(false);
    battleSceneSelectOpen();
    // The map's own mark goes off before the count below, so it is not counted. If only the map
    // was marked, the count ends at 0 and the button loses its mark; with one other entry still
    // marked it ends at 1 and the button keeps it.
    if (!ui().extraFuncList.empty()) showIndicator(engine().get(ui().extraFuncList[0]), false);
    int marked = 0;
    for (fb::ObjectRef entry : ui().extraFuncList) {
        fb::Object* o = engine().get(entry);
        if (!o) continue;
        // activeSelf reads the mark's own flag, so a mark inside an entry that is already hidden
        // still counts.
        if (fb::Object* mark = o->find("infor_indicator"); mark && mark->activeSelf()) ++marked;
        o->setActive(false);
    }
    if (marked == 0) showIndicator(engine().get(ui().extraFuncBtn), false);
}

void MapWindow::battleSceneSelectOpen() {
    fb::Object* map = engine().get(ui().mapMenu);
    if (!map) return;
    if (map->activeSelf()) {
        map->setActive(false);
        return;
    }
    // The scene window of an earlier visit would show over the map and make the next scene
    // button close it instead of opening it.
    setActive(ui().mapNoticeWindow, false);
    map->setActive(true);
    refreshMapUI();
}

void MapWindow::refreshMapUI() {
    mergeGameController* g = game();
    fb::Object* map = engine().get(ui().mapMenu);
    if (!g || !map) return;
    // Scene 0 has no lock icon and its place in kLockIcons is nullptr, so the loop starts at 1.
    for (int32_t i = 1; i < 5; ++i) setShown(map, kLockIcons[i], !g->sceneRequirementsMet(i));
}

void MapWindow::battleSceneSelectChoose(int32_t index) {
    mergeGameController* g = game();
    if (!g || index < 0 || static_cast<size_t>(index) >= g->gameScenes.size()) return;
    // Flips whatever scene the window showed before; the choice and the fill below run even when
    // this tap hides it.
    if (fb::Object* window = engine().get(ui().mapNoticeWindow)) window->setActive(!window->activeSelf());
    g->chooseGameBattleScene(index);
    refreshBattleSceneNoticeWindow(index);
}

void MapWindow::closeMapNoticeWindow() {
    playButtonSound();
    setActive(ui().mapNoticeWindow, false);
}

void MapWindow::refreshBattleSceneNoticeWindow(int32_t index) {
    mergeGameController* g = game();
    fb::Object* window = engine().get(ui().mapNoticeWindow);
    if (!g || !g->hasSaveData() || !window || index < 0 || static_cast<size_t>(index) >= g->gameScenes.size()) return;
    const mergeGameController::gameScene& scene = g->gameScenes[static_cast<size_t>(index)];
    STGDataController& formulas = g->data();
    setText(window, "textBg/title", engine().localization().text("map.title." + std::to_string(index)));
    setText(window, "unlockgroup/unlock_cash_title_txt/unlock_cash_content",
            formulas.convertNumToPercentStr(scene.cashBonus));
    setText(window, "unlockgroup/unlock_attack_title_txt/unlock_atk_content",
            formulas.convertNumToPercentStr(scene.atkBonus));

    // This one result picks the lower part of the window: requirement icons with OK disabled, or
    // the current level with OK enabled.
    const bool met = g->sceneRequirementsMet(index);
    setShown(window, "unlockgroup/unlock_icons", !met);
    setShown(window, "unlockgroup/currentLvl_title_txt", met);
    if (fb::Object* ok = window->find("okButton"))
        if (auto* button = ok->getComponent<fb::Button>()) button->setInteractable(met);
    if (met) {
        if (fb::Object* current = window->find("unlockgroup/currentLvl_title_txt"))
            if (int32_t* level = g->sceneLevelField(index))
                setText(current, "unlock_atk_content", std::to_string(*level));
        // The requirement icons are hidden in this case, so they need no refill.
        return;
    }

    const gameSaveData::heroAttribute& hero = g->heroValues();
    const gameSaveData::equipmentAttribute& worn = hero.heroEquipment;
    struct requirement {
        const char* path;
        int32_t needed, current;
        std::string picture;
    };
    // Needed levels count from 1 and catalogue entries from 0, so needed level 5 takes entry 4.
    // With no entry the name is empty, and the loop below then keeps the picture already there.
    auto catalogueIcon = [g](int kind, int32_t needed) {
        const mergeGameController::equipPrefab* entry = g->equipEntry(kind, needed - 1);
        return entry ? entry->equipSprite : std::string();
    };
    // Item IDs count from 0, hence the + 1: a worn weapon with ID 3 counts as level 4, so a needed
    // 5 shows as missing and a needed 4 as met. The hero level is compared as stored.
    const requirement requirements[4] = {
        {"unlockgroup/unlock_icons/unlock_icon", scene.weaponUnlockLvl, worn.weaponCurrUse.ID + 1,
         catalogueIcon(0, scene.weaponUnlockLvl)},
        {"unlockgroup/unlock_icons/unlock_icon (1)", scene.armorUnlockLvl, worn.armorCurrUse.ID + 1,
         catalogueIcon(1, scene.armorUnlockLvl)},
        {"unlockgroup/unlock_icons/unlock_icon (2)", scene.helmetUnlockLvl, worn.helmetCurrUse.ID + 1,
         catalogueIcon(2, scene.helmetUnlockLvl)},
        {"unlockgroup/unlock_icons/unlock_icon (3)", scene.heroUpgradUnlockLvl, hero.heroAllAbilityBonusLvl,
         ui().mapNotceHeroUpgradeSprite},
    };
    for (const requirement& r : requirements) {
        fb::Object* icon = window->find(r.path);
        if (!icon) continue;
        if (auto* image = icon->getComponent<fb::Image>(); image && !r.picture.empty()) image->setSprite(r.picture);
        if (fb::Object* title = icon->find("textLevel/title"))
            if (auto* label = title->getComponent<fb::Text>()) {
                label->setText("Lv. " + std::to_string(r.needed));
                label->setColor(r.current < r.needed ? kRequirementMissing : kRequirementMet);
            }
    }
}

} // namespace forgebound

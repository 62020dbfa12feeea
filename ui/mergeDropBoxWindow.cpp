/*
 * Shows one box of the saved boss list at a time and trades gems for its contents. The index of
 * the shown box lives in the ammunition controller, not here, so the arrows, the redraw and the
 * opening all work on that shared value through selected(). Each action changes the state first
 * and then redraws the whole window from it; a redraw that finds the list empty hides the window.
 */
#include "ui/mergeDropBoxWindow.h"

#include "core/AmmunitionBoxes.h"
#include "core/mergeGameController.h"
#include "ui/mergeUIController.h"
#include "ui/uiWidgetPaths.h"

#include "platform/Analytics.h"
#include "platform/Engine.h"
#include "platform/Localization.h"
#include "platform/Services.h"

#include <string>

namespace forgebound {

// The bound methods take no arguments, so small wrappers supply the direction or index: selectLeft
// passes 0 and selectRight 1, openByGems passes 0 and openByVideo 1.
mergeDropBoxWindow::mergeDropBoxWindow() {
    method("openDropBoxSelectWindow", &mergeDropBoxWindow::openDropBoxSelectWindow);
    method("closeDropBoxSelectWindow", &mergeDropBoxWindow::closeDropBoxSelectWindow);
    method("selectDropBoxLeftOrRight0", &mergeDropBoxWindow::selectLeft);
    method("selectDropBoxLeftOrRight1", &mergeDropBoxWindow::selectRight);
    method("dropBoxOpenClick0", &mergeDropBoxWindow::openByGems);
    method("dropBoxOpenClick1", &mergeDropBoxWindow::openByVideo);
}

void mergeDropBoxWindow::fields(fb::Fields& f) { f("boxKinds", boxKinds); }

// Gives null until save data exists, so a caller that got a pointer may read gameStutasData
// without a further check.
mergeGameController* mergeDropBoxWindow::game() const {
    auto* g = engine().singleton<mergeGameController>();
    return g && g->hasSaveData() ? g : nullptr;
}

AmmunitionBoxes* mergeDropBoxWindow::boxes() const {
    auto* g = engine().singleton<mergeGameController>();
    return g ? g->component<AmmunitionBoxes>(g->amunitionController) : nullptr;
}

// Although const, this writes through the reference: an index outside the list is reset to 0 in
// the ammunition controller itself. With 2 boxes left, a stored 2 becomes 0. An empty list also
// yields 0, so callers must rule that out before indexing.
int32_t mergeDropBoxWindow::selected() const {
    mergeGameController* g = game();
    AmmunitionBoxes* a = boxes();
    if (!g || !a) return 0;
    const auto count = static_cast<int32_t>(g->gameStutasData->gameData.monsterBossDropBox.size());
    int32_t& s = a->currOpenBoxSelectIndex();
    // A selection left behind by a list that shrank elsewhere comes back inside it.
    if (s < 0 || s >= count) s = 0;
    return s;
}

// The object is activated before the refresh because the refresh may hide it again when no box
// waits; the other order would leave an empty window on screen.
void mergeDropBoxWindow::openDropBoxSelectWindow() {
    mergeGameController* g = engine().singleton<mergeGameController>();
    if (g) g->playSoundEffect(g->SoundNormalButton);
    if (!object().activeSelf()) object().setActive(true);
    refreshDropBoxSelectWindowUI();
}

void mergeDropBoxWindow::closeDropBoxSelectWindow() {
    mergeGameController* g = engine().singleton<mergeGameController>();
    if (g) g->playSoundEffect(g->SoundNormalButton);
    object().setActive(false);
}

void mergeDropBoxWindow::refreshDropBoxSelectWindowUI() {
    mergeGameController* g = game();
    if (!g) return;
    const std::vector<int32_t>& list = g->gameStutasData->gameData.monsterBossDropBox;
    fb::Object* w = &object();
    if (list.empty()) {
        object().setActive(false);
        return;
    }
    AmmunitionBoxes* a = boxes();
    // The list is not empty here, so the index is valid even without an ammunition controller,
    // when selected() answers 0. The title counts from one: index 0 of 3 shows "1/3".
    const int32_t s = selected();
    const int32_t kind = list[static_cast<size_t>(s)];
    uiPaths::setText(w, "treasure_title_txt", std::to_string(s + 1) + "/" + std::to_string(list.size()));
    mergeUIController* ui = mergeUIController::of(*g);
    // The kind comes from saved data and the two tables are filled separately, so each lookup has
    // its own range check. A kind outside a table skips just that widget.
    if (ui && kind >= 0 && static_cast<size_t>(kind) < ui->treasureBoxSprite.size())
        uiPaths::setSprite(w, "spriteIcon", ui->treasureBoxSprite[static_cast<size_t>(kind)]);
    if (kind >= 0 && static_cast<size_t>(kind) < boxKinds.size()) {
        const boxKindLook& look = boxKinds[static_cast<size_t>(kind)];
        uiPaths::setText(w, "treasure_name_txt", engine().localization().text(look.name));
        uiPaths::setTextColor(w, "treasure_name_txt", look.color);
    }
    const int32_t price = a ? a->openDropBoxDiamondValue() : 0;
    uiPaths::setText(w, "diamondButton/txt", a ? std::to_string(price) : "-");
    // Arrows only with a choice; a box opens only with an ammunition controller to open it.
    const bool several = list.size() > 1 && a;
    uiPaths::setInteractable(w, "LeftButton", several);
    uiPaths::setInteractable(w, "RightButton", several);
    uiPaths::setInteractable(w, "diamondButton", a && g->currentHeroAttribute().diamondNum >= price);
    uiPaths::setInteractable(w, "ADButton", false);
}

void mergeDropBoxWindow::selectDropBoxLeftOrRight(int32_t direction) {
    mergeGameController* g = game();
    AmmunitionBoxes* a = boxes();
    if (!g || !a) return;
    const auto count = static_cast<int32_t>(g->gameStutasData->gameData.monsterBossDropBox.size());
    if (count == 0) return;
    int32_t& s = a->currOpenBoxSelectIndex();
    s = selected();
    // Adding count before subtracting keeps the left operand of % from going negative, which in
    // C++ would give a negative index. With 3 boxes, previous from 0 is (0 + 3 - 1) % 3 = 2 and
    // next from 2 is 0.
    s = direction != 0 ? (s + 1) % count : (s + count - 1) % count;
    refreshDropBoxSelectWindowUI();
}

void mergeDropBoxWindow::dropBoxOpenClick(int32_t index) {
    mergeGameController* g = game();
    AmmunitionBoxes* a = boxes();
    if (!g || (index != 0 && index != 1)) return;
    g->playSoundEffect(g->SoundNormalButton);
    // A video is asked of the ad gateway (isOpenDropBoxWatch, showAds(0)) once it is in the game;
    // until then the video button is disabled and nothing opens.
    if (index == 1) return;
    std::vector<int32_t>& list = g->gameStutasData->gameData.monsterBossDropBox;
    gameSaveData::heroAttribute& hero = g->currentHeroAttribute();
    // The balance is tested again here, whatever state the button is in, so the gems cannot drop
    // below zero: 50 gems at a price of 50 leave 0. Both list and hero are references, so the
    // changes land in the game's own data.
    if (a && !list.empty() && hero.diamondNum >= a->openDropBoxDiamondValue()) {
        hero.diamondNum -= a->openDropBoxDiamondValue();
        // The kind is copied out before finishOpenDropBox() ends the opening, since the list and
        // the selection must still describe the box being paid for.
        const int32_t kind = list[static_cast<size_t>(selected())];
        a->getAmunitions(kind);
        a->finishOpenDropBox();
        ++bossBoxesOpened_;
        engine().services().analytics().logEvent("OpenDropBoxByDiamond", fb::Json{{"Times", 1}});
    }
    if (GameView* v = g->view()) v->refreshGameStatusIndicatorUI();
    if (list.empty())
        object().setActive(false);
    else
        refreshDropBoxSelectWindowUI();
}

void mergeDropBoxWindow::writeSummary(fb::Json& out) const {
    mergeGameController* g = game();
    mergeUIController* ui = g ? mergeUIController::of(*g) : nullptr;
    fb::Json boxes = fb::Json::object();
    boxes["onBoards"] = g ? g->gameStutasData->gameData.boardBoxes.size() : 0;
    boxes["bossWaiting"] = g ? g->gameStutasData->gameData.monsterBossDropBox.size() : 0;
    boxes["opened"] = (ui ? ui->boardBoxesOpened() : 0) + bossBoxesOpened_;
    boxes["bossOpened"] = bossBoxesOpened_;
    out["boxes"] = std::move(boxes);
}

} // namespace forgebound

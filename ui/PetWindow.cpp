/*
 * Draws the pet menu from the pet manager's attributes and the saved pet records, and passes
 * choices and purchases back to that manager. Clicks arrive through registered names that carry a
 * pet index; refreshPetMenuUI then redraws the rows from the current data. A hand marker leads
 * through the first pet: from the menu button to the choose button, then to the detail button,
 * where the PET_GET tutorial finishes. Each step looks for the hand left by the step before, so
 * showPetUnlocked has to start the chain. The free shards window is separate and opens on its own
 * object.
 */
#include "ui/PetWindow.h"

#include "battle/mergePetManager.h"
#include "rewards/mergeShopController.h"

#include "core/STGDataController.h"
#include "core/mergeGameController.h"
#include "ui/PriceButton.h"
#include "ui/UiWidgetPaths.h"
#include "ui/mergeUIController.h"

#include "platform/Engine.h"
#include "platform/Localization.h"
#include "platform/Toggle.h"

#include <algorithm>
#include <string>

namespace forgebound {
namespace {

using uiPaths::setInteractable;
using uiPaths::setShown;
using uiPaths::setSprite;
using uiPaths::setText;

// Scene names count from 1 while pet indices count from 0: row("pet", 0) gives
// "updateView/Viewport/pet1".
std::string row(const char* kind, int32_t i) {
    return std::string("updateView/Viewport/") + kind + std::to_string(i + 1);
}

// A null root gives null, so lookups can be chained without a test at each step.
fb::Object* find(fb::Object* root, const std::string& path) { return root ? root->find(path) : nullptr; }

// One upgrade row of an open pet (normal attack, skill attack, skill rate): its level, the value
// now, the price, the bonus at this level and at the next, and whether the price can be paid.
void drawUpgradeRow(fb::Object* upgrade, int32_t level, const std::string& value, const std::string& price,
                    const std::string& bonus, const std::string& nextBonus, bool affordable) {
    // A folded row is left as it is, so its texts may be old; whoever unfolds it must redraw
    // afterwards, as clickOpenPetFunListBtn does.
    if (!upgrade || !upgrade->activeSelf()) return;
    setText(upgrade, "levelTxt", "Lv. " + std::to_string(level));
    setText(upgrade, "currAtkValue", value);
    setText(upgrade, "money_num", price);
    setText(upgrade, "oldValue", bonus);
    setText(upgrade, "oldValue/newValue", nextBonus);
    PriceButton::showAffordable(uiPaths::child(upgrade, "Button"), affordable, price);
}

} // namespace

void PetWindow::fields(fb::Fields& f) {
    f("petMenu", petMenu)("petFreeShardsWindow", petFreeShardsWindow)("petDetailBtns", petDetailBtns)(
        "petNormalChooseBtnSprite", petNormalChooseBtnSprite)("petSelectedChooseBtnSprite", petSelectedChooseBtnSprite)(
        "petAllGoSelectedSprite", petAllGoSelectedSprite);
}

// Registers the five click names of one pet, with the index fixed at compile time. The suffix
// counts from 0, unlike the scene paths built by row: addRowMethods<0> registers
// "clickChoosePetBtn0" for the row named pet1.
template <int I> void PetWindow::addRowMethods(UiWindowMethods& m) {
    const std::string n = std::to_string(I);
    m.add<&PetWindow::toggleRow<I>>("clickOpenPetFunListBtn" + n);
    m.add<&PetWindow::choose<I>>("clickChoosePetBtn" + n);
    m.add<&PetWindow::buyNormal<I>>("clickPetNormalAtkUpdateBtn" + n);
    m.add<&PetWindow::buySkill<I>>("clickPetSkillAtkUpdateBtn" + n);
    m.add<&PetWindow::buyRate<I>>("clickPetSkillRateUpdateBtn" + n);
}

void PetWindow::methods(UiWindowMethods& m) {
    m.add<&PetWindow::openPetFuncMenu>("openPetFuncMenu");
    m.add<&PetWindow::clickChooseAllPetFightBtn>("clickChooseAllPetFightBtn");
    m.add<&PetWindow::openPetFreeShardsWindow>("openPetFreeShardsWindow");
    m.add<&PetWindow::closePetFreeShardsWindow>("closePetFreeShardsWindow");
    addRowMethods<0>(m);
    addRowMethods<1>(m);
    addRowMethods<2>(m);
    addRowMethods<3>(m);
    addRowMethods<4>(m);
}

// Null when there is no game controller or it has no pet manager component. A result that is not
// null therefore also means that game() was found, which the purchase methods rely on.
mergePetManager* PetWindow::pets() const {
    mergeGameController* g = game();
    return g ? g->component<mergePetManager>(g->petManager) : nullptr;
}

// Finds the menu button by its type, so the order of funcBtns does not matter; null when no entry
// has the pet type.
fb::Object* PetWindow::petsButton() const {
    const auto& buttons = ui().funcBtns;
    auto b = std::find_if(buttons.begin(), buttons.end(), [](const mergeUIController::funcBtnUIAttri& f) {
        return f.btnType == UI_FUNC_BTN_TYPE::PET_FUNC_TYPE;
    });
    return b == buttons.end() ? nullptr : engine().get(b->btn);
}

// A closed menu can be skipped because openPetFuncMenu redraws it on opening.
void PetWindow::refreshOpen(mergeGameController&) {
    if (isOpen(petMenu)) refreshPetMenuUI();
}

// ---------------------------------------------------------------- the window

void PetWindow::openPetFuncMenu() {
    playButtonSound();
    fb::Object* menu = engine().get(petMenu);
    mergeGameController* g = game();
    if (!menu || !g || !g->hasSaveData()) return;
    // toggleOpen gives false when the click closed the menu; the texts, the hand and the redraw
    // are only for opening.
    if (!toggleOpen(*menu)) return;
    localizeTexts(*menu);
    fb::Object* button = petsButton();
    // Moves the tutorial hand from the menu button to the first pet's choose button. If the
    // tutorial is already finished, the hand is only removed.
    if (uiPaths::isShown(button, "hand")) {
        setShown(button, "hand", false);
        if (!g->isTutorialOneceFinished(TUTORIAL_ONECE_TYPE::PET_GET))
            setShown(find(menu, row("pet", 0)), "choosenBtn/hand", true);
    }
    // Opening the menu counts as having seen the unlock, so the mark set by showPetUnlocked goes
    // out.
    setShown(button, "infor_indicator", false);
    refreshPetMenuUI();
}

// Sets the labels that do not depend on a pet's state. Running at each opening, it uses the
// language in force then; names, values and prices are left to refreshRow.
void PetWindow::localizeTexts(fb::Object& menu) const {
    const fb::Localization& l = engine().localization();
    setText(&menu, "title", l.text("pet.title"));
    setText(&menu, "freeShardsBtn/label", l.text("pet.freeShards"));
    for (int32_t i = 0; i < kPetCount; ++i) {
        fb::Object* r = find(&menu, row("pet", i));
        setText(r, "choosenBtn/text", l.text("pet.choose"));
        setText(r, "choosenBtn/textChoosen", l.text("pet.chosen"));
        setText(r, "choosenBtn/textLocked", l.text("pet.locked"));
        setText(r, "description", l.text("pet.description"));
        setText(r, "descriptionUnlocked", l.text("pet.descriptionUnlocked"));
        setText(find(&menu, row("petAtkUpdateBtn", i)), "label", l.text("pet.attack"));
        setText(find(&menu, row("petSkillAtkUpdateBtn", i)), "label", l.text("pet.skillAttack"));
        setText(find(&menu, row("petSkillRateUpdateBtn", i)), "label", l.text("pet.skillChance"));
    }
    fb::Object* allGo = menu.find("updateView/Viewport/petAllGo");
    setText(allGo, "label", l.text("pet.allFight"));
    setText(allGo, "desc", l.text("pet.allFightDescription"));
}

// Expects the game, the pet's record and its attributes to exist. refreshPetMenuUI tests the game
// and the save and keeps i inside petAttribs before it calls this.
void PetWindow::refreshRow(mergePetManager& pets, int32_t i) {
    mergeGameController& g = *game();
    const gameSaveData::petsAttribute& s = *pets.record(i);
    const mergePetManager::petAttrib& a = pets.petAttribs[static_cast<size_t>(i)];
    STGDataController& data = g.data();
    fb::Object* menu = engine().get(petMenu);
    fb::Object* r = find(menu, row("pet", i));
    setText(r, "name", engine().localization().text(a.petName));
    setSprite(r, "icon", a.petIcon);
    // A locked pet's details cannot be unfolded, since its upgrade rows are not drawn below.
    if (fb::Object* toggle = find(r, "moreDetailBtn"))
        if (auto* t = toggle->getComponent<fb::Toggle>()) t->setInteractable(s.isUnlocked);
    setInteractable(r, "choosenBtn", s.isUnlocked);
    // The two branches set the same widgets to opposite states, because a row keeps what the last
    // draw left. A widget added to one branch needs its counterpart in the other, or it stays
    // wrong after an unlock.
    if (!s.isUnlocked) {
        setShown(r, "choosenBtn/text", false);
        setShown(r, "choosenBtn/textChoosen", false);
        setShown(r, "choosenBtn/textLocked", true);
        setShown(r, "description", true);
        setShown(r, "descriptionUnlocked", false);
        // Shards held, then shards needed, for example 12 and 30.
        setText(r, "progress", std::to_string(s.currShardsNum) + "\xEF\xBC\x8F" + std::to_string(a.unlockShardsNum));
        return;
    }
    setShown(r, "choosenBtn/text", !s.isChoosen);
    setShown(r, "choosenBtn/textChoosen", s.isChoosen);
    setSprite(r, "choosenBtn", s.isChoosen ? petSelectedChooseBtnSprite : petNormalChooseBtnSprite);
    setShown(r, "choosenBtn/textLocked", false);
    setShown(r, "description", false);
    setShown(r, "descriptionUnlocked", true);
    setText(r, "progress", "N/N");

    // Both attack upgrades are paid in gold and the skill rate in gems, so each row compares its
    // price with its own balance.
    const double money = g.wallet().gold();
    const int32_t gems = g.wallet().gems();
    const float atkLevel = static_cast<float>(s.level), skillLevel = static_cast<float>(s.skillLevel);
    const float rateLevel = static_cast<float>(s.skillRateLevel);
    const double atkPrice = pets.normalAtkUpgradeCost(i), skillPrice = pets.skillAtkUpgradeCost(i);
    // The bonus is the percentage per level times the level. With 0.05 per level at level 3, the
    // row shows 0.15 now and 0.20 for the next level, both formatted as percentages. A price equal
    // to the gold held still counts as affordable.
    drawUpgradeRow(find(menu, row("petAtkUpdateBtn", i)), s.level, data.changeBigNumToGameMergeUIStr(a.normalAtkValue),
                   data.changeBigNumToGameStr(atkPrice),
                   data.convertNumToPercentTwoStr(a.normalAtkUpgradePercent * atkLevel),
                   data.convertNumToPercentTwoStr(a.normalAtkUpgradePercent * (atkLevel + 1)), atkPrice <= money);
    drawUpgradeRow(find(menu, row("petSkillAtkUpdateBtn", i)), s.skillLevel,
                   data.changeBigNumToGameMergeUIStr(a.skillAtkValue), data.changeBigNumToGameStr(skillPrice),
                   data.convertNumToPercentTwoStr(a.skillAtkUpgradePercent * skillLevel),
                   data.convertNumToPercentTwoStr(a.skillAtkUpgradePercent * (skillLevel + 1)), skillPrice <= money);
    // Same layout as the attack rows, but the value is itself a percentage and the price is a
    // plain number of gems.
    drawUpgradeRow(find(menu, row("petSkillRateUpdateBtn", i)), s.skillRateLevel,
                   data.convertNumToPercentTwoStr(a.useSkillCurrRate), std::to_string(a.skillRateUpgradeDiamondNum),
                   data.convertNumToPercentStr(a.skillRateUpgradePercent * rateLevel),
                   data.convertNumToPercentStr(a.skillRateUpgradePercent * (rateLevel + 1)),
                   gems >= a.skillRateUpgradeDiamondNum);
}

void PetWindow::refreshPetMenuUI() {
    mergePetManager* p = pets();
    mergeGameController* g = game();
    fb::Object* menu = engine().get(petMenu);
    if (!p || !g || !g->hasSaveData() || !menu) return;
    // Bounded by both the manager's list and kPetCount, so a longer list does not reach for rows
    // beyond kPetCount and a shorter one is not read past its end.
    for (int32_t i = 0; i < static_cast<int32_t>(p->petAttribs.size()) && i < kPetCount; ++i) refreshRow(*p, i);
    fb::Object* allGo = menu->find("updateView/Viewport/petAllGo");
    setText(allGo, "money_num", std::to_string(p->allPetFightDiamondNum));
    fb::Object* chooseAll = uiPaths::child(allGo, "chooseAllBtn");
    // Once all pets fight, the button is no longer for sale and takes the selected sprite; until
    // then it shows whether the gems cover the price.
    if (g->savedGame().isAllPetFight) {
        PriceButton::showNotForSale(chooseAll);
        setSprite(allGo, "chooseAllBtn", petAllGoSelectedSprite);
    } else {
        PriceButton::showAffordable(chooseAll, g->wallet().gems() >= p->allPetFightDiamondNum,
                                    std::to_string(p->allPetFightDiamondNum));
    }
}

// Only one pet's upgrade rows show at a time, so the list always fits the window without
// scrolling: opening a pet's rows closes the others'.
void PetWindow::clickOpenPetFunListBtn(int32_t tempIndex) {
    playButtonSound();
    mergeGameController* g = game();
    fb::Object* menu = engine().get(petMenu);
    if (!g || !menu || tempIndex < 0 || static_cast<size_t>(tempIndex) >= petDetailBtns.size()) return;
    // Last step of the hand's path: unfolding or folding the first pet's rows finishes the
    // tutorial, after which the other methods stop showing the hand.
    if (tempIndex == 0 && !g->isTutorialOneceFinished(TUTORIAL_ONECE_TYPE::PET_GET)) {
        setShown(find(menu, row("pet", 0)), "moreDetailBtn/hand", false);
        g->finishOneceTutorial(TUTORIAL_ONECE_TYPE::PET_GET);
    }
    for (size_t k = 0; k < petDetailBtns.size(); ++k) {
        const petDetailBtn& d = petDetailBtns[k];
        bool shown = false;
        for (fb::ObjectRef ref : d.funcBtn) {
            fb::Object* o = engine().get(ref);
            if (!o) continue;
            // Unfolds a row only if it belongs to the clicked pet and was hidden. With pet 1
            // unfolded, a click on pet 2 folds 1 and unfolds 2; a second click on 2 leaves all
            // folded.
            o->setActive(k == static_cast<size_t>(tempIndex) && !o->activeSelf());
            shown = shown || o->activeSelf();
        }
        // The background has its full height while at least one of the pet's rows shows, else it
        // shrinks to btnBgScaleY.
        if (fb::Object* bg = find(engine().get(d.deatailBtn), "petDetailBg"))
            bg->setLocalScale(shown ? fb::Vec3{1, 1, 1} : fb::Vec3{1, d.btnBgScaleY, 1});
    }
    // Has to follow the loop, because drawUpgradeRow skips rows that are not active yet.
    refreshPetMenuUI();
}

void PetWindow::clickChoosePetBtn(int32_t petIndex) {
    playButtonSound();
    mergePetManager* p = pets();
    mergeGameController* g = game();
    if (!p || !g || !g->hasSaveData()) return;
    p->choosePet(petIndex);
    // Moves the hand on to the detail button, but only if it stands on the choose button. The
    // tutorial stays unfinished here; clickOpenPetFunListBtn ends it.
    if (petIndex == 0 && !g->isTutorialOneceFinished(TUTORIAL_ONECE_TYPE::PET_GET)) {
        fb::Object* first = find(engine().get(petMenu), row("pet", 0));
        if (uiPaths::isShown(first, "choosenBtn/hand")) {
            setShown(first, "choosenBtn/hand", false);
            setShown(first, "moreDetailBtn/hand", true);
        }
    }
    refreshPetMenuUI();
}

// The pet manager handles the purchase. Nothing is redrawn here; an open menu is redrawn when
// refreshOpen is called.
void PetWindow::clickChooseAllPetFightBtn() {
    mergePetManager* p = pets();
    if (p && game() && game()->hasSaveData()) p->buyAllPetFight();
    playButtonSound();
}

void PetWindow::clickPetNormalAtkUpdateBtn(int32_t petIndex) {
    playButtonSound();
    // game() needs no test of its own, since pets() returns null without it. The same holds for
    // the two purchases below.
    if (mergePetManager* p = pets(); p && game()->hasSaveData()) p->buyNormalAtkUpgrade(petIndex);
}

void PetWindow::clickPetSkillAtkUpdateBtn(int32_t petIndex) {
    playButtonSound();
    if (mergePetManager* p = pets(); p && game()->hasSaveData()) p->buySkillAtkUpgrade(petIndex);
}

void PetWindow::clickPetSkillRateUpdateBtn(int32_t petIndex) {
    playButtonSound();
    if (mergePetManager* p = pets(); p && game()->hasSaveData()) p->buySkillRateUpgrade(petIndex);
}

// ---------------------------------------------------------------- free shards and unlocks

void PetWindow::openPetFreeShardsWindow() {
    playButtonSound();
    fb::Object* window = engine().get(petFreeShardsWindow);
    mergePetManager* p = pets();
    if (!window || !p) return;
    window->setActive(true);
    setText(window, "treasure_content", "The shards x5-10 of the follower after watching the Ads Video.");
    // The English text is set first and replaced for Chinese; the title is written only in the
    // Chinese case, otherwise the scene's own title stays.
    if (engine().localization().isChinese()) {
        setText(window, "treasure_title_txt", "您将得到：");
        setText(window, "treasure_content", "此追随者碎片x5-10个在观看广告视频后。");
    }
    int32_t s = p->currentScenePet();
    // A negative index means there is no pet to show for the current scene; the icon then keeps
    // its last sprite.
    if (s >= 0) setSprite(window, "treasure_icon", p->petAttribs[static_cast<size_t>(s)].petIcon);
    mergeGameController* g = game();
    auto* shop = g ? g->component<mergeShopController>(g->shopController) : nullptr;
    // Without a shop controller the button is disabled, just as when the shop does not allow this
    // video now.
    setInteractable(window, "okButton",
                    shop && shop->canWatch(static_cast<int32_t>(SHOP_BUY_TYPE::SHOP_FREE_PET_SHARDS)));
}

void PetWindow::closePetFreeShardsWindow() {
    playButtonSound();
    setActive(petFreeShardsWindow, false);
}

void PetWindow::showPetUnlocked(int32_t petIndex) {
    mergePetManager* p = pets();
    mergeGameController* g = game();
    // The index comes from outside the window, so it is checked before petAttribs is read.
    if (!p || !g || petIndex < 0 || static_cast<size_t>(petIndex) >= p->petAttribs.size()) return;
    const mergePetManager::petAttrib& a = p->petAttribs[static_cast<size_t>(petIndex)];
    ui().showUnlockNotice(UI_UNLOCK_TYPE::FOLLOWER_TYPE, engine().localization().text(a.petName), a.petIcon);
    fb::Object* button = petsButton();
    setShown(button, "infor_indicator", true);
    // Starts the hand's path: openPetFuncMenu looks for this hand on the button and moves it into
    // the menu.
    if (!g->isTutorialOneceFinished(TUTORIAL_ONECE_TYPE::PET_GET)) setShown(button, "hand", true);
}

} // namespace forgebound

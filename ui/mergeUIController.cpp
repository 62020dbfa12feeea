/*
 * Owns one window object per area of the game screen and passes calls made through the view
 * interfaces on to them. The constructor builds the list of windows; start, startGame, redraws and
 * the reading of fields then walk that list in the same order, and window<W>() finds a window in
 * it by class. Showing a named screen part and matching video results to the windows that asked
 * are done here. A receiver first registers with awaitVideo; a result removes the matching waits
 * before delivering, so one that nobody awaits reaches nobody.
 */
#include "ui/mergeUIController.h"

#include "core/mergeGameController.h"
#include "ui/AbilityWindows.h"
#include "ui/AmmunitionWindow.h"
#include "ui/BoardBoxes.h"
#include "ui/BoardWindow.h"
#include "ui/BossWindow.h"
#include "ui/CloudChoiceWindow.h"
#include "ui/CloudWindows.h"
#include "ui/DailyQuestWindow.h"
#include "ui/DropBoxWindow.h"
#include "ui/GameServicesWindows.h"
#include "ui/GameVersionsWindow.h"
#include "ui/HeroMenu.h"
#include "ui/HudView.h"
#include "ui/MapWindow.h"
#include "ui/MoneyShortNotice.h"
#include "ui/MonsterBar.h"
#include "ui/OfflineGoldWindow.h"
#include "ui/OptionsWindows.h"
#include "ui/PetWindow.h"
#include "ui/ShopWindow.h"
#include "ui/SkillButtons.h"
#include "ui/SurpriseWindow.h"
#include "ui/UnlockNotices.h"
#include "ui/VideoAdScreen.h"

#include "platform/Engine.h"

#include <algorithm>

namespace forgebound {

// What gets registered is callWindow<Fn>, which looks the window up by class at each call, so no
// window pointer sits in the method table. A class added twice would leave its second object
// unreachable through window<W>(), which returns the first match.
template <class W> void mergeUIController::addWindow() {
    // The list owns the window through a unique_ptr, so a reference from window<W>() stays good
    // when the vector grows.
    windows_.items.push_back(std::make_unique<W>(*this));
    UiWindowMethods methods(*this);
    windows_.items.back()->methods(methods);
}

// The same order governs start, startGame, field reading and cloning, and window<W>() throws for a
// class that is not listed. The windows exist as soon as the constructor ends, which fields()
// relies on to hand them their part of the scene's values.
mergeUIController::mergeUIController() {
    // In the order the open windows redraw after a change of the game state.
    addWindow<HeroMenu>();
    addWindow<OptionsWindows>();
    addWindow<HudView>();
    addWindow<BoardWindow>();
    addWindow<UnlockNotices>();
    addWindow<MonsterBar>();
    addWindow<MapWindow>();
    addWindow<BossWindow>();
    addWindow<SkillButtons>();
    addWindow<AbilityWindows>();
    addWindow<BoardBoxes>();
    addWindow<DropBoxWindow>();
    addWindow<PetWindow>();
    addWindow<OfflineGoldWindow>();
    addWindow<VideoAdScreen>();
    addWindow<CloudWindows>();
    addWindow<CloudChoiceWindow>();
    addWindow<GameVersionsWindow>();
    addWindow<GameServicesWindows>();
    addWindow<SurpriseWindow>();
    addWindow<DailyQuestWindow>();
    addWindow<ShopWindow>();
    addWindow<MoneyShortNotice>();
    addWindow<AmmunitionWindow>();
}

// The copy constructor leaves the window list empty, so the loop fills it without doubling
// anything and keeps the order of this controller. Each window is cloned for *copy, which stays at
// the same address when the unique_ptr is returned, so a window may keep a reference to its new
// controller.
std::unique_ptr<fb::Component> mergeUIController::clone() const {
    auto copy = std::make_unique<mergeUIController>(*this);
    for (const std::unique_ptr<UiWindow>& w : windows_.items) copy->windows_.items.push_back(w->cloneFor(*copy));
    return copy;
}

// Here as in the other records, the string is the name a value has in the scene. Renaming only the
// member leaves existing scenes working; renaming the string cuts them off from their value.
void mergeUIController::equipCellUIAttri::fields(fb::Fields& f) {
    f("chooseEquipBtn", chooseEquipBtn)("mergeGroup", mergeGroup)("addMergeCellBtn", addMergeCellBtn);
    f("currCellNum", currCellNum)("hand", hand);
}

void mergeUIController::heroUpdateUIAttri::fields(fb::Fields& f) {
    f("levelTxt", levelTxt)("currentBoostValueTxt", currentBoostValueTxt)("updatedBoostValueTxt", updatedBoostValueTxt);
    f("updatMoneyTxt", updatMoneyTxt)("updateBtn", updateBtn)("updateItemIcon", updateItemIcon)("lockIcon", lockIcon);
    f("lockInforTxt", lockInforTxt)("contentTxt", contentTxt);
}

// Records nest: a page lists its rows under heroUpdateUIAttrs, and each row is described in turn
// by heroUpdateUIAttri::fields.
void mergeUIController::heroUpdateFuncAttri::fields(fb::Fields& f) {
    f("menuObj", menuObj)("heroUpdateUIAttrs", heroUpdateUIAttrs);
}

void mergeUIController::heroSkillBtnAttri::fields(fb::Fields& f) {
    f("skillBtn", skillBtn)("normalSprite", normalSprite)("name", name)("unlockInfor", unlockInfor);
}

void mergeUIController::funcBtnUIAttri::fields(fb::Fields& f) { f("btnType", btnType)("btn", btn); }

// One function describes the fields for reading and for other uses, and f.reading() tells them
// apart. State that exists only while the game runs, such as dragingItem, cellScale,
// unlockShowList and reviveCounterNum, is not listed here, so a new member of that kind should
// stay out too.
void mergeUIController::fields(fb::Fields& f) {
    f("quitUI", quitUI)("MergeUIs", MergeUIs)("MergeStoryDes", MergeStoryDes)("MergeStoryFinishBtn",
                                                                              MergeStoryFinishBtn);
    // charChooseSex is listed although the player changes it on the character choice, so a scene
    // can preset which character is chosen first.
    f("charMaleSprite", charMaleSprite)("charFemaleSprite", charFemaleSprite)("charChooseSex", charChooseSex);
    f("MergeChooseCharMenu", MergeChooseCharMenu)("tutorialSimpleShowMenu", tutorialSimpleShowMenu);
    f("optionMenu", optionMenu);
    f("musicOptionBtn", musicOptionBtn)("soundOptionBtn", soundOptionBtn);
    f("extraFuncBtn", extraFuncBtn)("extraFuncList", extraFuncList);
    f("bgMask", bgMask);
    f("saveNoticeWindow", saveNoticeWindow);

    f("mergeDragGroup", mergeDragGroup)("mergeCellPrefab", mergeCellPrefab)("mergeItemPrefab", mergeItemPrefab);
    f("MaxCellNum", MaxCellNum)("equipUIStatus", equipUIStatus);
    f("chooseEquipBtnPressedSprite", chooseEquipBtnPressedSprite)("chooseEquipBtnDisabledSprite",
                                                                  chooseEquipBtnDisabledSprite);
    f("addNewItemBtn", addNewItemBtn)("cellIsFullNotice", cellIsFullNotice)("cellIsFullNoticeSeconds",
                                                                            cellIsFullNoticeSeconds);
    f("buyCellWindow", buyCellWindow)("newEquipNotice", newEquipNotice)("EquipDesNotice", EquipDesNotice);
    f("newEquipNoticeSeconds", newEquipNoticeSeconds)("newEquipNoticeIcon", newEquipNoticeIcon);
    f("OnItemDropped", OnItemDropped.entries())("OnItemBought", OnItemBought.entries());
    f("coinIcon", coinIcon)("diamondIcon", diamondIcon);
    // An empty list passes, so a scene may leave the icons out altogether. A list of 1 or 2 is
    // reported, since the icons are picked by type 0 to 2; three or more pass. The check runs only
    // on reading.
    if (f.reading() && newEquipNoticeIcon.size() < 3 && !newEquipNoticeIcon.empty())
        f.addError(f.path() + ".newEquipNoticeIcon", "needs the three type icons: armor, helmet, weapon");

    f("mergeItemLevelBgColor", mergeItemLevelBgColor);
    f("mergeLevelTxt", mergeLevelTxt)("mergeMoneyTxt", mergeMoneyTxt)("mergeDiamondTxt", mergeDiamondTxt);
    f("mergeDpsTxt", mergeDpsTxt)("mergeAccuracyTxt", mergeAccuracyTxt)("mergeDefenseTxt", mergeDefenseTxt);
    f("mergeAddItemCostTxt", mergeAddItemCostTxt)("mergeAddItemIDTxt", mergeAddItemIDTxt)("mergeAddItemIcon",
                                                                                          mergeAddItemIcon);
    f("heroUpdateMenu", heroUpdateMenu);
    f("showUnlockNoticeEffectUI", showUnlockNoticeEffectUI)("mergeNoticeGroup", mergeNoticeGroup);
    f("heroUpdateFuncAttris", heroUpdateFuncAttris)("heroSkillBtns", heroSkillBtns)("funcBtns", funcBtns);
    f("tutorialMask0", tutorialMask0)("tutorialMask1", tutorialMask1);
    f("unlockNoticeTitles", unlockNoticeTitles);
    // The headings are indexed by UI_UNLOCK_TYPE, whose largest value is 2, so a list that is
    // given needs at least three entries: 2 entries report an error, 0 and 3 do not.
    if (f.reading() && !unlockNoticeTitles.empty() && unlockNoticeTitles.size() < 3)
        f.addError(f.path() + ".unlockNoticeTitles", "needs the three headings: skill, follower, new scene");

    f("monsterBloodBar", monsterBloodBar)("mergeBossBloodBar", mergeBossBloodBar)(
        "mergeBossFigthBarGroup", mergeBossFigthBarGroup)("rudarOduvDefenseBar", rudarOduvDefenseBar)(
        "treasureBoxUI", treasureBoxUI)("treasureBoxSprite", treasureBoxSprite);

    f("mapMenu", mapMenu)("mapNoticeWindow", mapNoticeWindow)("mapNotceHeroUpgradeSprite", mapNotceHeroUpgradeSprite);
    f("changeSceneEffect", changeSceneEffect)("changeChpterBgEffect", changeChpterBgEffect);

    f("bossWarningGroup", bossWarningGroup)("bossWarningSeconds", bossWarningSeconds)("failBloodEffect",
                                                                                      failBloodEffect);
    f("reviveWindow", reviveWindow)("reviveWarningEffect", reviveWarningEffect)("reviveEffect", reviveEffect);
    f("reviveDiamondCost", reviveDiamondCost)("reviveCountdownSeconds", reviveCountdownSeconds);

    // The windows add their settings to the same set of fields, as if they were members of this
    // component. A window's field name must therefore differ from those above and from those of
    // the other windows.
    for (const std::unique_ptr<UiWindow>& w : windows_.items) w->fields(f);
}

// The reference is resolved anew at each call and nothing is cached. Callers test the result
// before use, as mergePopUIHandler does.
mergeUIController* mergeUIController::of(const mergeGameController& game) {
    return game.component<mergeUIController>(game.UIController);
}

// Windows start one after another in list order, so a window's start() cannot count on a later one
// in the list having started.
void mergeUIController::start() {
    for (const std::unique_ptr<UiWindow>& w : windows_.items) w->start();
}

void mergeUIController::startGame(bool newGame) {
    for (const std::unique_ptr<UiWindow>& w : windows_.items) w->startGame(newGame);
}

// This loop has no guard against re-entry. A window's refreshOpen should only redraw: a change of
// gold or gems made there would call for another refresh, which comes back here while the first is
// still running.
void mergeUIController::refreshOpenWindows(mergeGameController& g) {
    for (const std::unique_ptr<UiWindow>& w : windows_.items) w->refreshOpen(g);
}

// ---------------------------------------------------------------- options, quit, character choice

void mergeUIController::openOptionMenu() { window<OptionsWindows>().openOptionMenu(); }
// The one-line forwards keep no state and test nothing. A new check or side effect belongs in the
// window's own method, because calls made by name from scenes and delays go through callWindow
// straight to the window and never pass these forwards.
void mergeUIController::musicOptionClick(bool isOn) { window<OptionsWindows>().musicOptionClick(isOn); }
void mergeUIController::soundEffectOptionClick(bool isOn) { window<OptionsWindows>().soundEffectOptionClick(isOn); }
void mergeUIController::showQuitMenu() { window<OptionsWindows>().showQuitMenu(); }
void mergeUIController::openChooseCharUI() { window<OptionsWindows>().openChooseCharUI(); }
void mergeUIController::showSaveNotice(const std::string& text) { window<OptionsWindows>().showSaveNotice(text); }
void mergeUIController::hideSaveNotice() { window<OptionsWindows>().hideSaveNotice(); }
// A const method can still reach its window, because window() is const yet returns a plain
// reference: constness of the controller does not extend to what its unique_ptrs point to.
bool mergeUIController::hasSaveNotice() const { return window<OptionsWindows>().hasSaveNotice(); }

// ---------------------------------------------------------------- merge boards

void mergeUIController::caculateCurrCellScale() { window<BoardWindow>().caculateCurrCellScale(); }
void mergeUIController::creatEquipCell() { window<BoardWindow>().creatEquipCell(); }
void mergeUIController::getNewEquipEffect(int32_t type, double value, const std::string& equipSprite) {
    window<BoardWindow>().getNewEquipEffect(type, value, equipSprite);
}
void mergeUIController::getEquipDescription(int32_t type, double value, const std::string& equipSprite,
                                            int32_t equipID) {
    window<BoardWindow>().getEquipDescription(type, value, equipSprite, equipID);
}
bool mergeUIController::isCellFull(int32_t cellIndex) { return window<BoardWindow>().isCellFull(cellIndex); }
void mergeUIController::addNewItem() { window<BoardWindow>().addNewItem(); }
// Calls about boxes and the trash go to BoardBoxes, while cells, items and the choice of board
// belong to BoardWindow, although all of them concern the same boards.
void mergeUIController::addNewSupply() { window<BoardBoxes>().addNewSupply(); }
void mergeUIController::addNewShopSupply(int32_t index) { window<BoardBoxes>().addNewShopSupply(index); }
void mergeUIController::startInvokePresentSupply() { window<BoardBoxes>().startInvokePresentSupply(); }
void mergeUIController::openSupplyBox(fb::Object& cell) { window<BoardBoxes>().openSupplyBox(cell); }
void mergeUIController::openShopBox(fb::Object& cell, int32_t index) { window<BoardBoxes>().openShopBox(cell, index); }
// This reads the window's member directly and returns a reference, not an object; the caller
// resolves it through the engine and has to cope with none being there.
fb::ObjectRef mergeUIController::trash() const { return window<BoardBoxes>().itemTrash; }
void mergeUIController::changeEquipWindow(int32_t index) { window<BoardWindow>().changeEquipWindow(index); }
void mergeUIController::openBuyCellWindow(int32_t cellType) { window<BoardWindow>().openBuyCellWindow(cellType); }
void mergeUIController::finishBuyCellAdsWatch() { window<BoardWindow>().finishBuyCellAdsWatch(); }
void mergeUIController::addNewCell(int32_t cellType, bool isAdsBuy) {
    window<BoardWindow>().addNewCell(cellType, isAdsBuy);
}
int mergeUIController::boardOfCell(const fb::Object& cell) const { return window<BoardWindow>().boardOfCell(cell); }
void mergeUIController::hideDragMarkers() const { window<BoardWindow>().hideDragMarkers(); }
void mergeUIController::endBoardDrag() { window<BoardWindow>().endBoardDrag(); }
fb::ObjectRef mergeUIController::boardGrid(int board) const { return window<BoardWindow>().boardGrid(board); }
void mergeUIController::itemDroppedForTutorial() { window<BoardWindow>().itemDroppedForTutorial(); }

// ---------------------------------------------------------------- head-up display

void mergeUIController::refreshGameStatusIndicatorUI() { window<HudView>().refreshGameStatusIndicatorUI(); }
void mergeUIController::indicatorColorCompareShow() { window<HudView>().indicatorColorCompareShow(); }
void mergeUIController::notifyFuncBtnNewChangeIndicator(UI_FUNC_BTN_TYPE btnType, bool isShow) {
    window<HudView>().notifyFuncBtnNewChangeIndicator(btnType, isShow);
}
void mergeUIController::getMoneyUIEffect(bool isDiamond) { window<HudView>().getMoneyUIEffect(isDiamond); }
void mergeUIController::tutorialMaskEnable(int32_t index) { window<HudView>().tutorialMaskEnable(index); }
// The end of a notice does not come back through this class: mergePopUIHandler calls
// finishUnlockNotice on the UnlockNotices window itself and destroys the notice's object
// afterwards.
void mergeUIController::showUnlockNotice(UI_UNLOCK_TYPE unlockType, const std::string& name, const std::string& icon) {
    window<UnlockNotices>().showUnlockNotice(unlockType, name, icon);
}
void mergeUIController::openHeroUpdateMenu(fb::ObjectRef btn) { window<HeroMenu>().openHeroUpdateMenu(btn); }
void mergeUIController::refreshHeroUpdateFuncUI() { window<HeroMenu>().refreshHeroUpdateFuncUI(); }

// ---------------------------------------------------------------- monster life bar

void mergeUIController::refreshMonsterBloodUI() { window<MonsterBar>().refreshMonsterBloodUI(); }
void mergeUIController::setBloodColor() { window<MonsterBar>().setBloodColor(); }
void mergeUIController::hideMonsterBloodBar() { window<MonsterBar>().hideMonsterBloodBar(); }
void mergeUIController::showMonsterBossDieBoxDropEffect(int32_t result) {
    window<MonsterBar>().showMonsterBossDieBoxDropEffect(result);
}

// ---------------------------------------------------------------- map and scene notices

void mergeUIController::judgeMapUnlock() { window<MapWindow>().judgeMapUnlock(); }
void mergeUIController::battleSceneSelectOpen() { window<MapWindow>().battleSceneSelectOpen(); }
void mergeUIController::refreshMapUI() { window<MapWindow>().refreshMapUI(); }
void mergeUIController::battleSceneSelectChoose(int32_t index) { window<MapWindow>().battleSceneSelectChoose(index); }
void mergeUIController::refreshBattleSceneNoticeWindow(int32_t index) {
    window<MapWindow>().refreshBattleSceneNoticeWindow(index);
}

// ---------------------------------------------------------------- boss fight and revival

void mergeUIController::startBossWarningEffect() { window<BossWindow>().startBossWarningEffect(); }
void mergeUIController::refreshKillBossDefenseTimeUI() { window<BossWindow>().refreshKillBossDefenseTimeUI(); }
void mergeUIController::openReviveWindow() { window<BossWindow>().openReviveWindow(); }
void mergeUIController::chooseReviveHero(int32_t type) { window<BossWindow>().chooseReviveHero(type); }

// ---------------------------------------------------------------- screen parts

// The parts belong to several windows; the game's flow names the part, the controller knows its object.
fb::ObjectRef mergeUIController::screenPartObject(SCREEN_PART part) const {
    // There is no default case, so a compiler that warns about unhandled enumerators can point out
    // a new SCREEN_PART that has no object here.
    switch (part) {
    // Both callers deal with the game screen before they ask for an object, because it is the
    // whole MergeUIs list and no single reference could stand for it.
    case SCREEN_PART::GAME_SCREEN: return {};
    case SCREEN_PART::STORY_TEXT: return MergeStoryDes;
    case SCREEN_PART::STORY_FINISH_BUTTON: return MergeStoryFinishBtn;
    case SCREEN_PART::CHARACTER_CHOICE: return MergeChooseCharMenu;
    case SCREEN_PART::TUTORIAL_PICTURE: return tutorialSimpleShowMenu;
    case SCREEN_PART::CHAPTER_CHANGE_EFFECT: return changeChpterBgEffect;
    case SCREEN_PART::SCENE_CHANGE_EFFECT: return changeSceneEffect;
    case SCREEN_PART::BOSS_BARS: return mergeBossFigthBarGroup;
    case SCREEN_PART::HERO_TIME_BAR: return rudarOduvDefenseBar;
    case SCREEN_PART::FAIL_BLOOD_EFFECT: return failBloodEffect;
    case SCREEN_PART::REVIVE_EFFECT: return reviveEffect;
    case SCREEN_PART::MAP: return mapMenu;
    }
    // Reached only by a value without a case above.
    return {};
}

// A part whose object cannot be found is passed over without an error, so the game's flow can name
// parts that a smaller scene, for instance one in a test, does not have.
void mergeUIController::showScreenPart(SCREEN_PART part, bool shown) {
    if (part == SCREEN_PART::GAME_SCREEN) {
        // All groups get the same state, and a missing one does not stop the rest from being
        // switched.
        for (fb::ObjectRef group : MergeUIs)
            if (fb::Object* o = engine().get(group)) o->setActive(shown);
        return;
    }
    if (fb::Object* o = engine().get(screenPartObject(part))) o->setActive(shown);
}

// The game screen counts as shown as soon as one of its groups is active: with three groups of
// which two are hidden the answer is true. It is false when all are hidden, when none can be
// found, or when MergeUIs is empty.
bool mergeUIController::isScreenPartShown(SCREEN_PART part) const {
    if (part == SCREEN_PART::GAME_SCREEN) {
        for (fb::ObjectRef group : MergeUIs)
            if (fb::Object* o = engine().get(group); o && o->activeSelf()) return true;
        return false;
    }
    fb::Object* o = engine().get(screenPartObject(part));
    return o && o->activeSelf();
}

// ---------------------------------------------------------------- the ad gateway's results and offline gold

void mergeUIController::awaitVideo(VideoRewardReceiver& window, VIDEO_ADS_REWARD_TYPE type) {
    // The bool records which enum the number came from, since both are stored as plain integers: a
    // reward type 1 and a watch flag 1 would otherwise look alike. The pointer is not owned, so
    // the receiver must live until its result arrives.
    videoWaits_.items.push_back({&window, false, static_cast<int32_t>(type)});
}

// Asking twice adds two entries; they are merged only when the result is taken.
void mergeUIController::awaitVideo(VideoRewardReceiver& window, VIDEO_WATCH_FLAG flag) {
    videoWaits_.items.push_back({&window, true, static_cast<int32_t>(flag)});
}

// Suppose the waits are A for type 2, B for type 2, A for type 2 again and A for flag 2.
// takeWaiting(false, 2) removes the first three and returns A, B in the order they first asked;
// the flag entry stays for its own result.
std::vector<VideoRewardReceiver*> mergeUIController::takeWaiting(bool flag, int32_t kind) {
    // Each waiting window once, however often it asked; taken before any hears, so a window may
    // ask for the next video at once.
    std::vector<VideoRewardReceiver*> out;
    // The predicate collects the receivers as well as choosing what to erase. It captures out by
    // reference, so copies the library may make of the lambda still add to the same list.
    std::erase_if(videoWaits_.items, [&](const videoWait& w) {
        if (w.flag != flag || w.kind != kind) return false;
        if (std::find(out.begin(), out.end(), w.window) == out.end()) out.push_back(w.window);
        return true;
    });
    return out;
}

// An unwatched video uses up the waits just as a watched one does, so a receiver that lets the
// player try again has to call awaitVideo again. A wait added during the loop goes into
// videoWaits_, not into the list being walked, and is answered by the next report.
void mergeUIController::videoResult(VIDEO_ADS_REWARD_TYPE type, bool watched) {
    for (VideoRewardReceiver* w : takeWaiting(false, static_cast<int32_t>(type))) w->videoResult(type, watched);
}

// Only waits made with a VIDEO_WATCH_FLAG are answered here; one for a reward type with the same
// number is left in place.
void mergeUIController::watchResult(VIDEO_WATCH_FLAG flag, bool watched) {
    for (VideoRewardReceiver* w : takeWaiting(true, static_cast<int32_t>(flag))) w->watchResult(flag, watched);
}

void mergeUIController::openAbilitySelectMenu() { window<AbilityWindows>().openAbilitySelectMenu(); }

void mergeUIController::refreshOfflineGoldUI(const std::string& offlineMoneyNumStr) {
    window<OfflineGoldWindow>().refreshOfflineGoldUI(offlineMoneyNumStr);
}
void mergeUIController::hideOfflineGoldWindow() { window<OfflineGoldWindow>().hideOfflineGoldWindow(); }
// The window is asked every time; the controller keeps no flag of its own that could fall out of
// step with it.
bool mergeUIController::isOfflineGoldShown() const { return window<OfflineGoldWindow>().isShown(); }

} // namespace forgebound

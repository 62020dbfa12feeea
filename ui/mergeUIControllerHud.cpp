// The head-up display on the UI controller: the level, money and attribute texts with their
// colours, the add-new-item button and the level badges of the chosen board, the attention marks
// of the function buttons, the money-icon punch, the tutorial masks and the extra-function list.
// refreshGameStatusIndicatorUI ends nearly every change of the game state, so it also re-tests
// the open windows whose buttons depend on money.
#include "ui/mergeUIController.h"

#include "board/boardKinds.h"
#include "board/mergeCellController.h"
#include "board/mergeItemController.h"
#include "core/GameReports.h"
#include "core/STGDataController.h"
#include "core/mergeGameController.h"
#include "ui/uiWidgetPaths.h"

#include "platform/Engine.h"
#include "platform/Toggle.h"
#include "platform/Tweens.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace forgebound {
namespace {

using namespace uiPaths;

// Red, yellow and white text colours, used by indicatorColorCompareShow to show how far one
// equipped item trails the best one.
const fb::Color kLagsFarBehind{1, 0, 0, 1};
const fb::Color kLagsBehind{1, 1, 0, 1};
const fb::Color kKeepsUp{1, 1, 1, 1};

// From this many cells on, a board's next cell is won by videos instead of gold.
constexpr int32_t kGoldCellLimit = 7;

// Takes a fraction, not a percentage: 0.256 gives "25.60%". snprintf is bounded by the buffer
// size, so a huge value is cut short instead of running past the end.
std::string percentTwoDecimals(double fraction) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f%%", fraction * 100.0);
    return text;
}

// The reference is resolved anew on each call and the object is not kept, so code that uses the
// result directly tests it for null first.
fb::Object* objectOf(const fb::Engine& engine, fb::ObjectRef ref) { return engine.get(ref); }

// Asks activeInHierarchy instead of the object's own flag, so a window under a hidden parent
// counts as closed. A reference that resolves to nothing counts as closed too.
bool isOpen(const fb::Engine& engine, fb::ObjectRef ref) {
    fb::Object* o = engine.get(ref);
    return o && o->activeInHierarchy();
}

} // namespace

// Ties names to handlers so that they can be reached by string. A name is a key of its own and
// need not match the method behind it, as openHeroUpdateMenu shows; renaming the C++ method is
// harmless, while changing the string cuts off whatever is bound to it.
void mergeUIController::registerHudMethods() {
    method("refreshGameStatusIndicatorUI", &mergeUIController::refreshGameStatusIndicatorUI);
    // The extra-function toggle is bound to this name; its value is not needed.
    method("clickOpenExtraFunListBtn", &mergeUIController::clickExtraFuncToggle);
    method("openHeroUpdateMenu", &mergeUIController::openHeroUpdateMenuFromButton);
    method("refreshHeroUpdateFuncUI", &mergeUIController::refreshHeroUpdateFuncUI);
    method("showHeroUpdatePage0", &mergeUIController::showHeroUpdatePage0);
    method("showHeroUpdatePage1", &mergeUIController::showHeroUpdatePage1);
    method("updateHeroAttri0", &mergeUIController::updateHeroAttri0);
    method("updateHeroAttri1", &mergeUIController::updateHeroAttri1);
    method("updateHeroAttri2", &mergeUIController::updateHeroAttri2);
    method("updateHeroAttri3", &mergeUIController::updateHeroAttri3);
    method("updateHeroSkill0", &mergeUIController::updateHeroSkill0);
    method("updateHeroSkill1", &mergeUIController::updateHeroSkill1);
    method("updateHeroSkill2", &mergeUIController::updateHeroSkill2);
    method("updateHeroSkill3", &mergeUIController::updateHeroSkill3);
}

// The quoted keys are the names used in the data and belong to its format. Their spelling,
// updatMoneyTxt included, has to stay even if a member is renamed.
void mergeUIController::heroUpdateUIAttri::fields(fb::Fields& f) {
    f("levelTxt", levelTxt)("currentBoostValueTxt", currentBoostValueTxt)("updatedBoostValueTxt", updatedBoostValueTxt);
    f("updatMoneyTxt", updatMoneyTxt)("updateBtn", updateBtn)("updateItemIcon", updateItemIcon)("lockIcon", lockIcon);
    f("lockInforTxt", lockInforTxt)("contentTxt", contentTxt);
}

// menuObj is more than a link to the page: refreshOpenWindows tests it to decide whether the hero
// update pages need a redraw.
void mergeUIController::heroUpdateFuncAttri::fields(fb::Fields& f) {
    f("menuObj", menuObj)("heroUpdateUIAttrs", heroUpdateUIAttrs);
}

// The position in heroSkillBtns has meaning: refreshOpenWindows treats the entry at index 4 as the
// auto-merge button, so entries must not be reordered in the data.
void mergeUIController::heroSkillBtnAttri::fields(fb::Fields& f) {
    f("skillBtn", skillBtn)("skillMask", skillMask)("skillIntervalTimer", skillIntervalTimer);
    f("skillDurationTimer", skillDurationTimer)("normalSprite", normalSprite)("name", name)("unlockInfor", unlockInfor);
}

void mergeUIController::heroAmunitionBtnAttri::fields(fb::Fields& f) { f("bar", bar); }

void mergeUIController::heroAumnitionUIAttri::fields(fb::Fields& f) {
    f("selectDropBoxWindow", selectDropBoxWindow)("amunitionNoticeWindow", amunitionNoticeWindow);
    f("heroMonsterDropBar", heroMonsterDropBar)("heroBuyAumnitionBar", heroBuyAumnitionBar);
    f("cashesSprite", cashesSprite)("diamondSprite", diamondSprite)("heroAumuitonInfor", heroAumuitonInfor);
}

// btnType is the search key for funcBtns. Both searches in this file stop at the first match, so a
// second entry with the same type would not be reached.
void mergeUIController::funcBtnUIAttri::fields(fb::Fields& f) { f("btnType", btnType)("btn", btn); }

void mergeUIController::shopBuyUIAttri::fields(fb::Fields& f) { f("type", type)("bar", bar); }

void mergeUIController::petDetailBtn::fields(fb::Fields& f) {
    f("deatailBtn", deatailBtn)("funcBtn", funcBtn)("btnBgScaleY", btnBgScaleY);
}

// The same list is walked whether the fields are being read or not; f.reading() tells the two
// apart where a check makes sense only for incoming data.
void mergeUIController::hudFields(fb::Fields& f) {
    f("mergeItemLevelBgColor", mergeItemLevelBgColor);
    f("mergeLevelTxt", mergeLevelTxt)("mergeMoneyTxt", mergeMoneyTxt)("mergeDiamondTxt", mergeDiamondTxt);
    f("mergeDpsTxt", mergeDpsTxt)("mergeAccuracyTxt", mergeAccuracyTxt)("mergeDefenseTxt", mergeDefenseTxt);
    f("mergeAddItemCostTxt", mergeAddItemCostTxt)("mergeAddItemIDTxt", mergeAddItemIDTxt)("mergeAddItemIcon", mergeAddItemIcon);
    f("offlineGoldObj", offlineGoldObj);
    f("heroUpdateMenu", heroUpdateMenu)("shopUpdateMenu", shopUpdateMenu)("aumulationGetMenu", aumulationGetMenu);
    f("dailyQuestMenu", dailyQuestMenu)("petMenu", petMenu);
    f("abilitySelectMenu", abilitySelectMenu)("abilitySelectNoticeMenu", abilitySelectNoticeMenu);
    f("abilityStaticsMenu", abilityStaticsMenu)("abilityDesMenu", abilityDesMenu);
    f("shopButtonEnabled", shopButtonEnabled)("shopButtonVideo", shopButtonVideo)("itemTrash", itemTrash);
    f("petShardsEffectUI", petShardsEffectUI)("showUnlockNoticeEffectUI", showUnlockNoticeEffectUI);
    f("mergeNoticeGroup", mergeNoticeGroup);
    f("saveCloundFinishedWindow", saveCloundFinishedWindow)("cloundFailedWindow", cloundFailedWindow);
    f("dailyQuestBonusWindow", dailyQuestBonusWindow)("autoMergeWindow", autoMergeWindow);
    f("petFreeShardsWindow", petFreeShardsWindow);
    f("equipShopUIStatus", equipShopUIStatus)("heroUpdateFuncAttris", heroUpdateFuncAttris);
    f("heroSkillBtns", heroSkillBtns)("heroSkillLockSprite", heroSkillLockSprite)("heroAumnitionUI", heroAumnitionUI);
    f("funcBtns", funcBtns)("shopBuyUI", shopBuyUI)("petDetailBtns", petDetailBtns);
    f("petNormalChooseBtnSprite", petNormalChooseBtnSprite)("petSelectedChooseBtnSprite", petSelectedChooseBtnSprite);
    f("petAllGoSelectedSprite", petAllGoSelectedSprite);
    f("tutorialMask0", tutorialMask0)("tutorialMask1", tutorialMask1);
    f("unlockNoticeTitles", unlockNoticeTitles);
    // An empty list passes, as do three or more headings; just one or two are reported as an
    // error. The test is limited to reading because only then can the data have brought in a
    // partial list.
    if (f.reading() && !unlockNoticeTitles.empty() && unlockNoticeTitles.size() < 3)
        f.addError(f.path() + ".unlockNoticeTitles", "needs the three headings: skill, follower, new scene");
}

// ---------------------------------------------------------------- the refresh

void mergeUIController::refreshGameStatusIndicatorUI() {
    // The helpers below take the controller by reference and go straight into its save data, so
    // both tests must come before them. A call made before the save is loaded leaves the display
    // as it was.
    mergeGameController* g = game();
    if (!g || !g->hasSaveData()) return;
    refreshHudTexts(*g);
    indicatorColorCompareShow();
    refreshActiveBoard(*g);
    refreshTutorialHands(*g);
    refreshOpenWindows(*g);
}

// Expects loaded save data, which refreshGameStatusIndicatorUI has checked. The values come from
// two places: money, gems, accuracy and defense from the save, but the sub-level and totalHeroDPS
// from the controller. Nothing is recalculated here, so totalHeroDPS has to be up to date before
// the refresh.
void mergeUIController::refreshHudTexts(mergeGameController& g) {
    const gameSaveData::gameSaveStatus& status = g.gameStutasData->gameData;
    const gameSaveData::heroAttribute& hero = status.heroGameAttri;
    STGDataController& formulas = g.data();
    // Level 3 with sub-level 2 reads "3-2".
    setText(objectOf(engine(), mergeLevelTxt), "", std::to_string(status.gameLevel) + "-" + std::to_string(g.currSubLevel));
    // The reports component is optional: when it is not found, the texts are still written and
    // just the two score reports are left out.
    GameReports* reports = g.component<GameReports>(g.gameServicesController);
    setText(objectOf(engine(), mergeMoneyTxt), "", formulas.changeBigNumToGameStr(hero.moneyNum));
    if (reports) reports->ReportScoreWithGlobalID("maxMoney", static_cast<int64_t>(hero.moneyNum));
    setText(objectOf(engine(), mergeDiamondTxt), "", std::to_string(hero.diamondNum));
    if (reports) reports->ReportScoreWithGlobalID("maxGems", hero.diamondNum);
    setText(objectOf(engine(), mergeDpsTxt), "", formulas.changeBigNumToGameStr(g.totalHeroDPS));
    setText(objectOf(engine(), mergeAccuracyTxt), "", percentTwoDecimals(hero.accuracy));
    // The shown defense carries the hero's base 200 on top of the armor's.
    setText(objectOf(engine(), mergeDefenseTxt), "", formulas.changeBigNumToGameStr(hero.defence + 200));
}

// Compares the three equipped items with each other, not with a fixed scale. The damage text
// stands for the weapon, the defense text for the armor and the accuracy text for the helmet. With
// levels 12, 5 and 3 the best is 12 and the bounds are 4 and 6, so damage turns white, defense
// yellow and accuracy red. It repeats the save data test because it can also be called on its own.
void mergeUIController::indicatorColorCompareShow() {
    mergeGameController* g = game();
    if (!g || !g->hasSaveData()) return;
    const gameSaveData::equipmentAttribute& e = g->currentHeroAttribute().heroEquipment;
    // Despite its name the list holds levels, which are the zero-based IDs plus one. The order
    // weapon, armor, helmet is relied on by the three colour calls at the end.
    currUsedItemIDList = {e.weaponCurrUse.ID + 1, e.armorCurrUse.ID + 1, e.helmetCurrUse.ID + 1};
    const int32_t best = *std::max_element(currUsedItemIDList.begin(), currUsedItemIDList.end());
    // Both bounds are cut down to whole numbers, which softens the test at low levels. With a best
    // level of 5 they are 1 and 2, so level 1 is yellow, not red; with a best level of 1 both are
    // 0 and every text stays white.
    const auto redBound = static_cast<int32_t>(static_cast<float>(best) / 3.0f);
    const auto yellowBound = static_cast<int32_t>(static_cast<float>(best) * 0.5f);
    auto colourOf = [&](int32_t level) {
        // The red test has to come first, since a level below the red bound is also below the
        // yellow one. Both comparisons are strict, so a level equal to a bound gets the milder
        // colour.
        if (level < redBound) return kLagsFarBehind;
        if (level < yellowBound) return kLagsBehind;
        return kKeepsUp;
    };
    setTextColor(objectOf(engine(), mergeDpsTxt), "", colourOf(currUsedItemIDList[0]));
    setTextColor(objectOf(engine(), mergeDefenseTxt), "", colourOf(currUsedItemIDList[1]));
    setTextColor(objectOf(engine(), mergeAccuracyTxt), "", colourOf(currUsedItemIDList[2]));
}

// Redraws just the board in view; a negative index means that none is chosen, and then nothing is
// touched. The others catch up when a refresh runs with them in view.
void mergeUIController::refreshActiveBoard(mergeGameController& g) {
    const int board = activeBoard();
    if (board < 0) return;
    gameSaveData::gameSaveStatus& status = g.gameStutasData->gameData;
    const double money = status.heroGameAttri.moneyNum;
    STGDataController& formulas = g.data();
    boardRecords records = boardOf(status, board);

    // Item IDs count from zero while players see levels from one, so ID 4 is shown as 5.
    setText(objectOf(engine(), mergeAddItemIDTxt), "", std::to_string(records.buyItemID + 1));
    // Without an entry for this ID the icon keeps its former sprite.
    if (const mergeGameController::equipPrefab* entry = g.equipEntry(board, records.buyItemID))
        setSprite(objectOf(engine(), mergeAddItemIcon), "", entry->equipSprite);
    setText(objectOf(engine(), mergeAddItemCostTxt), "", formulas.changeBigNumToGameStr(records.buyCostNum));
    // Having exactly the price is enough.
    setInteractable(objectOf(engine(), addNewItemBtn), "", money >= records.buyCostNum);

    const equipCellUIAttri& group = equipUIStatus[static_cast<size_t>(board)];
    fb::Object* addCell = objectOf(engine(), group.addMergeCellBtn);
    // With 6 cells the button still shows a gold price and depends on the money; from 7 on the
    // other branch applies.
    if (group.currCellNum < kGoldCellLimit) {
        const double cost = formulas.caculateRudarOduvCellPurchaseCost(group.currCellNum, 0);
        setInteractable(addCell, "", money >= cost);
        setText(addCell, "down/costMoneyTxt", formulas.changeBigNumToGameStr(cost));
    } else {
        // No gold is asked for at this button any more, so it stays usable whatever the money, and
        // the price texts give way to the video icon.
        setInteractable(addCell, "", true);
        setShown(addCell, "down/costInfor", false);
        setShown(addCell, "down/costMoneyTxt", false);
        setShown(addCell, "down/adsIcon", true);
    }

    fb::Object* cells = objectOf(engine(), group.mergeGroup);
    if (!cells) return;
    // The group may hold children that are not cells; those without a mergeCellController are
    // skipped.
    for (fb::Object* child : cells->children()) {
        auto* cell = child->getComponent<mergeCellController>();
        if (!cell) continue;
        // A cell whose item is being dragged shows as empty until the item lands.
        int32_t level = 0;
        // The level stays 0 unless the item object, its controller and its record are all found,
        // so an empty cell gets the text "0" and the first background colour.
        if (fb::Object* itemObject = child->find(mergeCellController::kItemName))
            if (auto* item = itemObject->getComponent<mergeItemController>())
                if (const gameSaveData::equipNormalAttribute* record = item->equipAttribue()) level = record->ID + 1;
        setText(child, "itemLevelBg/levelTxt", std::to_string(level));
        // The colour list is indexed by level, with entry 0 for empty cells. With ten colours,
        // levels 0 to 9 are painted; a higher level keeps the colour the badge already has, and
        // the size test prevents a read past the end.
        if (static_cast<size_t>(level) < mergeItemLevelBgColor.size())
            setImageColor(child, "itemLevelBg/interalBg", mergeItemLevelBgColor[static_cast<size_t>(level)]);
    }
}

// The hands point to the armor board (1) and the helmet board (2) while neither is in view, which
// includes the case of no board at all. Opening either one hides both hands, even if the other
// tutorial is unfinished. Both are set on each refresh, so a finished tutorial also takes its hand
// away.
void mergeUIController::refreshTutorialHands(mergeGameController& g) {
    const int board = activeBoard();
    const bool onArmorOrHelmet = board == 1 || board == 2;
    setActive(equipUIStatus[1].hand, !onArmorOrHelmet && !g.isTutorialOneceFinished(TUTORIAL_ONECE_TYPE::EQUIP_CHANGE_ARMOR));
    setActive(equipUIStatus[2].hand, !onArmorOrHelmet && !g.isTutorialOneceFinished(TUTORIAL_ONECE_TYPE::EQUIP_CHANGE_HELMET));
}

// Runs last in the refresh and limits most of its work to what is on screen. The two tutorial
// steps in the middle are the exception: they act on buttons outside the windows.
void mergeUIController::refreshOpenWindows(mergeGameController& g) {
    const gameSaveData::heroAttribute& hero = g.currentHeroAttribute();
    // The loop only finds out whether some page is open. One call redraws for all of them, hence
    // the break after the first hit.
    for (const heroUpdateFuncAttri& page : heroUpdateFuncAttris)
        if (isOpen(engine(), page.menuObj)) {
            refreshHeroUpdateFuncUI();
            break;
        }
    // The first open shop page redraws here (refreshShopItemUI) with the shop.
    // The ammunition, daily quest and pet windows redraw here while open (refreshAumulationUI,
    // refreshDailyQuestUI, refreshPetMenuUI) with their windows.
    if (isOpen(engine(), offlineGoldObj))
        setInteractable(objectOf(engine(), offlineGoldObj), "diamondButton", hero.diamondNum >= g.offlineGoldPureDiamondNum);
    if (isOpen(engine(), optionMenu)) refreshOptionUI();

    auto heroButton = std::find_if(funcBtns.begin(), funcBtns.end(), [](const funcBtnUIAttri& b) {
        return b.btnType == UI_FUNC_BTN_TYPE::HERO_UPDATE_TYPE;
    });
    // The hand is only switched on here, and not while the hero menu is open, because the player
    // has then already found the button.
    if (heroButton != funcBtns.end() && !g.isTutorialOneceFinished(TUTORIAL_ONECE_TYPE::HERO_ATTRI_UPDATE) &&
        !isOpen(engine(), heroUpdateMenu))
        setShown(objectOf(engine(), heroButton->btn), "hand", true);

    // The size test guards index 4. The hand is shown only together with the step from hidden to
    // visible, so later refreshes, which find the button active, do not bring the hand back.
    if (heroSkillBtns.size() > 4 && !g.isTutorialOneceFinished(TUTORIAL_ONECE_TYPE::AUTO_MERGE)) {
        fb::Object* autoMerge = objectOf(engine(), heroSkillBtns[4].skillBtn);
        if (autoMerge && !autoMerge->activeSelf()) {
            autoMerge->setActive(true);
            setShown(autoMerge, "hand", true);
        }
    }
    // The free pet shards row (shopBuyUI[8]) hides here once the scene's pet has its shards, with
    // the pets.

    if (isOpen(engine(), buyCellWindow) && currMergeCellType >= 0 && currMergeCellType < kBoardCount) {
        // currMergeCellType is used as an index into the board arrays, which is why its range is
        // tested in the condition above.
        const int32_t cells = equipUIStatus[static_cast<size_t>(currMergeCellType)].currCellNum;
        // The same limit as for the add-cell button: true from 7 cells on.
        if (cells > kGoldCellLimit - 1) {
            fb::Object* window = objectOf(engine(), buyCellWindow);
            // The video count needed depends on which extra cell is next: 7 cells use entry 0, 8
            // use entry 1, 9 or more use entry 2. A list that is too short yields 0 instead of a
            // read past its end. With 8 cells, a stored count of 1 and an entry of 3, the text is
            // "1/3".
            const size_t j = cells == 7 ? 0 : cells == 8 ? 1 : 2;
            const int32_t needed = j < g.maxCellGetAsdWatchNum.size() ? g.maxCellGetAsdWatchNum[j] : 0;
            setText(window, "adsButton/video_icon/videoDes",
                    std::to_string(g.currCellGetAdsLeft[static_cast<size_t>(currMergeCellType)]) + "/" +
                        std::to_string(needed));
            // This window still offers the cell for gold beyond the limit, with the price taken
            // from the same formula as on the board's own button.
            setInteractable(window, "coinButton", hero.moneyNum >= g.data().caculateRudarOduvCellPurchaseCost(cells, 0));
            // The video button follows the ad gateway's isAdsAvail(0) here with the gateway; until
            // then no video can be shown.
            setInteractable(window, "adsButton", false);
        }
    }
    // The shop button's mark follows the shop's free video offers here
    // (notifyFuncBtnNewChangeIndicator(ITEM_SHOP_TYPE, ...)) with the shop and the ad gateway.
}

// ---------------------------------------------------------------- marks, punch, masks, list

void mergeUIController::notifyFuncBtnNewChangeIndicator(UI_FUNC_BTN_TYPE btnType, bool isShow) {
    // A type without a button in funcBtns is ignored, so callers need not know which buttons the
    // scene has.
    auto button = std::find_if(funcBtns.begin(), funcBtns.end(),
                               [btnType](const funcBtnUIAttri& b) { return b.btnType == btnType; });
    if (button == funcBtns.end()) return;
    setShown(objectOf(engine(), button->btn), "infor_indicator", isShow);
    // The daily quest button sits in the extra-function list, so its toggle carries the mark too.
    if (isShow && btnType == UI_FUNC_BTN_TYPE::DAILY_QUEST_TYPE)
        setShown(objectOf(engine(), extraFuncBtn), "infor_indicator", true);
}

// Gives the coin or gem icon a short punch. The order matters: running tweens are ended first,
// then the resting scale is set, then the new punch starts from it. Without the first two steps,
// quick repeated gains would start from a half-finished scale and the icon could drift in size.
void mergeUIController::getMoneyUIEffect(bool isDiamond) {
    fb::Object* icon = objectOf(engine(), isDiamond ? diamondIcon : coinIcon);
    if (!icon) return;
    engine().tweens().kill(*icon, true);
    // The two icons rest at different scales, the gem at 0.9 by 0.9 and the coin at 0.9 by 1, so
    // these values must agree with the scene.
    icon->setLocalScale(isDiamond ? fb::Vec3{0.9f, 0.9f, 1} : fb::Vec3{0.9f, 1, 1});
    engine().tweens().punchScale(*icon, {0.2f, 0.2f, 0.2f}, 0.4f, 10, 1);
}

void mergeUIController::tutorialMaskEnable(int32_t index) {
    // 0 and 1 show one mask and hide the other; 999 matches neither comparison below and so hides
    // both. Other numbers are ignored and leave the masks as they are.
    if (index != 0 && index != 1 && index != 999) return;
    setActive(tutorialMask0, index == 0);
    setActive(tutorialMask1, index == 1);
}

// Adapter for the call by name, which brings no value: it reads the toggle itself and passes the
// state on. A missing toggle counts as off.
void mergeUIController::clickExtraFuncToggle() {
    fb::Object* toggle = objectOf(engine(), extraFuncBtn);
    auto* t = toggle ? toggle->getComponent<fb::Toggle>() : nullptr;
    clickOpenExtraFunListBtn(t && t->isOn());
}

// The argument is ignored; the list's own state decides. If the first entry is active everything
// is hidden, otherwise everything is shown, so entries that had got out of step are brought in
// line. A first entry that cannot be resolved counts as hidden.
void mergeUIController::clickOpenExtraFunListBtn(bool) {
    // The sound comes before the test for an empty list, so the click is heard even when there is
    // nothing to open.
    playButtonSound();
    if (extraFuncList.empty()) return;
    fb::Object* first = objectOf(engine(), extraFuncList.front());
    const bool show = !(first && first->activeSelf());
    for (fb::ObjectRef entry : extraFuncList) setActive(entry, show);
}

} // namespace forgebound

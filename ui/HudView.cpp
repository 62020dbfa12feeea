/*
 * Keeps the HUD in step with the saved game. Money, level and day events call markDirty, which
 * reports the purse at once but puts the drawing off to the end of the frame, so many changes cost
 * one redraw. refreshGameStatusIndicatorUI draws immediately instead and clears the same dirty
 * flag. A redraw goes through the texts, the item colours, the active board and the tutorial
 * hands, then lets the open windows refresh. Gold and gems do not jump to a new value but count
 * towards it in a tween, with the state kept per currency.
 */
#include "ui/HudView.h"

#include "board/BoardKinds.h"
#include "board/mergeCellController.h"
#include "board/mergeItemController.h"
#include "core/GameReports.h"
#include "core/STGDataController.h"
#include "core/mergeGameController.h"
#include "ui/BoardWindow.h"
#include "ui/PriceButton.h"
#include "ui/UiWidgetPaths.h"
#include "ui/mergeUIController.h"

#include "platform/Engine.h"
#include "platform/GameServices.h"
#include "platform/Toggle.h"
#include "platform/Tweens.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace forgebound {
namespace {

using namespace uiPaths;

// Red, yellow and white, as colourOf in indicatorColorCompareShow hands them out.
const fb::Color kLagsFarBehind{1, 0, 0, 1};
const fb::Color kLagsBehind{1, 1, 0, 1};
const fb::Color kKeepsUp{1, 1, 1, 1};

// Takes a fraction, not a percentage: 0.9876 becomes "98.76%".
std::string percentTwoDecimals(double fraction) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f%%", fraction * 100.0);
    return text;
}

} // namespace

// Zero or less turns the counting off, and money texts then change at once.
void HudView::fields(fb::Fields& f) { f("countUpSeconds", countUpSeconds); }

void HudView::methods(UiWindowMethods& m) {
    m.add<&HudView::refreshGameStatusIndicatorUI>("refreshGameStatusIndicatorUI");
    // The extra-function toggle is bound to this name; its value is not needed.
    m.add<&HudView::clickExtraFuncToggle>("clickOpenExtraFunListBtn");
}

// ---------------------------------------------------------------- the refresh

void HudView::start() {
    // Without a game controller there are no events to listen to, and the HUD is drawn only when
    // asked. The handlers capture this, so the subscriptions must not outlive the object.
    mergeGameController* g = game();
    if (!g) return;
    GameEvents& events = g->events();
    subscriptions_.add(events.subscribe<PurseChanged>([this](const PurseChanged&) { markDirty(); }));
    subscriptions_.add(events.subscribe<LevelChanged>([this](const LevelChanged&) { markDirty(); }));
    // A new day resets the quests and the shop's video rows that the HUD's marks show.
    subscriptions_.add(events.subscribe<DayChanged>([this](const DayChanged&) { markDirty(); }));
}

void HudView::markDirty() {
    // Reported before the early return below, so each call counts: if gold reaches 500 and drops
    // to 200 within a frame, 500 is still offered although only one redraw follows.
    if (mergeGameController* g = game(); g && g->hasSaveData()) reportPurse(*g);
    dirty_ = true;
    // A call is already waiting for the end of this frame and will see the latest values.
    if (redrawQueued_) return;
    redrawQueued_ = true;
    // The controller may be gone by the end of the frame; the call finds it again by reference.
    fb::Engine& e = engine();
    e.atFrameEnd([&e, ref = ui().refAs<mergeUIController>()] {
        if (mergeUIController* u = e.get(ref)) u->window<HudView>().redrawIfDirty();
    });
}

void HudView::redrawIfDirty() {
    // Reset even when there is nothing to draw; otherwise markDirty would never queue a call
    // again.
    redrawQueued_ = false;
    if (dirty_) redraw();
}

// For callers that need the HUD up to date now. A call queued earlier in the frame then finds
// dirty_ cleared and draws nothing.
void HudView::refreshGameStatusIndicatorUI() {
    if (mergeGameController* g = game(); g && g->hasSaveData()) reportPurse(*g);
    redraw();
}

void HudView::reportPurse(mergeGameController& g) {
    // The leaderboards keep the best; each change the HUD hears of is offered to them.
    const gameSaveData::heroAttribute& hero = g.heroValues();
    if (GameReports* reports = g.component<GameReports>(g.gameServicesController)) {
        // Gold is a double and is converted to a score first; gems go in as they are.
        reports->ReportScoreWithGlobalID("maxMoney", fb::scoreFrom(hero.moneyNum));
        reports->ReportScoreWithGlobalID("maxGems", hero.diamondNum);
    }
}

void HudView::redraw() {
    // Cleared before drawing, so a change made while drawing sets it again and gets its own
    // redraw.
    dirty_ = false;
    mergeGameController* g = game();
    if (!g || !g->hasSaveData()) return;
    ++redraws_;
    refreshHudTexts(*g);
    indicatorColorCompareShow();
    refreshActiveBoard(*g);
    refreshTutorialHands(*g);
    ui().refreshOpenWindows(*g);
}

void HudView::refreshHudTexts(mergeGameController& g) {
    const mergeUIController& ui = this->ui();
    const gameSaveData::gameSaveStatus& status = g.savedGame();
    const gameSaveData::heroAttribute& hero = status.heroGameAttri;
    STGDataController& formulas = g.data();
    setText(engine().get(ui.mergeLevelTxt), "",
            std::to_string(status.gameLevel) + "-" + std::to_string(g.subLevelInPlay()));
    // Only the two currencies count up; the other texts are replaced at once.
    countTo(Money::Gold, hero.moneyNum);
    countTo(Money::Gems, hero.diamondNum);
    setText(engine().get(ui.mergeDpsTxt), "", formulas.changeBigNumToShortStr(g.heroDps()));
    setText(engine().get(ui.mergeAccuracyTxt), "", percentTwoDecimals(hero.accuracy));
    // The shown defense carries the hero's base 200 on top of the armor's.
    setText(engine().get(ui.mergeDefenseTxt), "", formulas.changeBigNumToShortStr(hero.defence + 200));
}

// Colours the three battle values by how far the worn item behind each lags the best of the three.
// With weapon 12, armor 5 and helmet 3 the bounds are 4 and 6, so damage stays white, defense
// turns yellow and accuracy red.
void HudView::indicatorColorCompareShow() {
    mergeGameController* g = game();
    if (!g || !g->hasSaveData()) return;
    mergeUIController& ui = this->ui();
    const gameSaveData::equipmentAttribute& e = g->wornItems();
    // IDs start at 0 and levels at 1. The order weapon, armor, helmet is the one the colour lines
    // below rely on.
    ui.currUsedItemIDList = {e.weaponCurrUse.ID + 1, e.armorCurrUse.ID + 1, e.helmetCurrUse.ID + 1};
    const int32_t best = *std::max_element(ui.currUsedItemIDList.begin(), ui.currUsedItemIDList.end());
    // The casts round both bounds down, which spares low levels: with a best level of 3 both
    // bounds are 1, so a level 1 item is still white; at 4 it turns yellow.
    const auto redBound = static_cast<int32_t>(static_cast<float>(best) / 3.0f);
    const auto yellowBound = static_cast<int32_t>(static_cast<float>(best) * 0.5f);
    auto colourOf = [&](int32_t level) {
        if (level < redBound) return kLagsFarBehind;
        if (level < yellowBound) return kLagsBehind;
        return kKeepsUp;
    };
    setTextColor(engine().get(ui.mergeDpsTxt), "", colourOf(ui.currUsedItemIDList[0]));
    setTextColor(engine().get(ui.mergeDefenseTxt), "", colourOf(ui.currUsedItemIDList[1]));
    setTextColor(engine().get(ui.mergeAccuracyTxt), "", colourOf(ui.currUsedItemIDList[2]));
}

void HudView::refreshActiveBoard(mergeGameController& g) {
    const mergeUIController& ui = this->ui();
    const int board = ui.window<BoardWindow>().activeBoard();
    // A negative number means that no board is active, so there is nothing to draw.
    if (board < 0) return;
    const double money = g.heroValues().moneyNum;
    STGDataController& formulas = g.data();
    BoardRecords records = boardOf(g, board);

    setText(engine().get(ui.mergeAddItemIDTxt), "", std::to_string(records.buyItemID + 1));
    if (const mergeGameController::equipPrefab* entry = g.equipEntry(board, records.buyItemID))
        setSprite(engine().get(ui.mergeAddItemIcon), "", entry->equipSprite);
    const std::string itemPrice = formulas.changeBigNumToGameStr(records.buyCostNum);
    setText(engine().get(ui.mergeAddItemCostTxt), "", itemPrice);
    PriceButton::showAffordable(engine().get(ui.addNewItemBtn), money >= records.buyCostNum, itemPrice);

    // The board number is also the index of its widget group.
    const mergeUIController::equipCellUIAttri& group = ui.equipUIStatus[static_cast<size_t>(board)];
    fb::Object* addCell = engine().get(group.addMergeCellBtn);
    // Below the limit the next cell costs gold, priced by the number of cells so far. From the
    // limit on the button no longer depends on money: the price parts give way to the ads icon.
    if (group.currCellNum < BoardWindow::kGoldCellLimit) {
        const double cost = formulas.caculateRudarOduvCellPurchaseCost(group.currCellNum, 0);
        const std::string price = formulas.changeBigNumToGameStr(cost);
        setText(addCell, "down/costMoneyTxt", price);
        PriceButton::showAffordable(addCell, money >= cost, price);
    } else {
        PriceButton::showAffordable(addCell, true, {});
        setShown(addCell, "down/costInfor", false);
        setShown(addCell, "down/costMoneyTxt", false);
        setShown(addCell, "down/adsIcon", true);
    }

    fb::Object* cells = engine().get(group.mergeGroup);
    if (!cells) return;
    for (fb::Object* child : cells->children()) {
        auto* cell = child->getComponent<mergeCellController>();
        // Children of the group without a cell controller are passed over.
        if (!cell) continue;
        // A cell whose item is being dragged shows as empty until the item lands.
        int32_t level = 0;
        // The level stays 0 if the item object, its controller or its record is missing.
        if (fb::Object* itemObject = child->find(mergeCellController::kItemName))
            if (auto* item = itemObject->getComponent<mergeItemController>())
                if (const gameSaveData::equipNormalAttribute* record = item->equipAttribue()) level = record->ID + 1;
        setText(child, "itemLevelBg/levelTxt", std::to_string(level));
        // An empty cell's badge would read as a level 0, so it only shows over an item.
        setShown(child, "itemLevelBg", level > 0);
        // A level past the end of the colour list keeps the badge colour it had.
        if (static_cast<size_t>(level) < ui.mergeItemLevelBgColor.size())
            setImageColor(child, "itemLevelBg/interalBg", ui.mergeItemLevelBgColor[static_cast<size_t>(level)]);
    }
}

void HudView::refreshTutorialHands(mergeGameController& g) {
    const mergeUIController& ui = this->ui();
    const int board = ui.window<BoardWindow>().activeBoard();
    // Both hands go away as soon as either of these boards is active, not just the hand of that
    // board.
    const bool onArmorOrHelmet = board == 1 || board == 2;
    setActive(ui.equipUIStatus[1].hand,
              !onArmorOrHelmet && !g.isTutorialOneceFinished(TUTORIAL_ONECE_TYPE::EQUIP_CHANGE_ARMOR));
    setActive(ui.equipUIStatus[2].hand,
              !onArmorOrHelmet && !g.isTutorialOneceFinished(TUTORIAL_ONECE_TYPE::EQUIP_CHANGE_HELMET));
}

// Puts back hints that belong to unfinished tutorial steps. The hero button's hand, which a tap
// hides, returns with a later refresh while the menu is closed and no upgrade has been bought.
void HudView::refreshOpen(mergeGameController& g) {
    const mergeUIController& ui = this->ui();
    auto heroButton =
        std::find_if(ui.funcBtns.begin(), ui.funcBtns.end(), [](const mergeUIController::funcBtnUIAttri& b) {
            return b.btnType == UI_FUNC_BTN_TYPE::HERO_UPDATE_TYPE;
        });
    if (heroButton != ui.funcBtns.end() && !g.isTutorialOneceFinished(TUTORIAL_ONECE_TYPE::HERO_ATTRI_UPDATE) &&
        !isOpen(ui.heroUpdateMenu))
        setShown(engine().get(heroButton->btn), "hand", true);

    if (ui.heroSkillBtns.size() > 4 && !g.isTutorialOneceFinished(TUTORIAL_ONECE_TYPE::AUTO_MERGE)) {
        fb::Object* autoMerge = engine().get(ui.heroSkillBtns[4].skillBtn);
        // The hand is switched on together with the button, so hiding it later is not undone while
        // the button stays active.
        if (autoMerge && !autoMerge->activeSelf()) {
            autoMerge->setActive(true);
            setShown(autoMerge, "hand", true);
        }
    }
}

// ---------------------------------------------------------------- counting money texts

fb::ObjectRef HudView::moneyTextObject(Money money) const {
    return money == Money::Gold ? ui().mergeMoneyTxt : ui().mergeDiamondTxt;
}

// Gems are rounded to a whole number, since the count passes through fractions. Gold needs the
// game's formulas and is empty without a game.
std::string HudView::moneyText(Money money, double value) const {
    mergeGameController* g = game();
    if (money == Money::Gems) return std::to_string(std::llround(value));
    return g ? g->data().changeBigNumToGameStr(value) : std::string();
}

void HudView::countTo(Money money, double value) {
    countingText& c = counter(money);
    fb::Object* text = engine().get(moneyTextObject(money));
    // Compares with the target, not the shown value: a redraw in the middle of a count must not
    // start it again.
    if (!text || (c.started && c.target == value)) return;
    // The count runs on the text object: a new value takes over from where the last count is.
    engine().tweens().kill(*text);
    // If a count from 100 to 200 is stopped at 150 by a new value of 300, the next one runs from
    // 150 to 300.
    const double from = c.shown;
    c.target = value;
    // The first value appears at once, so the HUD does not count up from zero when the game
    // starts.
    if (!c.started || countUpSeconds <= 0) {
        c.started = true;
        showCounted(money, from, 1);
        return;
    }
    fb::Engine& e = engine();
    // Unscaled: the texts keep up with the money while game time stands still.
    engine()
        .tweens()
        .value(*text, 0, 1, countUpSeconds,
               [&e, ui = ui().refAs<mergeUIController>(), money, from](float progress) {
                   // The tween belongs to the text object, so each step looks the controller up
                   // again instead of holding a pointer to it.
                   if (mergeUIController* u = e.get(ui)) u->window<HudView>().showCounted(money, from, progress);
               })
        .ease(fb::Ease::OutQuad)
        .unscaled();
}

// Shows one step of a count: halfway from 100 to 200 gives 150. Progress 1 is also how countTo
// shows a value without a tween.
void HudView::showCounted(Money money, double from, float progress) {
    countingText& c = counter(money);
    // The last step shows the exact value, not one rounded on the way.
    c.shown = progress >= 1 ? c.target : from + (c.target - from) * static_cast<double>(progress);
    setText(engine().get(moneyTextObject(money)), "", moneyText(money, c.shown));
}

// ---------------------------------------------------------------- marks, punch, masks, list

void HudView::notifyFuncBtnNewChangeIndicator(UI_FUNC_BTN_TYPE btnType, bool isShow) {
    const mergeUIController& ui = this->ui();
    auto button = std::find_if(ui.funcBtns.begin(), ui.funcBtns.end(),
                               [btnType](const mergeUIController::funcBtnUIAttri& b) { return b.btnType == btnType; });
    if (button == ui.funcBtns.end()) return;
    // Hiding the daily quest mark leaves the one on the toggle alone, as only showing reaches it.
    setShown(engine().get(button->btn), "infor_indicator", isShow);
    // The daily quest button sits in the extra-function list, so its toggle carries the mark too.
    if (isShow && btnType == UI_FUNC_BTN_TYPE::DAILY_QUEST_TYPE)
        setShown(engine().get(ui.extraFuncBtn), "infor_indicator", true);
}

void HudView::getMoneyUIEffect(bool isDiamond) {
    fb::Object* icon = engine().get(isDiamond ? ui().diamondIcon : ui().coinIcon);
    if (!icon) return;
    engine().tweens().kill(*icon, true);
    // Each punch starts from the same fixed scale, so rewards in quick succession cannot leave the
    // icon swollen. The coin's resting scale is not even: 0.9 wide and 1 high.
    icon->setLocalScale(isDiamond ? fb::Vec3{0.9f, 0.9f, 1} : fb::Vec3{0.9f, 1, 1});
    engine().tweens().punchScale(*icon, {0.2f, 0.2f, 0.2f}, 0.4f, 10, 1);
}

void HudView::tutorialMaskEnable(int32_t index) {
    // 0 and 1 show one mask and hide the other, 999 hides both, and any other number changes
    // nothing.
    if (index != 0 && index != 1 && index != 999) return;
    setActive(ui().tutorialMask0, index == 0);
    setActive(ui().tutorialMask1, index == 1);
}

void HudView::clickExtraFuncToggle() {
    fb::Object* toggle = engine().get(ui().extraFuncBtn);
    auto* t = toggle ? toggle->getComponent<fb::Toggle>() : nullptr;
    // A missing toggle counts as off, which makes no difference because the list ignores the
    // value.
    clickOpenExtraFunListBtn(t && t->isOn());
}

void HudView::clickOpenExtraFunListBtn(bool) {
    playButtonSound();
    const std::vector<fb::ObjectRef>& list = ui().extraFuncList;
    if (list.empty()) return;
    fb::Object* first = engine().get(list.front());
    // The first entry decides for the whole list: if it is visible all are hidden, otherwise all
    // are shown. Entries that had got out of step are brought back in line.
    const bool show = !(first && first->activeSelf());
    for (fb::ObjectRef entry : list) setActive(entry, show);
}

} // namespace forgebound

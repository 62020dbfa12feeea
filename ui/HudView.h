// The head-up display: the level, money and attribute texts with their colours, the add-new-item
// button and the level badges of the chosen board, the tutorial hands of the board tabs, the
// attention marks of the function buttons, the money-icon punch, the tutorial masks and the
// extra-function list. The gold and gem texts count to a new value over countUpSeconds instead
// of jumping to it. The UI controller forwards to it; refreshGameStatusIndicatorUI ends nearly
// every change of the game state (the game controller calls it through GameView, the boards
// through BoardView), so it also has every window redraw what it shows open.
#pragma once

#include "core/GameEvents.h"
#include "ui/UiWindow.h"

#include <cstdint>
#include <string>

namespace forgebound {

enum class UI_FUNC_BTN_TYPE : int32_t;

class HudView : public UiWindowOf<HudView> {
public:
    float countUpSeconds = 0.4f; // how long the gold and gem texts take to reach a new value

    using UiWindowOf::UiWindowOf;

    void fields(fb::Fields& f) override;
    void methods(UiWindowMethods& m) override;
    // Listens for the changes the HUD shows: the purse, the level, merges.
    void start() override;
    // The hint of the hero button and the automatic-merge button while their tutorials wait.
    void refreshOpen(mergeGameController& g) override;

    // Redraws the head-up display, then every window what it shows open.
    void refreshGameStatusIndicatorUI();
    // What the HUD shows changed: one redraw follows late in this frame (at once outside a frame),
    // however many changes come before it.
    void markDirty();
    // Redraws done since the start (each refreshGameStatusIndicatorUI).
    int64_t redraws() const { return redraws_; }
    // Colours the attack-per-second, defense and accuracy texts by how far the worn weapon, armor
    // and helmet lag behind the best of the three (red below a third, yellow below half).
    void indicatorColorCompareShow();
    // Shows or hides the attention mark of the first function button of that type.
    void notifyFuncBtnNewChangeIndicator(UI_FUNC_BTN_TYPE btnType, bool isShow);
    // Punches the gem icon (true) or the gold icon (false).
    void getMoneyUIEffect(bool isDiamond);
    // 0 shows mask 0 only, 1 mask 1 only, 999 hides both; other values change nothing.
    void tutorialMaskEnable(int32_t index);
    // The extra-function toggle: shows the list when hidden, hides it when shown.
    void clickOpenExtraFunListBtn(bool isSelected);

private:
    // A money text on its way to the value it shows last.
    struct countingText {
        double shown = 0, target = 0;
        bool started = false; // a value was shown; the first one is shown at once
    };
    enum class Money { Gold, Gems };

    void redrawIfDirty();
    void redraw();
    // Offers the purse to the gold and gem leaderboards.
    void reportPurse(mergeGameController& g);

    bool dirty_ = false, redrawQueued_ = false;
    int64_t redraws_ = 0;
    Subscriptions subscriptions_;

    // Steps of the refresh.
    void refreshHudTexts(mergeGameController& g);
    void refreshActiveBoard(mergeGameController& g);
    void refreshTutorialHands(mergeGameController& g);
    void clickExtraFuncToggle();
    // Starts counting a money text from what it shows to `value`.
    void countTo(Money money, double value);
    // One step of the count: `progress` of the way from `from` to the target.
    void showCounted(Money money, double from, float progress);
    std::string moneyText(Money money, double value) const;
    countingText& counter(Money money) { return money == Money::Gold ? gold_ : gems_; }
    fb::ObjectRef moneyTextObject(Money money) const;

    countingText gold_, gems_;
};

} // namespace forgebound

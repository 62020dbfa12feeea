// The head-up display: the level, money and attribute texts with their colours, the add-new-item
// button and the level badges of the chosen board, the tutorial hands of the board tabs, the
// attention marks of the function buttons, the money-icon punch, the tutorial masks and the
// extra-function list. The UI controller forwards to it; refreshGameStatusIndicatorUI ends nearly
// every change of the game state (the game controller calls it through GameView, the boards
// through BoardView), so it also has every window redraw what it shows open.
#pragma once

#include "ui/UiWindow.h"

#include <cstdint>

namespace forgebound {

enum class UI_FUNC_BTN_TYPE : int32_t;

class HudView : public UiWindowOf<HudView> {
public:
    using UiWindowOf::UiWindowOf;

    void methods(UiWindowMethods& m) override;
    // The hint of the hero button and the automatic-merge button while their tutorials wait.
    void refreshOpen(mergeGameController& g) override;

    // Redraws the head-up display, then every window what it shows open.
    void refreshGameStatusIndicatorUI();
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
    // Steps of the refresh.
    void refreshHudTexts(mergeGameController& g);
    void refreshActiveBoard(mergeGameController& g);
    void refreshTutorialHands(mergeGameController& g);
    void clickExtraFuncToggle();
};

} // namespace forgebound

// What the monster shows on the screen: its life bar and the box a boss dropped. The UI
// controller implements it; the battle finds it through the game controller's UIController
// reference (mergeGameController::battleView()).
#pragma once

#include <cstdint>

namespace forgebound {

class BattleView {
public:
    virtual ~BattleView() = default;

    // Shows the boss or the normal bar as the current monster is a boss or not, at its life.
    virtual void refreshMonsterBloodUI() = 0;
    // Colours the shown bar by the monster's class.
    virtual void setBloodColor() = 0;
    // Hides the normal monster's bar (a boss shows its own with the warning).
    virtual void hideMonsterBloodBar() = 0;
    // A boss dropped box kind `result` (1-based), already kept in the save: the notice shows it.
    virtual void showMonsterBossDieBoxDropEffect(int32_t result) = 0;
};

} // namespace forgebound

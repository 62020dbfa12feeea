// The monster's life bar: the normal bar or the boss bar group, the bar colour by monster class,
// and the notice of the box a boss dropped. The battle's monster reaches it through BattleView,
// which the UI controller forwards here; the boss warning redraws it when it ends.
#pragma once

#include "ui/UiWindow.h"

#include <cstdint>

namespace forgebound {

class MonsterBar : public UiWindowOf<MonsterBar> {
public:
    using UiWindowOf::UiWindowOf;

    // Shows the boss or the normal bar as the current monster is a boss or not, at its life.
    void refreshMonsterBloodUI();
    // Colours the shown bar by the monster's class.
    void setBloodColor();
    // Hides the normal monster's bar (a boss shows its own with the warning).
    void hideMonsterBloodBar();
    // A boss dropped box kind `result` (1-based), already kept unopened in the save: the notice shows it.
    void showMonsterBossDieBoxDropEffect(int32_t result);
};

} // namespace forgebound

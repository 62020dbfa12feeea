// The automatic player's habit with the ammunition menu: now and then, when its gems cover a box
// and still leave a reserve for two revivals and for the boss boxes waiting (cheaper per box), it
// opens the menu from the head-up display, buys boxes while the reserve holds, taps each box's
// notice away, and closes the menu. Listed in app/AutoHabits.cpp.
#pragma once

#include "app/AutoHabit.h"

namespace forgebound {

class AmmunitionHabit : public AutoHabit {
public:
    bool act(AutoPlayer& player, fb::Engine& engine, mergeGameController& game, mergeUIController& ui) override;

    // Seconds between two looks at the menu.
    static constexpr double kLookSeconds = 30;

private:
    double nextLook_ = 0;
};

} // namespace forgebound

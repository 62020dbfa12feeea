// The automatic player's habit with the trash: when the chosen board is full, nothing on it can
// merge and no cell can be bought, it drags the lowest item that may be sold onto the trash, so
// the board takes new items again. It keeps the items of the buy level, which the next bought
// item merges with. Listed in app/AutoHabits.cpp.
#pragma once

#include "app/AutoHabit.h"

namespace forgebound {

class SellingHabit : public AutoHabit {
public:
    bool act(AutoPlayer& player, fb::Engine& engine, mergeGameController& game, mergeUIController& ui) override;
};

} // namespace forgebound

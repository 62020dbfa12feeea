// The automatic player's habit with boxes: it taps the supply and shop boxes of the chosen board
// open as soon as it sees them, and opens the boxes won from bosses in their window by video, or
// with gems when it has more than it keeps for revivals. Listed in app/AutoHabits.cpp.
#pragma once

#include "app/AutoHabit.h"

#include <cstdint>

namespace forgebound {

class BoxOpeningHabit : public AutoHabit {
public:
    bool act(AutoPlayer& player, fb::Engine& engine, mergeGameController& game, mergeUIController& ui) override;

    // Seconds between two looks at the boss boxes while they cannot be paid for.
    static constexpr double kBossBoxLookSeconds = 60;

private:
    bool boardBoxes(AutoPlayer& player, fb::Engine& engine, mergeUIController& ui);
    bool bossBoxes(AutoPlayer& player, fb::Engine& engine, mergeGameController& game, mergeUIController& ui);

    double nextBossBoxLook_ = 0;
};

} // namespace forgebound

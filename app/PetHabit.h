// The automatic player's care of the pets: it opens the pet window when a pet waits to be
// chosen and now and then to look, chooses the strongest unlocked pet, buys the all-pets fight
// once it has the gems, and upgrades the fighting pet's attack and skill with spare gold (a third
// of it at most, the boards need the rest) and its skill chance with gems beyond a revival's
// worth. It keeps one pet's upgrade rows open at a time and closes the window when done.
#pragma once

#include "app/AutoHabit.h"

namespace forgebound {

class PetHabit : public AutoHabit {
public:
    bool act(AutoPlayer& player, fb::Engine& engine, mergeGameController& game, mergeUIController& ui) override;

private:
    double nextLook_ = 0; // game time of the next look at the window
};

} // namespace forgebound

// The automatic player's habit with the ability menu: when the three slots of an offer have
// stopped rolling it takes the one that ranks highest for a fight (damage first, then allies,
// then gold and gems, pet perks last), and it closes the notice of the pick.
#pragma once

#include "app/AutoHabit.h"

namespace forgebound {

class AbilityHabit : public AutoHabit {
public:
    bool act(AutoPlayer& player, fb::Engine& engine, mergeGameController& game, mergeUIController& ui) override;
};

} // namespace forgebound

// What a newly chosen ability changes on the hero itself: the elemental glow its weapon cycles
// through and the drone on its shoulder. The hero controller implements it on the currHero
// object; the ability controller calls it after a pick and when a game begins.
#pragma once

#include "core/gameEnums.h"

namespace forgebound {

class AbilityHero {
public:
    virtual ~AbilityHero() = default;

    // Appends an elemental weapon ability to the weapon's glow cycle, once.
    virtual void addWeaponEffect(ABILITY_TYPE type) = 0;
    // Shows or hides the drone (the DRONE_AID ability).
    virtual void showDroneAid(bool shown) = 0;
};

} // namespace forgebound

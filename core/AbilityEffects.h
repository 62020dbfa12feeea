// The hero's abilities as a fight reads them: whether one is unlocked (the saved record's
// isUnlocked), its chance, effect and duration from the ability table, and the draw of an on-hit
// ability. The ability controller implements it on the object of the game controller's
// abilityController reference; without one no ability acts.
#pragma once

#include "core/gameEnums.h"

namespace forgebound {

class AbilityEffects {
public:
    virtual ~AbilityEffects() = default;

    virtual bool unlocked(ABILITY_TYPE type) const = 0;
    virtual float chance(ABILITY_TYPE type) const = 0;
    virtual float effect(ABILITY_TYPE type) const = 0;
    virtual float duration(ABILITY_TYPE type) const = 0;
    // Attack bonus of an elemental weapon ability while it is unlocked.
    virtual float baseAtkAdd(ABILITY_TYPE type) const = 0;
    // Seconds between two poison ticks.
    virtual float dotDmgInterval() const = 0;
    // The ability a hero hit triggers, drawn by weight; NORMAL_HIT when nothing special fires.
    virtual ABILITY_TYPE pickHitAbility() const = 0;
};

} // namespace forgebound

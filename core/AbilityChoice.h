// The extra ability choice a surprise grants. The ability controller implements it on the object
// of the game controller's abilityController reference; without one the surprise does not offer it.
#pragma once

namespace forgebound {

class AbilityChoice {
public:
    virtual ~AbilityChoice() = default;

    // Opens the ability selection with a new set of choices.
    virtual void openAbilitySelectMenu() = 0;
};

} // namespace forgebound

// The hero's boost skills as a fight reads them. The skill controller implements it on the object
// of the game controller's heroSkill reference; without one every boost is off.
#pragma once

namespace forgebound {

class BoostEffects {
public:
    virtual ~BoostEffects() = default;

    // Boost k's value while its skill runs, else 1 (0 double attack and speed, 2 critical rate).
    virtual float boost(int k) const = 0;
    // Boost k's base value taken without its running flag (the air strike).
    virtual float boostBaseValue(int k) const = 0;
    // Hits pay gold while the money boost runs.
    virtual bool hitGetMoney() const = 0;
};

} // namespace forgebound

// The allies that abilities bring into a fight (the drone and the missile aid), as the hero's
// fight starts and stops them. Implemented on the object of the game controller's
// abilityController reference; without one there are no allies.
#pragma once

namespace forgebound {

class AbilityAllies {
public:
    virtual ~AbilityAllies() = default;

    // The drone stops attacking (the hero runs) or fires and keeps firing (the hero fights).
    virtual void droneStop() = 0;
    virtual void droneFire() = 0;
    virtual void startMissileExtraAid() = 0;
};

} // namespace forgebound

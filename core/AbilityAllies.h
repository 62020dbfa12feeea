// The missile aid that an on-hit ability calls into a fight. Implemented on the object of the
// game controller's abilityController reference; without one there is no missile. The drone, the
// shadow clone and the revived monster are battle components that the hero drives itself.
#pragma once

namespace forgebound {

class AbilityAllies {
public:
    virtual ~AbilityAllies() = default;

    virtual void startMissileExtraAid() = 0;
};

} // namespace forgebound

// The missile that the on-hit ability MISSILE_AID calls in: a rocket falls on the monster and
// bursts there, and the burst hits it once with the hero's attack times the ability's effect. It
// lives on the object of the game controller's abilityController reference, where the battle
// finds it through AbilityAllies. Its effect object (abilityMissileEffect) has the children
// "rocket1" (the falling rocket) and "explore_ground_missile" (the burst, an "HeroExtraAtk"
// trigger carrying a mergeNormalBullet). One missile flies at a time; a pick while one is in the
// air is that missile.
#pragma once

#include "core/AbilityAllies.h"

#include "platform/Component.h"
#include "platform/Handles.h"

namespace forgebound {

class MissileAid : public fb::ComponentOf<MissileAid>, public AbilityAllies {
public:
    static constexpr const char* kTypeName = "MissileAid";

    fb::ObjectRef abilityMissileEffect;
    float missileDropHeight = 3;       // world units above the monster where the rocket appears
    float missileFlightSeconds = 0.5f; // its fall
    float explosionSeconds = 0.4f;     // the burst stays this long

    MissileAid();
    void fields(fb::Fields& f) override;

    // AbilityAllies: the rocket starts falling on the current monster.
    void startMissileExtraAid() override;
    // The rocket's impact: the burst appears and hits with its attack value.
    void explordMissileExtraAid();

private:
    void hideExplosion();
};

} // namespace forgebound

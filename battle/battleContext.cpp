/*
 * Forwards the battle's questions and orders to the controller component that can answer them,
 * found through the handles the game controller holds. No component is cached: each call looks it
 * up again, so one that appears or goes away between calls is noticed. When the lookup finds
 * nothing, a query returns a neutral value and an order is dropped, so callers need no null checks
 * of their own.
 */
#include "battle/battleContext.h"

#include "core/AbilityAllies.h"
#include "core/AbilityEffects.h"
#include "core/BoostEffects.h"
#include "core/GemPickups.h"
#include "core/PetSquad.h"
#include "core/SurpriseEffects.h"
#include "core/mergeGameController.h"

namespace forgebound {

// Without an ability controller no ability acts, whatever the save data says, because its
// chances and effects are not known.
bool battleContext::unlocked(ABILITY_TYPE type) const {
    const AbilityEffects* a = game_.component<AbilityEffects>(game_.abilityController);
    return a && a->unlocked(type);
}
float battleContext::chance(ABILITY_TYPE type) const {
    const AbilityEffects* a = game_.component<AbilityEffects>(game_.abilityController);
    return a ? a->chance(type) : 0;
}
float battleContext::effect(ABILITY_TYPE type) const {
    const AbilityEffects* a = game_.component<AbilityEffects>(game_.abilityController);
    return a ? a->effect(type) : 0;
}
float battleContext::duration(ABILITY_TYPE type) const {
    const AbilityEffects* a = game_.component<AbilityEffects>(game_.abilityController);
    return a ? a->duration(type) : 0;
}
float battleContext::baseAtkAdd(ABILITY_TYPE type) const {
    const AbilityEffects* a = game_.component<AbilityEffects>(game_.abilityController);
    return a ? a->baseAtkAdd(type) : 0;
}
// Falls back to 1 second, not 0 like the other ability values, because this is a wait between
// ticks and not a strength.
float battleContext::dotDmgInterval() const {
    const AbilityEffects* a = game_.component<AbilityEffects>(game_.abilityController);
    return a ? a->dotDmgInterval() : 1;
}
ABILITY_TYPE battleContext::pickHitAbility() const {
    const AbilityEffects* a = game_.component<AbilityEffects>(game_.abilityController);
    return a ? a->pickHitAbility() : ABILITY_TYPE::NORMAL_HIT;
}

// The fallback is 1 because callers multiply by it: the scrolling ground computes boost(0) *
// distance, which a 0 would hold at its start.
float battleContext::boost(int k) const {
    const BoostEffects* b = game_.component<BoostEffects>(game_.heroSkill);
    return b ? b->boost(k) : 1;
}
float battleContext::boostBaseValue(int k) const {
    const BoostEffects* b = game_.component<BoostEffects>(game_.heroSkill);
    return b ? b->boostBaseValue(k) : 1;
}
bool battleContext::hitGetMoney() const {
    const BoostEffects* b = game_.component<BoostEffects>(game_.heroSkill);
    return b && b->hitGetMoney();
}

bool battleContext::isSurpriseDoubleMonsterMoney() const {
    const SurpriseEffects* s = game_.component<SurpriseEffects>(game_.surpriseController);
    return s && s->isSurpriseDoubleMonsterMoney();
}

// These two go straight to the game controller, with no component lookup and so no fallback.
void battleContext::nextLevel() const { game_.nextLevel(); }
void battleContext::startKillBoss() const { game_.startKillBoss(); }

void battleContext::petsStart() const {
    if (PetSquad* p = game_.component<PetSquad>(game_.petManager)) p->petsStart();
}
void battleContext::petsFury() const {
    if (PetSquad* p = game_.component<PetSquad>(game_.petManager)) p->petsFury();
}
void battleContext::startMissileExtraAid() const {
    if (AbilityAllies* a = game_.component<AbilityAllies>(game_.abilityController)) a->startMissileExtraAid();
}
// False also when the component is there but its own spawnGems returns false, so the caller can't
// tell the two cases apart.
bool battleContext::spawnGems(int count, float x, float y) const {
    GemPickups* g = game_.component<GemPickups>(game_.amunitionController);
    return g && g->spawnGems(count, x, y);
}

} // namespace forgebound

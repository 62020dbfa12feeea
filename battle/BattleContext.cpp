/*
 * Answers a fight's questions by looking up an interface on the object behind one of the game
 * controller's references and passing the call on. The lookup is made anew in every such call and
 * nothing is cached, so a controller that appears, goes or is replaced during a fight is noticed
 * at the next question. When the lookup gives null, the answer is a neutral value that the caller
 * can use without a check of its own.
 */
#include "battle/BattleContext.h"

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
bool BattleContext::unlocked(ABILITY_TYPE type) const {
    const AbilityEffects* a = game_.component<AbilityEffects>(game_.abilityController);
    return a && a->unlocked(type);
}
float BattleContext::chance(ABILITY_TYPE type) const {
    const AbilityEffects* a = game_.component<AbilityEffects>(game_.abilityController);
    // Chances, effects, durations and attack bonuses fall back to 0, which adds nothing to a sum.
    return a ? a->chance(type) : 0;
}
float BattleContext::effect(ABILITY_TYPE type) const {
    const AbilityEffects* a = game_.component<AbilityEffects>(game_.abilityController);
    return a ? a->effect(type) : 0;
}
float BattleContext::duration(ABILITY_TYPE type) const {
    const AbilityEffects* a = game_.component<AbilityEffects>(game_.abilityController);
    return a ? a->duration(type) : 0;
}
float BattleContext::baseAtkAdd(ABILITY_TYPE type) const {
    const AbilityEffects* a = game_.component<AbilityEffects>(game_.abilityController);
    return a ? a->baseAtkAdd(type) : 0;
}
float BattleContext::dotDmgInterval() const {
    const AbilityEffects* a = game_.component<AbilityEffects>(game_.abilityController);
    // The fallback is one second and not 0, so a caller that steps or divides by the interval
    // still gets a usable number.
    return a ? a->dotDmgInterval() : 1;
}
ABILITY_TYPE BattleContext::pickHitAbility() const {
    const AbilityEffects* a = game_.component<AbilityEffects>(game_.abilityController);
    return a ? a->pickHitAbility() : ABILITY_TYPE::NORMAL_HIT;
}

float BattleContext::boost(int k) const {
    const BoostEffects* b = game_.component<BoostEffects>(game_.heroSkill);
    // Boosts fall back to 1 because they are factors: an attack of 50 stays 50.
    return b ? b->boost(k) : 1;
}
float BattleContext::boostBaseValue(int k) const {
    const BoostEffects* b = game_.component<BoostEffects>(game_.heroSkill);
    return b ? b->boostBaseValue(k) : 1;
}
bool BattleContext::hitGetMoney() const {
    const BoostEffects* b = game_.component<BoostEffects>(game_.heroSkill);
    return b && b->hitGetMoney();
}

bool BattleContext::isSurpriseDoubleMonsterMoney() const {
    const SurpriseEffects* s = game_.component<SurpriseEffects>(game_.surpriseController);
    return s && s->isSurpriseDoubleMonsterMoney();
}

// These calls change the game although they are const: the context holds only a reference, and
// const covers that reference, not the game behind it.
void BattleContext::nextLevel() const { game_.nextLevel(); }
void BattleContext::startKillBoss() const { game_.startKillBoss(); }

void BattleContext::petsStart() const {
    if (PetSquad* p = game_.component<PetSquad>(game_.petManager)) p->petsStart();
}
void BattleContext::petsFury() const {
    if (PetSquad* p = game_.component<PetSquad>(game_.petManager)) p->petsFury();
}
void BattleContext::startMissileExtraAid() const {
    if (AbilityAllies* a = game_.component<AbilityAllies>(game_.abilityController)) a->startMissileExtraAid();
}
bool BattleContext::spawnGems(int count, float x, float y) const {
    GemPickups* g = game_.component<GemPickups>(game_.amunitionController);
    // False covers both a missing component and a spawnGems that itself returned false; the caller
    // cannot tell them apart.
    return g && g->spawnGems(count, x, y);
}

} // namespace forgebound

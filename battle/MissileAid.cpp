/*
 * Runs the missile as a chain of three steps: the start places the rocket above the monster and
 * tweens it down, the tween's completion swaps the rocket for the burst, and a delayed invoke
 * hides the burst. The rocket's active flag is the only record that a missile is in flight. Rocket
 * and burst are found again by name in each step, so no pointer is kept between them.
 */
#include "battle/MissileAid.h"

#include "battle/BattleContext.h"
#include "battle/mergeNormalBullet.h"

#include "core/mergeGameController.h"

#include "platform/Engine.h"
#include "platform/Tweens.h"

namespace forgebound {
namespace {

constexpr const char* kRocket = "rocket1";
constexpr const char* kExplosion = "explore_ground_missile";

} // namespace

MissileAid::MissileAid() {
    method("explordMissileExtraAid", &MissileAid::explordMissileExtraAid);
    // The delayed call finds its method by this string, so it must match the one given to
    // cancelInvoke and invoke below.
    method("hideMissileExplosion", &MissileAid::hideExplosion);
}

void MissileAid::fields(fb::Fields& f) {
    f("abilityMissileEffect", abilityMissileEffect)("missileDropHeight", missileDropHeight);
    f("missileFlightSeconds", missileFlightSeconds)("explosionSeconds", explosionSeconds);
    if (f.reading() && (missileFlightSeconds <= 0 || explosionSeconds <= 0))
        f.addError(f.path(), "needs missileFlightSeconds > 0 and explosionSeconds > 0");
}

void MissileAid::startMissileExtraAid() {
    mergeGameController* g = engine().singleton<mergeGameController>();
    fb::Object* effect = engine().get(abilityMissileEffect);
    fb::Object* rocket = effect ? effect->find(kRocket) : nullptr;
    fb::Object* monster = g ? g->object(g->currMonster) : nullptr;
    // An active rocket is still falling, so a second request ends here and leaves the first flight
    // alone.
    if (!g || !g->hasSaveData() || !rocket || !monster || rocket->activeSelf()) return;
    const fb::Vec3 target = monster->worldPosition();
    // With the default drop height of 3, a monster at y 1 puts the rocket at y 4, and it falls
    // those 3 units in half a second. The rocket keeps its own z.
    rocket->setWorldPosition({target.x, target.y + missileDropHeight, rocket->worldPosition().z});
    rocket->setActive(true);
    engine().tweens().kill(*rocket);
    fb::Engine& e = engine();
    const fb::ObjectRef self = object().ref();
    // Found again at the impact: the battle scene may have gone meanwhile.
    engine()
        .tweens()
        .move(*rocket, {target.x, target.y, rocket->worldPosition().z}, missileFlightSeconds)
        .onComplete([&e, self] {
            fb::Object* o = e.get(self);
            if (auto* aid = o ? o->getComponent<MissileAid>() : nullptr) aid->explordMissileExtraAid();
        });
}

void MissileAid::explordMissileExtraAid() {
    fb::Object* effect = engine().get(abilityMissileEffect);
    fb::Object* rocket = effect ? effect->find(kRocket) : nullptr;
    fb::Object* explosion = effect ? effect->find(kExplosion) : nullptr;
    mergeGameController* g = engine().singleton<mergeGameController>();
    if (!rocket || !explosion || !g || !g->hasSaveData()) return;
    const fb::Vec3 at = rocket->worldPosition();
    rocket->setActive(false);
    // The attack is written before the burst is activated, so a hit finds the new value: a hero
    // attack of 100 with an effect of 2.5 gives 250.
    if (auto* bullet = explosion->getComponent<mergeNormalBullet>())
        bullet->atk = g->heroAttack() * double{BattleContext(*g).effect(ABILITY_TYPE::MISSILE_AID)};
    // Shown anew, the burst's trigger meets the monster once.
    explosion->setActive(false);
    explosion->setWorldPosition({at.x, at.y, explosion->worldPosition().z});
    explosion->setActive(true);
    // A hide still pending from an earlier burst would otherwise cut this one short.
    cancelInvoke("hideMissileExplosion");
    invoke("hideMissileExplosion", explosionSeconds);
}

void MissileAid::hideExplosion() {
    fb::Object* effect = engine().get(abilityMissileEffect);
    if (fb::Object* explosion = effect ? effect->find(kExplosion) : nullptr) explosion->setActive(false);
}

} // namespace forgebound

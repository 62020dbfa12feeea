/*
 * Runs a self-renewing chain of shots: attackMonster fires if it can, then has startAtk schedule
 * the next call, until stopAtk cancels the pending one. Each shot is a pooled bullet tweened level
 * towards where the monster stood at firing.
 */
#include "battle/mergeDroneController.h"

#include "battle/BattleContext.h"
#include "battle/mergeNormalBullet.h"

#include "core/mergeGameController.h"

#include "platform/Engine.h"
#include "platform/Pool.h"
#include "platform/Tweens.h"

namespace forgebound {

// Binds the name that invoke and cancelInvoke use below; the strings must match.
mergeDroneController::mergeDroneController() { method("attackMonster", &mergeDroneController::attackMonster); }

void mergeDroneController::fields(fb::Fields& f) {
    f("minAtkTime", minAtkTime)("maxAtkTime", maxAtkTime)("shotPos", shotPos)("bullet", bullet)("bulletFlightSeconds",
                                                                                                bulletFlightSeconds);
    if (f.reading() && (minAtkTime <= 0 || maxAtkTime < minAtkTime))
        f.addError(f.path(), "needs 0 < minAtkTime <= maxAtkTime");
}

void mergeDroneController::attackMonster() {
    mergeGameController* g = engine().singleton<mergeGameController>();
    fb::Object* prefab = engine().get(bullet);
    fb::Object* monster = g ? g->object(g->currMonster) : nullptr;
    if (g && g->hasSaveData() && prefab && monster) {
        fb::Object* from = engine().get(shotPos);
        fb::Vec3 at = from ? from->worldPosition() : object().worldPosition();
        // Takes x and y from the muzzle, or from the drone itself without one, but keeps the
        // template's depth.
        fb::Object& shot =
            engine().pool().spawn(*prefab, {at.x, at.y, prefab->worldPosition().z}, prefab->worldRotation());
        if (auto* b = shot.getComponent<mergeNormalBullet>())
            b->atk = g->heroAttack() * double{BattleContext(*g).effect(ABILITY_TYPE::DRONE_AID)};
        fb::Vec3 target = monster->worldPosition();
        target.y = at.y;
        // A reused bullet may still carry the tween of its last flight, which would compete with
        // the new one.
        engine().tweens().kill(shot);
        fb::ObjectRef shotRef = shot.ref();
        fb::Engine& e = engine();
        // The monster scores and returns a bullet that reaches it; one that finds no monster
        // (it died meanwhile) goes back to the pool at the end of its flight.
        engine().tweens().move(shot, target, bulletFlightSeconds).onComplete([&e, shotRef] {
            // The reference is resolved only now, and a bullet already returned to the pool is
            // skipped.
            if (fb::Object* o = e.get(shotRef); o && e.pool().isSpawned(*o)) e.pool().despawn(*o);
        });
    }
    // Outside the condition, so a missing monster costs one shot and doesn't end the chain.
    startAtk();
}

// Cancelling first keeps a single shot pending; otherwise a direct attackMonster call during a
// wait would start a second chain.
void mergeDroneController::startAtk() {
    cancelInvoke("attackMonster");
    invoke("attackMonster", engine().random().range(minAtkTime, maxAtkTime));
}

// Bullets already in flight carry on.
void mergeDroneController::stopAtk() { cancelInvoke("attackMonster"); }

} // namespace forgebound

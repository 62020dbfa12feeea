/*
 * Throws the grenade as soon as its object is enabled: a single tweened jump to the place where
 * the monster stands at that moment, whose completion enables the box collider. The target is not
 * followed afterwards.
 */
#include "battle/GrenadeFlight.h"

#include "core/mergeGameController.h"

#include "platform/BoxCollider.h"
#include "platform/Engine.h"
#include "platform/Tweens.h"

namespace forgebound {

void GrenadeFlight::fields(fb::Fields& f) {
    f("flightSeconds", flightSeconds)("arcHeight", arcHeight);
    if (f.reading() && flightSeconds <= 0) f.addError(f.path() + ".flightSeconds", "must be above 0");
}

void GrenadeFlight::onEnable() {
    mergeGameController* g = engine().singleton<mergeGameController>();
    fb::Object* monster = g ? g->object(g->currMonster) : nullptr;
    if (!monster) return;
    fb::Object& self = object();
    fb::Vec3 target = monster->worldPosition();
    target.y += 0.5f;
    // Keeping the grenade's own z leaves its depth unchanged during the flight.
    target.z = self.worldPosition().z;
    // A tween still running on this object would pull against the new jump.
    engine().tweens().kill(self);
    fb::ObjectRef ref = self.ref();
    fb::Engine& e = engine();
    // The object is looked up again by its reference, since it may be gone when the flight ends.
    engine().tweens().jump(self, target, arcHeight, 1, flightSeconds).onComplete([&e, ref] {
        fb::Object* o = e.get(ref);
        if (auto* box = o ? o->getComponent<fb::BoxCollider>() : nullptr) box->setEnabled(true);
    });
}

} // namespace forgebound

#include "platform/RigProjectile.h"

#include "platform/Body.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/Pool.h"

namespace fb {

RigProjectile::RigProjectile() {
    setUpdates(true);
    method("despawnSelf", &RigProjectile::despawnSelf);
}

void RigProjectile::onEnable() { age_ = 0; }

void RigProjectile::launch(fb::Vec2 velocity) {
    if (auto* body = object().getComponent<fb::Body>()) body->setVelocity(velocity);
}

void RigProjectile::update() {
    age_ += engine().time().deltaTime;
    if (age_ >= lifetime) despawnSelf();
}

void RigProjectile::onTriggerEnter(fb::Collider& other) {
    // Leaves after the contact has been told to both sides, so the monster still sees it.
    if (other.object().compareTag("Monster")) invoke("despawnSelf", 0);
}

void RigProjectile::despawnSelf() {
    cancelInvoke("despawnSelf");
    engine().pool().despawn(object());
}

} // namespace fb

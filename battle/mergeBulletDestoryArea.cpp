/*
 * Despawns a "PetBullet" that enters this trigger, after checking that it is still spawned,
 * because the monster's own hit despawns such bullets too.
 */
#include "battle/mergeBulletDestoryArea.h"

#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Pool.h"

namespace forgebound {

void mergeBulletDestoryArea::onTriggerEnter(fb::Collider& other) {
    fb::Object& o = other.object();
    if (o.compareTag("PetBullet") && engine().pool().isSpawned(o)) engine().pool().despawn(o);
}

} // namespace forgebound

#include "battle/PooledLifetime.h"

#include "platform/Engine.h"
#include "platform/Pool.h"

namespace forgebound {

PooledLifetime::PooledLifetime() { method("expire", &PooledLifetime::expire); }

void PooledLifetime::fields(fb::Fields& f) {
    f("lifetime", lifetime);
    if (f.reading() && lifetime <= 0) f.addError(f.path() + ".lifetime", "must be above 0");
}

void PooledLifetime::onEnable() {
    cancelInvoke("expire");
    invoke("expire", lifetime);
}

void PooledLifetime::onDisable() { cancelInvoke("expire"); }

void PooledLifetime::expire() {
    // A template in the scene is never spawned; only spawned copies go back to the pool.
    if (engine().pool().isSpawned(object())) engine().pool().despawn(object());
}

} // namespace forgebound

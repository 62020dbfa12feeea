#include "battle/stgPooledLifetime.h"

#include "platform/Engine.h"
#include "platform/Pool.h"

namespace forgebound {

stgPooledLifetime::stgPooledLifetime() { method("expire", &stgPooledLifetime::expire); }

void stgPooledLifetime::fields(fb::Fields& f) {
    f("lifetime", lifetime);
    if (f.reading() && lifetime <= 0) f.addError(f.path() + ".lifetime", "must be above 0");
}

void stgPooledLifetime::onEnable() {
    cancelInvoke("expire");
    invoke("expire", lifetime);
}

void stgPooledLifetime::onDisable() { cancelInvoke("expire"); }

void stgPooledLifetime::expire() {
    // A template in the scene is never spawned; only spawned copies go back to the pool.
    if (engine().pool().isSpawned(object())) engine().pool().despawn(object());
}

} // namespace forgebound

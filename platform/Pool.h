// Reusable objects. spawn() takes a despawned clone of the template if there is one, else
// instantiates a new one; despawn() deactivates the object and keeps it for the next spawn of its
// template. Spawned objects get onEnable at every spawn and onDisable at every despawn through the
// normal lifecycle, with their position already set. Game components call it through
// engine.pool() for coins, bullets, hit texts and effects. Pooled objects live in the scene tree,
// so a scene change that destroys them simply takes them out of the pool.
#pragma once

#include "platform/Handles.h"
#include "platform/Math.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace fb {

class Engine;
class Object;

class Pool {
public:
    explicit Pool(Engine& engine) : engine_(engine) {}

    // An active clone of the template at a world position and rotation, under `parent` (nullptr:
    // a scene root).
    Object& spawn(const Object& templateObject, Vec3 position, float rotationDegrees, Object* parent = nullptr);
    // Deactivates a spawned object and keeps it; an object the pool never spawned is destroyed
    // instead. Despawning an object already despawned does nothing.
    void despawn(Object& object);
    bool isSpawned(const Object& object) const;

    // Live pooled objects that are out in the scene, and those waiting for a spawn.
    size_t spawnedCount() const;
    size_t despawnedCount() const;

private:
    struct Member {
        ObjectRef object;
        ObjectRef templateRef;
        bool spawned = false;
    };
    static uint64_t key(ObjectRef ref) { return (uint64_t(ref.index) << 32) | ref.generation; }
    Object* takeFree(ObjectRef templateRef);
    void forgetDead();

    Engine& engine_;
    std::unordered_map<uint64_t, Member> members_;              // by the pooled object
    std::unordered_map<uint64_t, std::vector<ObjectRef>> free_; // despawned clones by template
    size_t pruneAt_ = 64;
};

} // namespace fb

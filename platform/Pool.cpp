#include "platform/Pool.h"

#include "platform/Engine.h"

#include <algorithm>

namespace fb {

Object* Pool::takeFree(ObjectRef templateRef) {
    auto it = free_.find(key(templateRef));
    if (it == free_.end()) return nullptr;
    std::vector<ObjectRef>& stack = it->second;
    while (!stack.empty()) {
        ObjectRef ref = stack.back();
        stack.pop_back();
        if (Object* object = engine_.get(ref)) return object;
        members_.erase(key(ref)); // destroyed with its scene
    }
    return nullptr;
}

Object& Pool::spawn(const Object& templateObject, Vec3 position, float rotationDegrees, Object* parent) {
    ObjectRef templateRef = templateObject.ref();
    Object* object = takeFree(templateRef);
    if (!object) {
        // Cloned under its template's parent would wake it there; clone it inactive instead, so
        // its first onEnable, like every later one, sees the spawn position.
        Object& holder = engine_.createObject("pool");
        holder.setActive(false);
        object = &engine_.instantiate(templateObject, &holder);
        object->setActive(false);
        object->setParent(nullptr, false);
        engine_.destroyImmediate(holder);
        if (members_.size() >= pruneAt_) forgetDead();
        members_[key(object->ref())] = Member{object->ref(), templateRef, false};
    }
    object->setParent(parent, false);
    object->setWorldPosition(position);
    object->setLocalRotation(rotationDegrees - (parent ? parent->worldRotation() : 0.f));
    members_[key(object->ref())].spawned = true;
    object->setActive(true);
    return *object;
}

void Pool::despawn(Object& object) {
    auto it = members_.find(key(object.ref()));
    if (it == members_.end()) {
        engine_.destroy(object);
        return;
    }
    if (!it->second.spawned) return;
    // Marked first: an onDisable that despawns the object again finds it despawned.
    it->second.spawned = false;
    free_[key(it->second.templateRef)].push_back(object.ref());
    object.setActive(false);
}

bool Pool::isSpawned(const Object& object) const {
    auto it = members_.find(key(object.ref()));
    return it != members_.end() && it->second.spawned && !object.isDestroyed();
}

size_t Pool::spawnedCount() const {
    return static_cast<size_t>(std::count_if(members_.begin(), members_.end(), [&](const auto& m) {
        return m.second.spawned && engine_.get(m.second.object);
    }));
}

size_t Pool::despawnedCount() const {
    return static_cast<size_t>(std::count_if(members_.begin(), members_.end(), [&](const auto& m) {
        return !m.second.spawned && engine_.get(m.second.object);
    }));
}

void Pool::forgetDead() {
    // Objects destroyed with their scene stay listed until here; keep the lists from growing.
    std::erase_if(members_, [&](const auto& m) { return !engine_.get(m.second.object); });
    for (auto& [templateKey, stack] : free_) std::erase_if(stack, [&](ObjectRef ref) { return !engine_.get(ref); });
    std::erase_if(free_, [](const auto& f) { return f.second.empty(); });
    pruneAt_ = std::max<size_t>(64, members_.size() * 2);
}

} // namespace fb

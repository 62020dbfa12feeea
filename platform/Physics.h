// 2D box triggers and simple bodies. The engine calls step() once per frame after the tweens:
// bodies move by their velocity, then every pair of active colliders of different objects (at
// least one a trigger) that started or stopped overlapping tells every active component of both
// objects through onTriggerEnter / onTriggerExit, each side receiving the other's collider.
// Colliders and bodies sign in and out themselves when they are enabled and disabled; a collider
// that goes away while touching ends its contacts at once, while it still exists.
#pragma once

#include "platform/Math.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace fb {

class Engine;
class Object;
class Collider;
class Body;

class Physics {
public:
    explicit Physics(Engine& engine) : engine_(engine) {}
    void step(float dt);

    // Called by Collider and Body when they are enabled and disabled; not for game code.
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void addBody(Body& body);
    void removeBody(Body& body);

    // Whether the two colliders are touching as of the last step.
    bool isTouching(const Collider& a, const Collider& b) const;
    size_t contactCount() const { return contacts_.size(); }
    size_t colliderCount() const { return colliders_.size(); }

private:
    struct Contact {
        uint64_t a = 0, b = 0; // collider ids, a < b
        friend auto operator<=>(const Contact&, const Contact&) = default;
    };
    static Contact contactOf(uint64_t x, uint64_t y) { return x < y ? Contact{x, y} : Contact{y, x}; }
    Collider* collider(uint64_t id) const;
    bool hasContact(Contact c) const;
    void deliver(Contact c, bool enter);
    void notify(const Object& object, uint64_t otherId, Contact c, bool enter);

    Engine& engine_;
    std::vector<uint64_t> colliders_; // active and enabled, in the order they were enabled
    std::vector<uint64_t> bodies_;
    std::vector<Contact> contacts_; // sorted
    struct Shape {
        uint64_t id;
        const Object* object;
        Rect bounds;
        bool trigger;
    };
    // Scratch of step(), kept to reuse their memory.
    std::vector<Shape> shapes_;
    std::vector<Contact> now_, entered_, exited_;
};

} // namespace fb

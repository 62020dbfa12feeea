// A bullet of a rig's firearm: flies with its Body's velocity and goes back to the pool when it
// touches an object tagged "Monster" (which scores the hit itself) or after its lifetime.
// RigFirearm launches it.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace fb {

class RigProjectile : public fb::ComponentOf<RigProjectile> {
public:
    static constexpr const char* kTypeName = "RigProjectile";

    RigProjectile();
    void fields(fb::Fields& f) override { f("lifetime", lifetime); }
    void onEnable() override;
    void update() override;
    void onTriggerEnter(fb::Collider& other) override;

    // Sets the velocity in world units per second.
    void launch(fb::Vec2 velocity);
    // Returns the bullet to the pool.
    void despawnSelf();

private:
    float lifetime = 1.5f; // seconds
    float age_ = 0;
};

} // namespace fb

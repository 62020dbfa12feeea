// A simple 2D body: while simulated, the physics step moves its object's world position by its
// velocity. Moving things that should meet triggers (walking monsters, bullets, fallen limbs)
// carry one.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace fb {

class Body : public ComponentOf<Body> {
public:
    static constexpr const char* kTypeName = "Body";

    void fields(Fields& f) override { f("velocity", velocity_)("simulated", simulated_); }
    void onEnable() override;
    void onDisable() override;

    // World units per second.
    Vec2 velocity() const { return velocity_; }
    void setVelocity(Vec2 velocity) { velocity_ = velocity; }
    // A body that is not simulated stays where it is.
    bool simulated() const { return simulated_; }
    void setSimulated(bool simulated) { simulated_ = simulated; }
    // Moves the object by velocity × dt; called by the physics step.
    void advance(float dt);

private:
    Vec2 velocity_;
    bool simulated_ = true;
};

} // namespace fb

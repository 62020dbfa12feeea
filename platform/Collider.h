// Base of the 2D colliders. While active and enabled a collider takes part in the physics step,
// which tells the components of both objects when two colliders of different objects start or
// stop overlapping (at least one of the two being a trigger). Concrete shapes derive from it.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace fb {

class Collider : public Component {
public:
    // The axis-aligned bounds in world units (y up); rotation is ignored.
    virtual Rect worldBounds() const = 0;
    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool trigger) { isTrigger_ = trigger; }

    void onEnable() override;
    void onDisable() override;

protected:
    bool isTrigger_ = false;
};

} // namespace fb

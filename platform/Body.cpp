/*
 * Registers with physics while enabled and adds velocity times dt to the object's position.
 */
#include "platform/Body.h"

#include "platform/Engine.h"
#include "platform/Physics.h"

namespace fb {

void Body::onEnable() { engine().physics().addBody(*this); }
void Body::onDisable() { engine().physics().removeBody(*this); }

void Body::advance(float dt) {
    if (!simulated_ || (velocity_.x == 0 && velocity_.y == 0)) return;
    Vec3 p = object().worldPosition();
    // Velocity (2, 0) over dt 0.5 adds 1 to x; z is kept.
    object().setWorldPosition({p.x + velocity_.x * dt, p.y + velocity_.y * dt, p.z});
}

} // namespace fb

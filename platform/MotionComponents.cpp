/*
 * Adds the tween, box collider, body and animator component types to the given registry and keeps
 * no state of its own.
 */
#include "platform/Animator.h"
#include "platform/Body.h"
#include "platform/BoxCollider.h"
#include "platform/ComponentRegistry.h"
#include "platform/StandardComponents.h"
#include "platform/TweenAnimation.h"

namespace fb {

void registerMotionComponents(ComponentRegistry& registry) {
    registry.add<TweenAnimation>();
    registry.add<BoxCollider>();
    registry.add<Body>();
    registry.add<Animator>();
}

} // namespace fb

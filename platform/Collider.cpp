#include "platform/Collider.h"

#include "platform/Engine.h"
#include "platform/Physics.h"

namespace fb {

void Collider::onEnable() { engine().physics().addCollider(*this); }

// Ends the collider's contacts while it still exists, so nobody hears of it after it is freed.
void Collider::onDisable() { engine().physics().removeCollider(*this); }

} // namespace fb

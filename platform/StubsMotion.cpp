// Temporary bodies until the tweens and physics land.
#include "platform/Physics.h"
#include "platform/Tweens.h"

namespace fb {
void Tweens::update(float, float) {}
void Physics::step(float) {}
} // namespace fb

/*
 * Moves its object a share of the way to the target each frame, by way of a clamped targetPos that
 * the parallax layers read too.
 */
#include "battle/CameraSmoothFollow.h"

#include "platform/Engine.h"

#include <algorithm>
#include <cmath>

namespace forgebound {

void CameraSmoothFollow::fields(fb::Fields& f) {
    f("target", target)("MaxLeftPos", MaxLeftPos)("MaxRightPos", MaxRightPos)("targetPos", targetPos)("delta", delta)(
        "offset", offset);
}

void CameraSmoothFollow::update() {
    fb::Object* t = engine().get(target);
    if (!t) return;
    fb::Vec3 p = object().worldPosition();
    fb::Vec3 to = t->worldPosition();
    fb::Vec3 d{to.x - p.x, to.y - p.y, 0};
    float length = std::sqrt(d.x * d.x + d.y * d.y);
    // Speed grows with distance: 2 units away gives 10 units per second, so 0.2 units in a 0.02 s
    // frame, of which 0.3 is applied below.
    delta = length * 5;
    fb::Vec3 unit = length > 0 ? d * (1 / length) : fb::Vec3{};
    targetPos = p + unit * (delta * engine().time().deltaTime);
    // The edges are sorted first because std::clamp needs low <= high.
    targetPos.x = std::clamp(targetPos.x, std::min(MaxLeftPos, MaxRightPos), std::max(MaxLeftPos, MaxRightPos));
    object().setWorldPosition(p + (targetPos + offset - p) * 0.3f);
}

} // namespace forgebound

#include "platform/BoxCollider.h"

#include "platform/Object.h"

#include <cmath>

namespace fb {

Rect BoxCollider::worldBounds() const {
    Vec3 position = object().worldPosition();
    Vec3 scale = object().worldScale();
    // A mirrored object (negative scale) keeps its box, only the offset flips.
    Vec2 centre{position.x + offset_.x * scale.x, position.y + offset_.y * scale.y};
    Vec2 extent{size_.x * std::abs(scale.x), size_.y * std::abs(scale.y)};
    return {centre.x - extent.x / 2, centre.y - extent.y / 2, extent.x, extent.y};
}

} // namespace fb

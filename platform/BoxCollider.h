// A 2D box collider: a rectangle of `size` centred `offset` from the object's position, both
// scaled by the object's world scale. The hero's and the monsters' body triggers, bullets and
// trigger areas are boxes.
#pragma once

#include "platform/Collider.h"

namespace fb {

class BoxCollider : public ComponentOf<BoxCollider, Collider> {
public:
    static constexpr const char* kTypeName = "BoxCollider";

    void fields(Fields& f) override { f("size", size_)("offset", offset_)("isTrigger", isTrigger_); }
    Rect worldBounds() const override;

    Vec2 size() const { return size_; }
    void setSize(Vec2 size) { size_ = size; }
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 offset) { offset_ = offset; }

private:
    Vec2 size_{1, 1};
    Vec2 offset_;
};

} // namespace fb

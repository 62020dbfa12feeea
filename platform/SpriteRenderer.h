// A sprite in the battle world, centred on its object, sized in world units and scaled by the
// object's world scale. Drawn through the main camera by the draw list builder, lower
// sortingOrder first.
#pragma once

#include "platform/Component.h"
#include "platform/Graphic.h"

#include <string>

namespace fb {

class SpriteRenderer final : public ComponentOf<SpriteRenderer>, public Graphic {
public:
    static constexpr const char* kTypeName = "SpriteRenderer";
    void fields(Fields& f) override;

    // Sprite name; empty draws a plain coloured rectangle.
    const std::string& sprite() const { return sprite_; }
    void setSprite(std::string sprite) { sprite_ = std::move(sprite); }
    Color color() const override { return color_; }
    void setColor(Color color) override { color_ = color; }
    Vec2 size() const { return size_; }
    void setSize(Vec2 size) { size_ = size; }
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }
    bool flipX() const { return flipX_; }
    void setFlipX(bool flip) { flipX_ = flip; }

private:
    std::string sprite_;
    Color color_;
    Vec2 size_{1, 1};
    int sortingOrder_ = 0;
    bool flipX_ = false;
};

} // namespace fb

// Text in the battle world (hit numbers, damage), centred on its object, its size in world units.
// Drawn through the main camera by the draw list builder; faded by tweens through Graphic. An
// outline colour with some opacity draws the text ringed in it, so it reads on any ground.
#pragma once

#include "platform/Component.h"
#include "platform/Graphic.h"

#include <string>

namespace fb {

class WorldText final : public ComponentOf<WorldText>, public Graphic {
public:
    static constexpr const char* kTypeName = "WorldText";
    void fields(Fields& f) override;

    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    // Line height in world units.
    float fontSize() const { return fontSize_; }
    void setFontSize(float size) { fontSize_ = size; }
    Color color() const override { return color_; }
    void setColor(Color color) override { color_ = color; }
    // Colour of the ring around the letters; transparent (the default) draws none. It fades
    // with the text.
    Color outline() const { return outline_; }
    void setOutline(Color outline) { outline_ = outline; }
    bool bold() const { return bold_; }
    void setBold(bool bold) { bold_ = bold; }
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }

private:
    std::string text_;
    float fontSize_ = 0.5f;
    Color color_;
    Color outline_{0, 0, 0, 0};
    bool bold_ = false;
    int sortingOrder_ = 0;
};

} // namespace fb

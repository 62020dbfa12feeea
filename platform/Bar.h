// A bar (life, boss time, progress) that takes a value in percent and a fill colour and shows
// them through an Image child's fill amount and colour. Game code calls setValue and
// setFillColor.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace fb {

class Image;

class Bar final : public ComponentOf<Bar> {
public:
    static constexpr const char* kTypeName = "Bar";
    void fields(Fields& f) override;
    // Without a fill set in the scene: the Image of the child "Fill", else the first Image
    // below the bar's object; then shows the value.
    void awake() override;

    // Percent, clamped to 0..100.
    float value() const { return value_; }
    void setValue(float percent);
    Color fillColor() const;
    void setFillColor(Color color);
    Image* fill() const;

private:
    ComponentRef<Image> fill_;
    float value_ = 100;
};

} // namespace fb

// A rectangle of a UI widget filled with a colour or a sprite, optionally shown in part (bars,
// cool-down dials). Catches pointer rays by default, so it is also what buttons and cells are hit
// through. Drawn by the draw list builder; game code sets its sprite, colour and fill.
#pragma once

#include "platform/Component.h"
#include "platform/DrawList.h"
#include "platform/UiGraphic.h"

#include <string>

namespace fb {

class Image final : public ComponentOf<Image>, public UiGraphic {
public:
    static constexpr const char* kTypeName = "Image";
    void fields(Fields& f) override;

    // Sprite name; empty draws a plain coloured rectangle.
    const std::string& sprite() const { return sprite_; }
    void setSprite(std::string sprite) { sprite_ = std::move(sprite); }
    Color color() const override { return color_; }
    void setColor(Color color) override { color_ = color; }
    FillMethod fillMethod() const { return fillMethod_; }
    void setFillMethod(FillMethod method) { fillMethod_ = method; }
    // Shown part, clamped to 0..1.
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);
    // Where the fill starts: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial360
    // 0 bottom, 1 right, 2 top, 3 left (clockwise).
    int fillOrigin() const { return fillOrigin_; }
    void setFillOrigin(int origin) { fillOrigin_ = origin; }
    bool preserveAspect() const { return preserveAspect_; }
    void setPreserveAspect(bool keep) { preserveAspect_ = keep; }
    bool raycastTarget() const override { return raycastTarget_; }
    void setRaycastTarget(bool target) override { raycastTarget_ = target; }

private:
    std::string sprite_;
    Color color_;
    FillMethod fillMethod_ = FillMethod::None;
    float fillAmount_ = 1;
    int fillOrigin_ = 0;
    bool raycastTarget_ = true;
    bool preserveAspect_ = false;
};

} // namespace fb

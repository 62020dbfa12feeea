#include "backends/sdl/Letterbox.h"

#include "platform/DrawList.h"

#include <algorithm>

namespace fb {

Letterbox::Letterbox(int width, int height) {
    // An empty output (a minimised window) keeps a tiny positive scale so that mapping back
    // never divides by zero.
    float w = static_cast<float>(std::max(width, 1)), h = static_cast<float>(std::max(height, 1));
    scale_ = std::min(w / kCanvasWidth, h / kCanvasHeight);
    offset_ = {(w - kCanvasWidth * scale_) * 0.5f, (h - kCanvasHeight * scale_) * 0.5f};
}

Rect Letterbox::viewport() const { return toOutput(Rect{0, 0, kCanvasWidth, kCanvasHeight}); }

Rect Letterbox::toOutput(const Rect& r) const {
    return {r.x * scale_ + offset_.x, r.y * scale_ + offset_.y, r.w * scale_, r.h * scale_};
}

Vec2 Letterbox::toOutput(Vec2 p) const { return {p.x * scale_ + offset_.x, p.y * scale_ + offset_.y}; }

Vec2 Letterbox::toCanvas(Vec2 p) const { return {(p.x - offset_.x) / scale_, (p.y - offset_.y) / scale_}; }

} // namespace fb

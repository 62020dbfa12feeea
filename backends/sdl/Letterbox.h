// Where the 720 x 1280 canvas sits in a window of any size: scaled uniformly to fit and centred,
// with bars on the two sides that are too long. The renderer maps canvas rectangles to window
// pixels through it, and the input maps mouse and touch positions back to canvas pixels.
#pragma once

#include "platform/Math.h"

namespace fb {

class Letterbox {
public:
    Letterbox() = default;
    // Fits the canvas into an output of `width` x `height` pixels.
    Letterbox(int width, int height);

    float scale() const { return scale_; }
    // Top-left corner of the canvas in output pixels.
    Vec2 offset() const { return offset_; }
    // The canvas area in output pixels (the rest is bars).
    Rect viewport() const;
    Rect toOutput(const Rect& canvasRect) const;
    Vec2 toOutput(Vec2 canvasPoint) const;
    // Output pixels to canvas pixels; points on the bars land outside 0..720 x 0..1280.
    Vec2 toCanvas(Vec2 outputPoint) const;

private:
    float scale_ = 1;
    Vec2 offset_;
};

} // namespace fb

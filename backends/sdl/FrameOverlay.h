// The frame-time overlay of the SDL front end, switched on and off with F3: frame time, the cost
// of the engine's update and of drawing, the draw calls and the textures created per frame, the
// frames presented a second and the CPU of the whole process (every thread, the renderer's
// included), the number of objects and of textures, averaged over a quarter of a second so the
// numbers can be read. The front end records each frame's costs and draws the overlay's commands over the frame.
#pragma once

#include "platform/DrawList.h"

#include <cstddef>
#include <vector>

namespace fb {

class FrameOverlay {
public:
    void toggle() { visible_ = !visible_; }
    bool visible() const { return visible_; }
    // One frame's wall-clock seconds (the whole frame, the engine's step, building and drawing),
    // its draw calls, the number of textures the renderer has created so far, and whether it was
    // presented (a frame equal to the last is not).
    void record(double frameSeconds, double updateSeconds, double drawSeconds, int drawCalls, size_t texturesCreated,
                bool presented);
    // The overlay's draw commands (canvas pixels, top left) with the current averages.
    const std::vector<DrawCommand>& commands(size_t objectCount);

private:
    bool visible_ = false;
    double sumFrame_ = 0, sumUpdate_ = 0, sumDraw_ = 0, sumDrawCalls_ = 0;
    int frames_ = 0, presented_ = 0;
    double cpuAtStart_ = -1;                    // process CPU seconds when the averages began
    size_t textures_ = 0, texturesAtStart_ = 0; // created in all, and when the averages began
    double shownFrame_ = 0, shownUpdate_ = 0, shownDraw_ = 0, shownDrawCalls_ = 0, shownNewTextures_ = 0;
    double shownPresented_ = 0, shownCpu_ = 0;
    std::vector<DrawCommand> commands_;
};

} // namespace fb

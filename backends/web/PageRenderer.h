// What the web front end needs of the renderer that draws the page's canvas, WebGL
// (WebGlRenderer) or the 2D canvas where WebGL is missing (CanvasRenderer): each sizes the canvas
// to its element at the device's pixel ratio when it renders, and tells where the layout went.
#pragma once

#include "backends/sdl/Letterbox.h"
#include "platform/DrawList.h"

#include <cstddef>

namespace fb {

class PageRenderer : public Renderer {
public:
    // Placement of the layout in the canvas's device pixels, as of the last render.
    virtual const Letterbox& letterbox() const = 0;
    // "webgl" or "canvas", for the page's summary.
    virtual const char* name() const = 0;
    // The sprites of the mapping the page has made.
    virtual size_t spriteCount() const = 0;
};

} // namespace fb

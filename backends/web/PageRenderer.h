// What the web front end needs of the renderer that draws the page's canvas, WebGL
// (WebGlRenderer) or the 2D canvas where WebGL is missing (CanvasRenderer): each sizes the canvas
// to its element at the device's pixel ratio when it draws, and tells where the layout went. A
// frame whose list is the one the canvas shows is not drawn at all: the canvas keeps its picture,
// and the browser neither runs the drawing calls nor composites a new canvas.
#pragma once

#include "backends/sdl/Letterbox.h"
#include "platform/DrawList.h"

#include <cstddef>

namespace fb {

class PageRenderer : public Renderer {
public:
    // Draws the list unless the canvas already shows it (the same list drawn last, on a canvas
    // that kept its picture: the same size, no lost context). Returns whether it drew.
    bool show(DrawList list);
    // Draws the list whatever the canvas shows.
    void render(const DrawList& list) override;
    // Placement of the layout in the canvas's device pixels, as of the last drawing.
    const Letterbox& letterbox() const { return letterbox_; }
    // "webgl" or "canvas", for the page's summary.
    virtual const char* name() const = 0;
    // The sprites of the mapping the page has made.
    virtual size_t spriteCount() const = 0;

protected:
    // Draws the list on the canvas, sized to `width` x `height` device pixels, with letterbox()
    // set for it; false when nothing could be drawn (a lost WebGL context).
    virtual bool draw(const DrawList& list, int width, int height) = 0;

private:
    Letterbox letterbox_;
    DrawList shown_;
    bool showing_ = false; // the canvas shows shown_
};

} // namespace fb

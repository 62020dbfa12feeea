/*
 * Decides whether a frame needs drawing, and sets letterbox_ before each draw(), which relies on
 * it.
 */
#include "backends/web/PageRenderer.h"

#include "backends/web/WebGlue.h"

namespace fb {

bool PageRenderer::show(DrawList list) {
    int size[2] = {0, 0};
    int canvas = fb_js_canvas_fit(size);
    if (canvas == 0) return false;
    if (showing_ && canvas == 1 && list == shown_) return false;
    letterbox_ = Letterbox(size[0], size[1]);
    showing_ = draw(list, size[0], size[1]);
    if (showing_) shown_ = std::move(list);
    return showing_;
}

void PageRenderer::render(const DrawList& list) {
    int size[2] = {0, 0};
    if (fb_js_canvas_fit(size) == 0) return;
    letterbox_ = Letterbox(size[0], size[1]);
    // This list is not stored in shown_, so the next show() has to draw.
    showing_ = false;
    draw(list, size[0], size[1]);
}

} // namespace fb

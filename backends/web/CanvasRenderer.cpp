/*
 * Turns each command of a draw list into one call on the page's 2D canvas. Commands go out in list
 * order between begin and end, so later ones paint over earlier ones and clips apply to what lies
 * between their push and pop.
 */
#include "backends/web/CanvasRenderer.h"

#include "backends/web/WebGlue.h"
#include "platform/Error.h"

namespace fb {

namespace {

// The numbers are the page script's codes for the fill; any other method becomes 0.
int fillCode(FillMethod fill) {
    switch (fill) {
    case FillMethod::Horizontal: return 1;
    case FillMethod::Vertical: return 2;
    case FillMethod::Radial360: return 3;
    default: return 0;
    }
}

// The context first: the sprites' pictures are of no use on a page without a canvas.
const std::filesystem::path& openCanvas(const std::filesystem::path& dataDir) {
    if (!fb_js_canvas_open()) throw Error("the page has no canvas element with the id \"canvas\" to draw on");
    return dataDir;
}

} // namespace

// openCanvas() runs inside the initializer of sprites_, so a page without a canvas throws before
// any sprite is loaded.
CanvasRenderer::CanvasRenderer(const std::filesystem::path& dataDir, std::function<void(const std::string&)> warn)
    : sprites_(openCanvas(dataDir)), warn_(std::move(warn)) {}

// Takes its placement from letterbox(), which the base class sets before calling, so the size
// arguments are not needed.
bool CanvasRenderer::draw(const DrawList& list, int, int) {
    const Letterbox& box = letterbox();
    fb_js_canvas_begin(box.scale(), box.offset().x, box.offset().y, kCanvasWidth, kCanvasHeight, list.clear.r,
                       list.clear.g, list.clear.b);
    for (const DrawCommand& c : list.commands) draw(c);
    fb_js_canvas_end();
    return true;
}

void CanvasRenderer::draw(const DrawCommand& c) {
    const Rect& r = c.rect;
    // Clips are handled before the alpha test: a push or pop skipped for a transparent colour
    // would leave the clips unbalanced.
    switch (c.kind) {
    case DrawCommand::Kind::PushClip: fb_js_canvas_clip(r.x, r.y, r.w, r.h); return;
    case DrawCommand::Kind::PopClip: fb_js_canvas_unclip(); return;
    default: break;
    }
    if (c.color.a <= 0) return;
    const Color& k = c.color;
    switch (c.kind) {
    case DrawCommand::Kind::Rect: fb_js_canvas_rect(r.x, r.y, r.w, r.h, c.rotation, k.r, k.g, k.b, k.a); return;
    case DrawCommand::Kind::Text: {
        int align = c.align == TextAlign::Left ? 0 : c.align == TextAlign::Center ? 1 : 2;
        if (!c.text.empty())
            fb_js_canvas_text(c.text.c_str(), r.x, r.y, r.w, r.h, c.rotation, c.fontSize, align, c.bold, k.r, k.g, k.b,
                              k.a);
        return;
    }
    default: break;
    }
    int id = sprites_.find(c.sprite);
    if (id < 0) {
        // insert() reports whether the name is new, so a sprite missing in every frame is warned
        // about once. The box keeps the command's alpha.
        if (warned_.insert(c.sprite).second && warn_)
            warn_("sprite \"" + c.sprite + "\" is not in data/art/sprites.json; drawn as a magenta box");
        fb_js_canvas_rect(r.x, r.y, r.w, r.h, c.rotation, 1, 0, 1, k.a);
        return;
    }
    fb_js_canvas_sprite(id, r.x, r.y, r.w, r.h, c.rotation, k.r, k.g, k.b, k.a, c.flipX, fillCode(c.fill), c.fillAmount,
                        c.fillOrigin, c.preserveAspect);
}

} // namespace fb

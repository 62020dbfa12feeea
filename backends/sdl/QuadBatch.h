// The textured quads of a frame, for the renderers that draw from the pages of one atlas: the
// desktop's SdlRenderer and the browser's WebGlRenderer. It turns each draw command into quads in
// output pixels (a fan for a radial fill, nine quads for a sliced panel, a tinted white square for
// a rectangle), cut by fill amounts, fitted to a kept aspect, turned, and with what later opaque
// quads hide left out (OpaqueCovers); it keeps the clip stack and collects the quads in runs of one
// atlas page under one clip, each run one draw call of the renderer's. It knows neither SDL nor the
// browser: the renderer names the pictures (its sprites, texts and white square) and draws the
// runs handed to it.
#pragma once

#include "backends/sdl/Letterbox.h"
#include "backends/sdl/OpaqueCovers.h"
#include "platform/DrawList.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace fb {

// A corner of a quad: output pixels, a place on its atlas page (0..1) and a tint (bytes, the
// layout of SDL_Color). 20 bytes; forgebound_webgl.js reads this layout.
struct QuadVertex {
    float x = 0, y = 0, u = 0, v = 0;
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

// A picture on an atlas page: its area in page pixels and the page's size.
struct AtlasPicture {
    int page = -1;
    int x = 0, y = 0, w = 0, h = 0;
    int pageWidth = 1, pageHeight = 1;
};

// A sprite of the renderer's mapping: its picture, its nine-slice border (0: it stretches as a
// whole) and whether every pixel of it is opaque.
struct AtlasSprite {
    AtlasPicture picture;
    int slice = 0;
    bool opaque = false;
};

// Whole output pixels.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    // The whole pixels that a clip rectangle (output pixels) lets through.
    static PixelRect within(const Rect& r);
    bool empty() const { return w <= 0 || h <= 0; }
    PixelRect intersect(const PixelRect& o) const;
    Rect toRect() const;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

class QuadBatch {
public:
    // Triangles of one atlas page under one clip: one draw call.
    struct Run {
        int page = 0;
        PixelRect clip;
        uint32_t firstIndex = 0, indexCount = 0;
    };
    // The sprite a command names, or nullopt when the mapping has no such name.
    using Sprites = std::function<std::optional<AtlasSprite>(const std::string& name)>;
    // Draws the runs collected (vertices(), indices(), runs()).
    using Submit = std::function<void(const QuadBatch&)>;

    // `white` is a white square of at least 3 x 3 pixels; `warn` receives one line per sprite name
    // drawn that the mapping does not have (drawn as a magenta box).
    QuadBatch(Sprites sprites, AtlasPicture white, Submit submit, std::function<void(const std::string&)> warn = {});

    // Takes the placement of the canvas in the output for the next commands.
    void setLetterbox(const Letterbox& letterbox) { letterbox_ = letterbox; }
    const Letterbox& letterbox() const { return letterbox_; }
    // Finds the commands of a list that paint their whole rectangle opaque, so that the ones before
    // them leave out what those hide; add() then takes indexes into this list.
    void findCovers(const std::vector<DrawCommand>& commands);
    // Starts drawing commands inside `area`: the clip is the canvas's viewport again.
    void beginPass(const PixelRect& area);
    // Sets the clip of quads added outside a command list (the bars beside the canvas).
    void setClip(const PixelRect& clip);
    // Whether the clip shows anything: under an empty one, add() draws nothing.
    bool showing() const { return !clipEmpty_; }
    // Adds the quads of command `index` (of the list given to findCovers); a text draws the
    // picture `text` of its letters, laid out at its output size (nullptr: nothing to draw).
    void add(const DrawCommand& c, size_t index, const AtlasPicture* text);
    // A quad of the picture's part `part` (picture pixels) at `dst` (output pixels), turned by
    // `rotation` degrees about `pivot`.
    void addQuad(const AtlasPicture& picture, const Rect& dst, const Rect& part, const Color& colour, float rotation,
                 Vec2 pivot, bool flipX);
    // Hands what was collected to the renderer's submit, then empties the batch.
    void flush();

    const std::vector<QuadVertex>& vertices() const { return vertices_; }
    const std::vector<uint16_t>& indices() const { return indices_; }
    const std::vector<Run>& runs() const { return runs_; }

    // While measuring nothing is collected: the quads grow the bounds instead (takeBounds).
    void setMeasuring(bool measuring) { measuring_ = measuring; }
    struct Bounds {
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        bool empty() const { return x1 <= x0 || y1 <= y0; }
    };
    // The bounds of the quads measured since the last call.
    Bounds takeBounds();
    // The whole pixels the clip of the current command lets through, and that clip within the
    // pass's area (what a run of it is cut to).
    const PixelRect& commandClip() const { return commandClip_; }
    const PixelRect& appliedClip() const { return appliedClip_; }

    // Counted since resetCounts: quads (a radial fill's fan counts as one), the output pixels
    // they cover within their clips, and the runs submitted (draw calls).
    int quads() const { return quads_; }
    double coveredPixels() const { return coveredPixels_; }
    int drawCalls() const { return drawCalls_; }
    void resetCounts();

private:
    bool paintsOpaque(const DrawCommand& c) const;
    void drawPicture(const AtlasPicture& picture, const DrawCommand& c, size_t index);
    void drawSliced(const AtlasSprite& sprite, const DrawCommand& c, size_t index);
    void drawRadial(const AtlasPicture& picture, const DrawCommand& c, const Rect& canvasRect);
    void drawText(const AtlasPicture& text, const DrawCommand& c);
    // Makes `page` the one of the next `vertexCount` vertices: a new run when the page or the clip
    // changed, a flush first when the vertices would outgrow 16-bit indices.
    void use(int page, size_t vertexCount);
    void count(const Rect& dst);
    void grow(float x, float y);
    void pushClip(const Rect& canvasRect);
    void popClip();
    void applyClip();

    Sprites sprites_;
    AtlasPicture white_;
    Submit submit_;
    std::function<void(const std::string&)> warn_;
    std::set<std::string> warned_;
    Letterbox letterbox_;
    OpaqueCovers covers_;
    std::vector<Rect> clips_; // output pixels, innermost last; the first is the canvas viewport
    PixelRect area_;          // what the pass draws
    PixelRect commandClip_, appliedClip_;
    bool clipEmpty_ = false;
    bool measuring_ = false;
    Bounds bounds_;
    std::vector<QuadVertex> vertices_;
    std::vector<uint16_t> indices_;
    std::vector<Run> runs_;
    int quads_ = 0;
    double coveredPixels_ = 0;
    int drawCalls_ = 0;
};

} // namespace fb

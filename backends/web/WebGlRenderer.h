// Draws an fb::DrawList with WebGL, as the desktop's SdlRenderer draws: the 720 x 1280 layout
// scaled at the device's pixel ratio and letterboxed into the canvas element; the sprites'
// pictures (WebSprites), the texts (WebTextCache) and a white square for rectangles share the
// pages of one atlas (WebAtlas), and every command becomes triangles of one batch, which goes to
// the page as one draw call when the page or the clip changes, or at the end of the frame; what
// later opaque quads hide is left out (OpaqueCovers, as the desktop does). So the
// browser's main thread spends a few calls a frame instead of one canvas call per command, and
// the GPU (or the browser's own rasterizer) does the pixels. The web front end uses it wherever
// the browser has WebGL, and calls render() once a frame.
#pragma once

#include "backends/sdl/OpaqueCovers.h"
#include "backends/web/PageRenderer.h"
#include "backends/web/WebAtlas.h"
#include "backends/web/WebSprites.h"
#include "backends/web/WebTextCache.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace fb {

class WebGlRenderer : public PageRenderer {
public:
    // Needs the WebGL context that fb_js_gl_open() opened. Sends the sprites of `dataDir` to the
    // page and places them in the atlas. Throws fb::Error naming a missing sprite or icon, or one
    // too large for the GPU's textures. `warn` receives one line per sprite name drawn that the
    // mapping does not have.
    WebGlRenderer(const std::filesystem::path& dataDir, std::function<void(const std::string&)> warn = {});

    void render(const DrawList& list) override;
    const Letterbox& letterbox() const override { return letterbox_; }
    const char* name() const override { return "webgl"; }
    size_t spriteCount() const override { return sprites_.size(); }
    // Draw calls of the last render.
    int drawCalls() const { return drawCalls_; }

private:
    struct Vertex {
        float x, y, u, v;
        uint8_t r, g, b, a;
    };
    struct Scissor {
        int x = 0, y = 0, w = 0, h = 0;
        bool operator==(const Scissor&) const = default;
    };

    // Finds the commands that paint their whole rectangle opaque, so that the ones before them
    // leave out what those hide: pixels nobody sees still cost a phone's GPU (and SwiftShader,
    // where the browser has no GPU) their fill.
    void findCovers(const std::vector<DrawCommand>& commands);
    bool paintsOpaque(const DrawCommand& c) const;
    void draw(const DrawCommand& c, size_t index);
    void drawPicture(const WebAtlas::Slot& picture, const DrawCommand& c, size_t index);
    void drawSliced(int sprite, const DrawCommand& c);
    void drawRadial(const WebAtlas::Slot& picture, const DrawCommand& c, const Rect& canvasRect);
    void drawText(const DrawCommand& c);
    // A quad of the picture's part `part` (picture pixels) at `dst` (output pixels), turned by
    // `rotation` degrees about `pivot`.
    void addQuad(const WebAtlas::Slot& picture, const Rect& dst, const Rect& part, const Color& colour, float rotation,
                 Vec2 pivot, bool flipX);
    // Makes `page` the one of the next `vertices` vertices, drawing what was collected first when
    // the page changes or the batch would outgrow 16-bit indices.
    void use(int page, size_t vertices);
    void flush();
    void pushClip(const Rect& canvasRect);
    void popClip();
    void applyClip();
    // The scissor of the batch being collected, as a rectangle.
    Rect scissorRect() const;

    WebSprites sprites_;
    WebAtlas atlas_;
    std::vector<WebAtlas::Slot> spriteSlots_; // by sprite number
    WebAtlas::Slot white_;
    WebTextCache texts_;
    Letterbox letterbox_;
    std::vector<Rect> clips_; // output pixels, innermost last
    OpaqueCovers covers_;     // of the commands being drawn
    Scissor scissor_;         // of the batch being collected
    bool clipEmpty_ = false;
    int page_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<uint16_t> indices_;
    int drawCalls_ = 0;
    std::set<std::string> warned_;
    std::function<void(const std::string&)> warn_;
};

} // namespace fb

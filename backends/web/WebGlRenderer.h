// Draws an fb::DrawList with WebGL, as the desktop's SdlRenderer draws and with the same quads
// (QuadBatch): the 720 x 1280 layout scaled at the device's pixel ratio and letterboxed into the
// canvas element; the sprites' pictures (WebSprites), the texts (WebTextCache) and a white square
// for rectangles share the pages of one atlas (WebAtlas), what later opaque quads hide is left
// out, and the frame's quads go to the page in one call, which uploads them once and draws one
// run per atlas page and clip. So the browser's main thread spends a few calls a frame instead of
// one canvas call per command, and the GPU (or the browser's own rasterizer) does the pixels. The
// web front end uses it wherever the browser has WebGL, and calls show() once a frame.
#pragma once

#include "backends/sdl/QuadBatch.h"
#include "backends/web/PageRenderer.h"
#include "backends/web/WebAtlas.h"
#include "backends/web/WebSprites.h"
#include "backends/web/WebTextCache.h"

#include <cstdint>
#include <filesystem>
#include <functional>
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
    WebGlRenderer(const WebGlRenderer&) = delete;
    WebGlRenderer& operator=(const WebGlRenderer&) = delete;

    const char* name() const override { return "webgl"; }
    size_t spriteCount() const override { return sprites_.size(); }

protected:
    bool draw(const DrawList& list, int width, int height) override;

private:
    // Where the sprites' pictures and the white square went in the atlas.
    struct Placed {
        std::vector<AtlasPicture> sprites; // by sprite number
        AtlasPicture white;
    };
    static Placed place(const WebSprites& sprites, WebAtlas& atlas);
    // Sends the batch's vertices, indices and runs to the page in one call.
    void drawRuns(const QuadBatch& batch);

    WebSprites sprites_;
    WebAtlas atlas_;
    Placed placed_;
    WebTextCache texts_;
    QuadBatch batch_;
    std::vector<int32_t> runs_; // the runs as the page reads them
};

} // namespace fb

// Draws an fb::DrawList on the page's 2D canvas, where the browser has no WebGL: the 720 x 1280
// layout scaled at the device's pixel ratio and letterboxed into the canvas element, rectangles,
// sprites (tinted, flipped, rotated, cut by fill amounts, nine-sliced), texts in the browser's
// fonts and nested clips, each command a call of the canvas. The web front end calls show()
// once a frame.
#pragma once

#include "backends/web/PageRenderer.h"
#include "backends/web/WebSprites.h"

#include <filesystem>
#include <functional>
#include <set>
#include <string>

namespace fb {

class CanvasRenderer : public PageRenderer {
public:
    // Opens the canvas's 2D context and sends the sprites of `dataDir` to the page. Throws
    // fb::Error naming a missing sprite or icon, or when the page has no canvas. `warn` receives
    // one line per sprite name drawn that the mapping does not have.
    CanvasRenderer(const std::filesystem::path& dataDir, std::function<void(const std::string&)> warn = {});

    const char* name() const override { return "canvas"; }
    size_t spriteCount() const override { return sprites_.size(); }

protected:
    bool draw(const DrawList& list, int width, int height) override;

private:
    void draw(const DrawCommand& c);

    WebSprites sprites_;
    std::set<std::string> warned_;
    std::function<void(const std::string&)> warn_;
};

} // namespace fb

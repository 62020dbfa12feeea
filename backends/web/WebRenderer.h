// Draws an fb::DrawList on the page's 2D canvas: the 720 x 1280 layout scaled at the device's
// pixel ratio and letterboxed into the canvas element, rectangles, sprites (tinted, flipped,
// rotated, cut by fill amounts, nine-sliced), texts in the browser's fonts and nested clips. The
// web front end calls render() once a frame, after sizing the canvas to its element.
#pragma once

#include "backends/sdl/Letterbox.h"
#include "backends/web/WebSprites.h"
#include "platform/DrawList.h"

#include <filesystem>
#include <functional>
#include <set>
#include <string>

namespace fb {

class WebRenderer : public Renderer {
public:
    // Sends the sprites of `dataDir` to the page. Throws fb::Error naming a missing sprite or
    // icon. `warn` receives one line per sprite name drawn that the mapping does not have.
    WebRenderer(const std::filesystem::path& dataDir, std::function<void(const std::string&)> warn = {});

    void render(const DrawList& list) override;
    // Placement of the layout in the canvas's device pixels, as of the last render.
    const Letterbox& letterbox() const { return letterbox_; }
    const WebSprites& sprites() const { return sprites_; }

private:
    void draw(const DrawCommand& c);

    WebSprites sprites_;
    Letterbox letterbox_;
    std::set<std::string> warned_;
    std::function<void(const std::string&)> warn_;
};

} // namespace fb

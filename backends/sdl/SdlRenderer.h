// Draws an fb::DrawList with an SDL_Renderer: the 720 x 1280 canvas scaled and letterboxed into
// the renderer's output (the window, or the target texture when one is set), rectangles, sprites (tinted, flipped, rotated, cut by horizontal,
// vertical or radial fill amounts, nine-sliced panels), texts and nested clip rectangles. The SDL
// front end calls render() once a frame and drawOver() for the frame-time overlay; tests and the
// benchmark call them on an offscreen window.
#pragma once

#include "backends/sdl/Letterbox.h"
#include "backends/sdl/SpriteLibrary.h"
#include "backends/sdl/TextCache.h"
#include "platform/DrawList.h"

#include <SDL.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace fb {

class SdlRenderer : public Renderer {
public:
    // Loads the sprites and fonts of `dataDir` for `renderer` (not owned). Throws fb::Error naming
    // a missing sprite, icon or font. `warn` receives one line per sprite name drawn that the
    // mapping does not have.
    SdlRenderer(SDL_Renderer* renderer, const std::filesystem::path& dataDir, std::function<void(const std::string&)> warn = {});
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Clears the output and draws the list; the caller presents.
    void render(const DrawList& list) override;
    // Draws more commands over the last render, without clearing.
    void drawOver(const std::vector<DrawCommand>& commands);

    // Placement of the canvas in the output, as of the last render.
    const Letterbox& letterbox() const { return letterbox_; }
    // Every texture this renderer has created: the sprites, one blank texture and the texts.
    size_t texturesCreated() const { return 1 + sprites_.size() + texts_.texturesCreated(); }
    const SpriteLibrary& sprites() const { return sprites_; }
    TextCache& texts() { return texts_; }

private:
    void draw(const DrawCommand& c);
    void drawQuad(SDL_Texture* texture, int texW, int texH, const DrawCommand& c);
    void drawSliced(const SpriteLibrary::Sprite& sprite, const DrawCommand& c);
    void drawRadial(SDL_Texture* texture, const DrawCommand& c, const Rect& canvasRect);
    void drawText(const DrawCommand& c);
    void pushClip(const Rect& canvasRect);
    void popClip();
    void applyClip();

    SDL_Renderer* renderer_;
    SpriteLibrary sprites_;
    TextCache texts_;
    SDL_Texture* blank_ = nullptr; // one white pixel: rectangles are tinted sprites of it
    Letterbox letterbox_;
    std::vector<Rect> clips_;        // in output pixels; the first is the canvas viewport
    std::set<std::string> warned_;
    std::function<void(const std::string&)> warn_;
};

} // namespace fb

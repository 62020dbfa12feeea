// Draws an fb::DrawList with an SDL_Renderer: the 720 x 1280 canvas scaled and letterboxed into
// the renderer's output (the window, or the target texture when one is set), rectangles, sprites
// (tinted, flipped, rotated, cut by horizontal, vertical or radial fill amounts, nine-sliced
// panels), texts and nested clip rectangles. Sprites, texts and a white square for rectangles
// share one texture atlas, and every command becomes triangles of one geometry batch, so a frame
// takes a draw call per clip change rather than one per command. The SDL front end calls
// render() once a frame and drawOver() for the frame-time overlay; tests and the benchmark call
// them on an offscreen window.
#pragma once

#include "backends/sdl/GeometryBatch.h"
#include "backends/sdl/Letterbox.h"
#include "backends/sdl/OpaqueCovers.h"
#include "backends/sdl/SpriteLibrary.h"
#include "backends/sdl/TextCache.h"
#include "backends/sdl/TextureAtlas.h"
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
    // mapping does not have. With a `spriteCache` file, the sprites' pictures are read from it
    // when it is current and written to it when they had to be drawn (SpriteLibrary).
    SdlRenderer(SDL_Renderer* renderer, const std::filesystem::path& dataDir,
                std::function<void(const std::string&)> warn = {}, const std::filesystem::path& spriteCache = {});
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Clears the output and draws the list; the caller presents.
    void render(const DrawList& list) override;
    // Draws more commands over the last render, without clearing.
    void drawOver(const std::vector<DrawCommand>& commands);

    // Placement of the canvas in the output, as of the last render.
    const Letterbox& letterbox() const { return letterbox_; }
    // Every texture this renderer has created: the pages of its atlas.
    size_t texturesCreated() const { return atlas_.pageCount(); }
    // Draw calls (SDL_RenderGeometry) of the last render and the drawOver calls after it; the
    // clear of the output comes on top.
    int drawCalls() const { return batch_.drawCalls(); }
    const SpriteLibrary& sprites() const { return sprites_; }
    TextCache& texts() { return texts_; }
    // The size of a text command's letters as this renderer sets them, in canvas pixels.
    Vec2 textSize(const DrawCommand& c);

private:
    void drawCommands(const std::vector<DrawCommand>& commands);
    // Finds the commands that paint their whole rectangle opaque, so the ones before them can
    // leave out what those hide.
    void findCovers(const std::vector<DrawCommand>& commands);
    bool paintsOpaque(const DrawCommand& c) const;
    // Whether later opaque quads hide all of `dst` (output pixels) that the clip shows.
    bool hidden(const Rect& dst, size_t index) const;
    void draw(const DrawCommand& c, const TextureAtlas::Slot* text, size_t index);
    void drawPicture(const TextureAtlas::Slot& picture, const DrawCommand& c, size_t index);
    void drawSliced(const SpriteLibrary::Sprite& sprite, const DrawCommand& c);
    void drawRadial(const TextureAtlas::Slot& picture, const DrawCommand& c, const Rect& canvasRect);
    void drawText(const TextureAtlas::Slot& text, const DrawCommand& c);
    // A quad of the picture's part `part` (picture pixels) at `dst` (output pixels), turned by
    // `rotation` degrees about `pivot`.
    void addQuad(const TextureAtlas::Slot& picture, const Rect& dst, const Rect& part, SDL_Color colour, float rotation,
                 Vec2 pivot, bool flipX);
    const TextureAtlas::Slot* textSlot(const DrawCommand& c);
    void pushClip(const Rect& canvasRect);
    void popClip();
    void applyClip();

    SDL_Renderer* renderer_;
    TextureAtlas atlas_;
    SpriteLibrary sprites_;
    TextCache texts_;
    TextureAtlas::Slot white_; // a white square: rectangles are tinted sprites of it
    GeometryBatch batch_;
    Letterbox letterbox_;
    std::vector<Rect> clips_; // in output pixels; the first is the canvas viewport
    SDL_Rect appliedClip_{};  // the scissor of the commands being drawn, while the clip is not empty
    bool clipApplied_ = false;
    bool clipEmpty_ = false;                           // nothing shows until the clip changes
    std::vector<const TextureAtlas::Slot*> textSlots_; // of the commands being drawn
    OpaqueCovers covers_;                              // of the commands being drawn
    std::set<std::string> warned_;
    std::function<void(const std::string&)> warn_;
};

} // namespace fb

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
    // Icons are drawn at `iconScale` times their mapped size (iconScaleFor).
    SdlRenderer(SDL_Renderer* renderer, const std::filesystem::path& dataDir,
                std::function<void(const std::string&)> warn = {}, const std::filesystem::path& spriteCache = {},
                float iconScale = 1);
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // The icons' scale for an output of `width` x `height` pixels: the largest of 1, 1/2, 1/4 and
    // 1/8 that is not above the canvas's scale in it. A 540 x 960 window (the canvas at 3/4) takes
    // icons of half their mapped size, which draws them from about as many pixels as they show
    // and keeps a quarter of their pixels in memory.
    static float iconScaleFor(int width, int height);
    float iconScale() const { return iconScale_; }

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
    // Quads (a radial fill's fan counts as one) of the last render and the drawOver calls after
    // it, and the part of the output they cover, in outputs (2: twice the output's pixels).
    int quads() const { return quads_; }
    double cover() const;
    // The atlas's textures, for the log and the floor program's copy of them.
    const TextureAtlas& atlas() const { return atlas_; }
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
    // Counts a quad drawn at `dst` (output pixels) within the clip.
    void count(const Rect& dst);
    void pushClip(const Rect& canvasRect);
    void popClip();
    void applyClip();

    SDL_Renderer* renderer_;
    float iconScale_;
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
    SDL_Point output_{};                               // the output's size in pixels, as of the last render
    int quads_ = 0;
    double coveredPixels_ = 0;
    std::set<std::string> warned_;
    std::function<void(const std::string&)> warn_;
};

} // namespace fb

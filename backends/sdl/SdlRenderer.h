// Draws an fb::DrawList with an SDL_Renderer: the 720 x 1280 canvas scaled and letterboxed into
// the renderer's output (the window, or the target texture when one is set), rectangles, sprites
// (tinted, flipped, rotated, cut by horizontal, vertical or radial fill amounts, nine-sliced
// panels), texts and nested clip rectangles. Sprites, texts and a white square for rectangles
// share one texture atlas, and every command becomes triangles of one geometry batch, so a frame
// takes a draw call per clip change rather than one per command. The SDL front end calls
// renderChanges() once a frame on the frame it keeps (KeptFrame), which draws again only the
// rectangles whose pixels change (FrameDamage), and drawOver() for the frame-time overlay; a
// screenshot, the tests and the benchmarks call render(), which draws everything.
#pragma once

#include "backends/sdl/FrameDamage.h"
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
    // Brings the output, which holds what the last renderChanges drew, up to `list`: draws again
    // only the rectangles where its pixels differ from that frame's, each from its clear colour
    // up. Returns false, drawing nothing, when no pixel changes. The first call, and the first
    // after forget() or a change of the output's size, draws everything.
    bool renderChanges(DrawList list);
    // The output no longer holds the last renderChanges's pixels (lost, or drawn over).
    void forget() { kept_ = {}; }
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
    // The same of the whole frame of the last render or renderChanges: what drawing it all
    // would draw, also when only its changes were drawn.
    int frameQuads() const { return frameQuads_; }
    double frameCover() const;
    // The atlas's textures, for the log and the floor program's copy of them.
    const TextureAtlas& atlas() const { return atlas_; }
    const SpriteLibrary& sprites() const { return sprites_; }
    TextCache& texts() { return texts_; }
    // The size of a text command's letters as this renderer sets them in an output of `scale`
    // pixels per canvas pixel (the letterbox's), in canvas pixels.
    Vec2 textSize(const DrawCommand& c, float scale);

private:
    // The size of the renderer's target, or of the window without one.
    SDL_Point outputSize() const;
    // Takes the output's size and placement of the canvas for a new frame.
    void beginFrame();
    // Clears the whole output, draws the bars beside the canvas and then the commands prepared.
    void drawWhole(const DrawList& list);
    // Places the commands' texts and finds their opaque covers, before anything is drawn.
    void prepare(const std::vector<DrawCommand>& commands);
    // Draws the prepared commands within `area` (output pixels): with a footprint for each
    // command, only those that paint inside it.
    void drawPass(const std::vector<DrawCommand>& commands, const SDL_Rect& area);
    // Finds the footprint of each prepared command, drawing nothing (FrameDamage).
    void measure(const std::vector<DrawCommand>& commands);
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
    const TextureAtlas::Slot* textSlot(const DrawCommand& c, float scale);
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
    SDL_Rect commandClip_{};  // the whole pixels the clip of the commands being drawn lets through
    SDL_Rect appliedClip_{};  // the scissor given to SDL: that clip within area_, while not empty
    bool clipApplied_ = false;
    bool clipEmpty_ = false; // nothing shows until the clip changes
    SDL_Rect area_{};        // what the pass draws, in output pixels
    // While measuring: nothing is drawn, the quads of each command grow its bounds instead.
    bool measuring_ = false;
    struct Bounds {
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    };
    Bounds measured_;
    void grow(const SDL_FPoint& p);
    std::vector<FrameDamage::Footprint> footprints_; // of the commands measured last
    std::vector<SDL_Rect> commandAreas_;             // by command: what it paints (empty: nothing)
    // The frame renderChanges drew last, which the output holds.
    struct Kept {
        bool valid = false;
        SDL_Point output{};
        DrawList list;
        std::vector<FrameDamage::Footprint> footprints;
    };
    Kept kept_;
    std::vector<const TextureAtlas::Slot*> textSlots_; // of the commands being drawn
    OpaqueCovers covers_;                              // of the commands being drawn
    SDL_Point output_{};                               // the output's size in pixels, as of the last render
    int quads_ = 0;
    double coveredPixels_ = 0;
    int frameQuads_ = 0;
    double frameCoveredPixels_ = 0;
    std::set<std::string> warned_;
    std::function<void(const std::string&)> warn_;
};

} // namespace fb

// Draws an fb::DrawList with an SDL_Renderer: the 720 x 1280 canvas scaled and letterboxed into
// the renderer's output (the window, or the target texture when one is set), rectangles, sprites
// (tinted, flipped, rotated, cut by horizontal, vertical or radial fill amounts, nine-sliced
// panels), texts and nested clip rectangles. Sprites, texts and a white square for rectangles
// share one texture atlas, and every command becomes quads of one QuadBatch (the geometry the
// browser's WebGlRenderer shares), so a frame takes a draw call per clip change rather than one
// per command. The SDL front end takes each
// frame (takeFrame) and draws again only the rectangles whose pixels change (FrameDamage) over
// the frame it keeps (KeptFrame), and calls drawOver() for the frame-time overlay; a screenshot
// and most tests and benchmarks call render(), which draws everything.
#pragma once

#include "backends/sdl/FrameDamage.h"
#include "backends/sdl/Letterbox.h"
#include "backends/sdl/QuadBatch.h"
#include "backends/sdl/SpriteLibrary.h"
#include "backends/sdl/TextCache.h"
#include "backends/sdl/TextureAtlas.h"
#include "platform/DrawList.h"

#include <SDL.h>

#include <filesystem>
#include <functional>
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
    // Takes the next frame, `list`, and finds where its pixels differ from those of the frame
    // taken before it (FrameDamage); false, with nothing more to draw, when none do. The first
    // frame, and the first after forget() or a change of the output's size, differs everywhere.
    bool takeFrame(DrawList list);
    // Whether the frame taken differs from the one before it on most of the output.
    bool takenWhole() const;
    // Draws the frame taken: only where it differs from the frame before it, over an output that
    // holds that frame, each rectangle from its clear colour up; or, when `whole`, all of it.
    void drawTaken(bool whole);
    // Draws the frame taken again, all of it (an output that lost it).
    void renderTaken();
    // Takes `list` and draws what changed over an output that always holds the last frame.
    bool renderChanges(DrawList list);
    // The next frame taken differs everywhere (the output lost what it held).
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
    int quads() const { return batch_.quads(); }
    double cover() const;
    // The same of the whole frame of the last render or frame taken: what drawing it all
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
    // Draws the runs of the batch, each with its clip.
    void drawRuns(const QuadBatch& batch);
    const AtlasPicture* textSlot(const DrawCommand& c, float scale);

    SDL_Renderer* renderer_;
    float iconScale_;
    TextureAtlas atlas_;
    SpriteLibrary sprites_;
    TextCache texts_;
    TextureAtlas::Slot white_; // a white square: rectangles are tinted sprites of it
    QuadBatch batch_;
    Letterbox letterbox_;
    std::vector<FrameDamage::Footprint> footprints_; // of the commands measured last
    std::vector<SDL_Rect> commandAreas_;             // by command: what it paints (empty: nothing)
    // The frame taken last, and where it differs from the one before it.
    struct Kept {
        bool valid = false;
        SDL_Point output{};
        DrawList list;
        std::vector<FrameDamage::Footprint> footprints;
    };
    Kept kept_;
    std::vector<SDL_Rect> areas_;
    std::vector<const AtlasPicture*> textSlots_; // of the commands being drawn
    SDL_Point output_{};                         // the output's size in pixels, as of the last render
    int frameQuads_ = 0;
    double frameCoveredPixels_ = 0;
};

} // namespace fb

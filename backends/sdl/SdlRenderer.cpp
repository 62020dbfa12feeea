/*
 * Draws lists of commands through an SDL renderer, either whole or only in the rectangles that
 * differ from the list kept before. Either way the texts are first placed in the atlas, then the
 * commands go to the quad batch, which hands its triangles back to drawRuns(). For changes only,
 * takeFrame() measures the new list, compares it with the kept one and stores the areas to
 * repaint; drawTaken() then paints them over a target that must still hold the previous picture.
 * Text slots and command areas are found by command index, so a pass has to get the list that was
 * last prepared.
 */
#include "backends/sdl/SdlRenderer.h"

#include "platform/Error.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace fb {

namespace {

// The first page holds every sprite of the game and below them this many rows for the texts of a
// few full screens, so a frame draws from a single texture; a page added later has this size.
constexpr int kPageWidth = 2048;
constexpr int kPageHeight = 1024;
constexpr int kWhiteSize = 4;

// Clamped before the cast, since a value outside 0 to 255 would wrap in a Uint8; 0.5 gives 127.5,
// rounded to 128.
Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

SDL_Color toSdl(Color c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

SDL_Rect toSdl(const PixelRect& r) { return {r.x, r.y, r.w, r.h}; }

PixelRect toPixels(const SDL_Rect& r) { return {r.x, r.y, r.w, r.h}; }

TextureAtlas::Slot placeWhite(TextureAtlas& atlas) {
    SDL_Surface* white = SDL_CreateRGBSurfaceWithFormat(0, kWhiteSize, kWhiteSize, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!white) throw Error(std::string("cannot create a surface: ") + SDL_GetError());
    SDL_FillRect(white, nullptr, 0xFFFFFFFF);
    std::optional<TextureAtlas::Slot> slot = atlas.allocate(kWhiteSize, kWhiteSize, true);
    bool ok = slot && atlas.upload(*slot, white);
    // Freed before the result is checked, so a failure that throws does not leak the surface.
    SDL_FreeSurface(white);
    if (!ok) throw Error(std::string("cannot create a texture: ") + SDL_GetError());
    return *slot;
}

} // namespace

// The sprites, the texts and the white picture are all placed in the atlas, so it must be declared
// before them in the class. The batch's callbacks hold this object's address, so the renderer must
// stay where it was built.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const std::filesystem::path& dataDir,
                         std::function<void(const std::string&)> warn, const std::filesystem::path& spriteCache,
                         float iconScale)
    : renderer_(renderer), iconScale_(iconScale), atlas_(renderer, kPageWidth, kPageHeight),
      sprites_(atlas_, SpriteLibrary::spritesFile(dataDir), SpriteLibrary::iconSetFile(dataDir), spriteCache,
               iconScale),
      texts_(atlas_, dataDir / "fonts.json"), white_(placeWhite(atlas_)),
      batch_(
          [this](const std::string& name) -> std::optional<AtlasSprite> {
              const SpriteLibrary::Sprite* sprite = sprites_.find(name);
              if (!sprite) return std::nullopt;
              return AtlasSprite{atlas_.picture(sprite->slot), sprite->slice, sprite->opaque};
          },
          atlas_.picture(white_), [this](const QuadBatch& batch) { drawRuns(batch); }, std::move(warn)) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

// Halves from 1 until the scale is no larger than the canvas scale, stopping at 1/8: a canvas
// scale of 0.3 goes 1, 0.5, 0.25, and one of 0.05 ends at 0.125.
float SdlRenderer::iconScaleFor(int width, int height) {
    float canvas = Letterbox(width, height).scale();
    float scale = 1;
    while (scale > 1.f / 8 && scale > canvas) scale /= 2;
    return scale;
}

SDL_Point SdlRenderer::outputSize() const {
    SDL_Point size{};
    if (SDL_Texture* target = SDL_GetRenderTarget(renderer_))
        SDL_QueryTexture(target, nullptr, nullptr, &size.x, &size.y);
    else
        SDL_GetRendererOutputSize(renderer_, &size.x, &size.y);
    return size;
}

// Must run before prepare(), which rasterizes texts at the letterbox's scale.
void SdlRenderer::beginFrame() {
    output_ = outputSize();
    letterbox_ = Letterbox(output_.x, output_.y);
    batch_.setLetterbox(letterbox_);
    texts_.beginFrame();
    batch_.resetCounts();
}

void SdlRenderer::render(const DrawList& list) {
    beginFrame();
    prepare(list.commands);
    // Areas measured for another list would make drawPass() leave out the wrong commands; with
    // none, it draws them all.
    commandAreas_.clear();
    drawWhole(list);
    frameQuads_ = batch_.quads();
    frameCoveredPixels_ = batch_.coveredPixels();
}

bool SdlRenderer::renderChanges(DrawList list) {
    if (!takeFrame(std::move(list))) return false;
    drawTaken(false);
    return true;
}

// The list counts as shown from here on, so after a true result the caller has to draw it before
// taking another, or the change stays unpainted.
bool SdlRenderer::takeFrame(DrawList list) {
    // A still screen gives the same list again: nothing to measure.
    SDL_Point size = outputSize();
    if (kept_.valid && kept_.output.x == size.x && kept_.output.y == size.y && list == kept_.list) {
        // The counts drop to zero because nothing will be drawn, while the figures of the whole
        // frame stay as they were.
        batch_.resetCounts();
        areas_.clear();
        return false;
    }
    beginFrame();
    prepare(list.commands);
    measure(list.commands);
    SDL_Rect whole{0, 0, output_.x, output_.y};
    if (!kept_.valid || kept_.output.x != output_.x || kept_.output.y != output_.y || !(kept_.list.clear == list.clear))
        areas_ = {whole};
    else
        areas_ = FrameDamage::between({kept_.list.commands, kept_.footprints}, {list.commands, footprints_}, whole);
    // The comparison above needs the old list and footprints, so they are replaced only now. The
    // swap leaves the old footprints to measure(), which clears them for the next frame.
    kept_.valid = true;
    kept_.output = output_;
    kept_.list = std::move(list);
    kept_.footprints.swap(footprints_);
    return !areas_.empty();
}

bool SdlRenderer::takenWhole() const {
    SDL_Rect whole{0, 0, output_.x, output_.y};
    return areas_.size() == 1 && SDL_RectEquals(&areas_[0], &whole);
}

// Uses the text slots and command areas takeFrame() left, so no other list may be prepared in
// between.
void SdlRenderer::drawTaken(bool whole) {
    if (whole || takenWhole()) return drawWhole(kept_.list);
    SDL_Color clear = toSdl(kept_.list.clear);
    for (const SDL_Rect& area : areas_) {
        // Each rectangle is drawn from the clear colour up, as the whole frame would be, so
        // rectangles that overlap show the same pixels twice.
        SDL_RenderSetClipRect(renderer_, &area);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
        SDL_RenderFillRect(renderer_, &area);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        drawPass(kept_.list.commands, area);
    }
}

// Prepares the kept list again, so it also works after drawOver() has replaced the text slots.
void SdlRenderer::renderTaken() { render(kept_.list); }

void SdlRenderer::drawWhole(const DrawList& list) {
    // The output is cleared to the canvas colour, which is cheaper for software GL than a quad
    // over the canvas; the bars beside the canvas are black quads.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_Color clear = toSdl(list.clear);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
    SDL_RenderClear(renderer_);
    // The bars lie outside the canvas, and a narrower clip left by an earlier pass would cut them
    // off.
    batch_.setClip({0, 0, output_.x, output_.y});
    Rect canvas = letterbox_.viewport();
    bool sideBars = canvas.x > 0;
    // The second bar takes the size of the first, which relies on a centred canvas: with x 230 and
    // width 540 in an output 1000 wide, the bars span 0 to 230 and 770 to 1000.
    Rect bars[2] = {sideBars ? Rect{0, canvas.y, canvas.x, canvas.h} : Rect{canvas.x, 0, canvas.w, canvas.y},
                    sideBars ? Rect{canvas.x + canvas.w, canvas.y, canvas.x, canvas.h}
                             : Rect{canvas.x, canvas.y + canvas.h, canvas.w, canvas.y}};
    AtlasPicture white = atlas_.picture(white_);
    for (const Rect& bar : bars)
        if (bar.w > 0 && bar.h > 0) batch_.addQuad(white, bar, {1, 1, 0, 0}, {0, 0, 0, 1}, 0, {}, false);
    drawPass(list.commands, {0, 0, output_.x, output_.y});
}

// Counts what was drawn since the last reset, drawOver() included; after takeFrame() that is the
// repainted part, not the whole list.
double SdlRenderer::cover() const {
    double pixels = static_cast<double>(output_.x) * output_.y;
    return pixels > 0 ? batch_.coveredPixels() / pixels : 0;
}

double SdlRenderer::frameCover() const {
    double pixels = static_cast<double>(output_.x) * output_.y;
    return pixels > 0 ? frameCoveredPixels_ / pixels : 0;
}

// Draws with the output size and letterbox of the last frame begun. The kept list does not include
// these commands, so painted into the kept picture they would remain wherever nothing changes.
void SdlRenderer::drawOver(const std::vector<DrawCommand>& commands) {
    prepare(commands);
    commandAreas_.clear();
    drawPass(commands, {0, 0, output_.x, output_.y});
}

void SdlRenderer::prepare(const std::vector<DrawCommand>& commands) {
    // Texts are placed before anything is drawn: writing into the atlas while triangles of this
    // frame that sample it are on their way would make the GL driver finish those first.
    textSlots_.clear();
    for (const DrawCommand& c : commands)
        textSlots_.push_back(c.kind == DrawCommand::Kind::Text ? textSlot(c, letterbox_.scale()) : nullptr);
    batch_.findCovers(commands);
}

void SdlRenderer::measure(const std::vector<DrawCommand>& commands) {
    batch_.setMeasuring(true);
    footprints_.clear();
    // A command that paints nothing keeps an empty rectangle, which intersects no area, so
    // drawPass() skips it.
    commandAreas_.assign(commands.size(), SDL_Rect{});
    batch_.beginPass({0, 0, output_.x, output_.y});
    // Discards bounds gathered earlier, so the first command's bounds are its own.
    batch_.takeBounds();
    for (size_t i = 0; i < commands.size(); ++i) {
        batch_.add(commands[i], i, textSlots_[i]);
        QuadBatch::Bounds measured = batch_.takeBounds();
        if (measured.empty()) continue;
        // Whole pixels around the quads, and one more on each side for a rasterizer that
        // touches the pixels an edge only grazes.
        int x0 = static_cast<int>(std::floor(measured.x0)) - 1, y0 = static_cast<int>(std::floor(measured.y0)) - 1;
        // Bounds from 10.2 to 20.5 become 9 to 22, a width of 13.
        int x1 = static_cast<int>(std::ceil(measured.x1)) + 1, y1 = static_cast<int>(std::ceil(measured.y1)) + 1;
        SDL_Rect around{x0, y0, x1 - x0, y1 - y0}, area{}, applied = toSdl(batch_.appliedClip());
        if (!SDL_IntersectRect(&around, &applied, &area)) continue;
        commandAreas_[i] = area;
        SDL_Rect clip = toSdl(batch_.commandClip());
        // Commands without a visible area have no footprint, so the index is stored to lead back
        // to the command.
        footprints_.push_back({i, clip, area, FrameDamage::keyOf(commands[i], clip)});
    }
    batch_.setMeasuring(false);
    // Saved before the reset: these totals describe the whole list, while the batch's counts start
    // again for the actual drawing.
    frameQuads_ = batch_.quads();
    frameCoveredPixels_ = batch_.coveredPixels();
    batch_.resetCounts();
}

void SdlRenderer::drawPass(const std::vector<DrawCommand>& commands, const SDL_Rect& area) {
    batch_.beginPass(toPixels(area));
    for (size_t i = 0; i < commands.size(); ++i) {
        const DrawCommand& c = commands[i];
        // Clip commands are passed on wherever they lie, because they set the clip for the
        // commands after them and each push needs its pop.
        bool clip = c.kind == DrawCommand::Kind::PushClip || c.kind == DrawCommand::Kind::PopClip;
        // With footprints, a command that paints nothing inside the area is left out.
        if (!clip && !commandAreas_.empty() && !SDL_HasIntersection(&commandAreas_[i], &area)) continue;
        batch_.add(c, i, textSlots_[i]);
    }
    batch_.flush();
    // drawRuns() leaves the clip of its last run set, which would limit whatever is drawn next.
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderer::drawRuns(const QuadBatch& batch) {
    const std::vector<QuadVertex>& v = batch.vertices();
    static_assert(sizeof(SDL_Color) == 4, "a vertex's tint is read as an SDL_Color");
    // Taking the first vertex's address means the batch must not be empty here.
    const auto* tints = reinterpret_cast<const SDL_Color*>(&v[0].r);
    for (const QuadBatch::Run& run : batch.runs()) {
        SDL_Rect clip = toSdl(run.clip);
        SDL_RenderSetClipRect(renderer_, &clip);
        // The indices count from the start of the whole vertex array, so every run passes all the
        // vertices and only its own range of indices. At 16 bits each, they reach at most 65,536
        // vertices.
        SDL_RenderGeometryRaw(renderer_, atlas_.texture(run.page), &v[0].x, sizeof(QuadVertex), tints,
                              sizeof(QuadVertex), &v[0].u, sizeof(QuadVertex), static_cast<int>(v.size()),
                              batch.indices().data() + run.firstIndex, static_cast<int>(run.indexCount),
                              sizeof(uint16_t));
    }
}

// Gives the size in canvas units: a slot 90 pixels wide at scale 1.5 is 60. The text is placed in
// the atlas to find out, and a scale of zero or less returns zero before the division.
Vec2 SdlRenderer::textSize(const DrawCommand& c, float scale) {
    const AtlasPicture* slot = scale > 0 ? textSlot(c, scale) : nullptr;
    if (!slot) return {0, 0};
    return {static_cast<float>(slot->w) / scale, static_cast<float>(slot->h) / scale};
}

const AtlasPicture* SdlRenderer::textSlot(const DrawCommand& c, float scale) {
    // A fully transparent text takes no room in the atlas.
    if (c.color.a <= 0) return nullptr;
    return texts_.get(TextSlots::Key::of(c, scale));
}

} // namespace fb

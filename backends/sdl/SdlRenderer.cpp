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

Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

SDL_Color toSdl(Color c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

// The whole pixels that a clip rectangle (output pixels) lets through.
SDL_Rect scissor(const Rect& r) {
    int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
    return {x0, y0, static_cast<int>(std::lround(r.x + r.w)) - x0, static_cast<int>(std::lround(r.y + r.h)) - y0};
}

Rect toRect(const SDL_Rect& r) {
    return {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w), static_cast<float>(r.h)};
}

TextureAtlas::Slot placeWhite(TextureAtlas& atlas) {
    SDL_Surface* white = SDL_CreateRGBSurfaceWithFormat(0, kWhiteSize, kWhiteSize, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!white) throw Error(std::string("cannot create a surface: ") + SDL_GetError());
    SDL_FillRect(white, nullptr, 0xFFFFFFFF);
    std::optional<TextureAtlas::Slot> slot = atlas.allocate(kWhiteSize, kWhiteSize, true);
    bool ok = slot && atlas.upload(*slot, white);
    SDL_FreeSurface(white);
    if (!ok) throw Error(std::string("cannot create a texture: ") + SDL_GetError());
    return *slot;
}

} // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const std::filesystem::path& dataDir,
                         std::function<void(const std::string&)> warn, const std::filesystem::path& spriteCache,
                         float iconScale)
    : renderer_(renderer), iconScale_(iconScale), atlas_(renderer, kPageWidth, kPageHeight),
      sprites_(atlas_, SpriteLibrary::spritesFile(dataDir), SpriteLibrary::iconSetFile(dataDir), spriteCache,
               iconScale),
      texts_(atlas_, dataDir / "fonts.json"), white_(placeWhite(atlas_)), batch_(renderer), warn_(std::move(warn)) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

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

void SdlRenderer::beginFrame() {
    output_ = outputSize();
    letterbox_ = Letterbox(output_.x, output_.y);
    texts_.beginFrame();
    batch_.resetDrawCalls();
    quads_ = 0;
    coveredPixels_ = 0;
}

void SdlRenderer::render(const DrawList& list) {
    beginFrame();
    prepare(list.commands);
    commandAreas_.clear();
    drawWhole(list);
    frameQuads_ = quads_;
    frameCoveredPixels_ = coveredPixels_;
}

bool SdlRenderer::renderChanges(DrawList list) {
    // A still screen gives the same list again: nothing to measure.
    SDL_Point size = outputSize();
    if (kept_.valid && kept_.output.x == size.x && kept_.output.y == size.y && list == kept_.list) {
        batch_.resetDrawCalls();
        quads_ = 0;
        coveredPixels_ = 0;
        return false;
    }
    beginFrame();
    prepare(list.commands);
    measure(list.commands);
    SDL_Rect whole{0, 0, output_.x, output_.y};
    std::vector<SDL_Rect> areas;
    if (!kept_.valid || kept_.output.x != output_.x || kept_.output.y != output_.y || !(kept_.list.clear == list.clear))
        areas = {whole};
    else
        areas = FrameDamage::between({kept_.list.commands, kept_.footprints}, {list.commands, footprints_}, whole);
    if (areas.size() == 1 && SDL_RectEquals(&areas[0], &whole)) {
        drawWhole(list);
    } else {
        SDL_Color clear = toSdl(list.clear);
        for (const SDL_Rect& area : areas) {
            // Each rectangle is drawn from the clear colour up, as the whole frame would be, so
            // rectangles that overlap show the same pixels twice.
            batch_.flush();
            SDL_RenderSetClipRect(renderer_, &area);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
            SDL_RenderFillRect(renderer_, &area);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            drawPass(list.commands, area);
        }
    }
    kept_.valid = true;
    kept_.output = output_;
    kept_.list = std::move(list);
    kept_.footprints.swap(footprints_);
    return !areas.empty();
}

void SdlRenderer::drawWhole(const DrawList& list) {
    // The output is cleared to the canvas colour, which is cheaper for software GL than a quad
    // over the canvas; the bars beside the canvas are black quads.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_Color clear = toSdl(list.clear);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
    SDL_RenderClear(renderer_);
    commandClip_ = appliedClip_ = {0, 0, output_.x, output_.y};
    Rect canvas = letterbox_.viewport();
    bool sideBars = canvas.x > 0;
    Rect bars[2] = {sideBars ? Rect{0, canvas.y, canvas.x, canvas.h} : Rect{canvas.x, 0, canvas.w, canvas.y},
                    sideBars ? Rect{canvas.x + canvas.w, canvas.y, canvas.x, canvas.h}
                             : Rect{canvas.x, canvas.y + canvas.h, canvas.w, canvas.y}};
    for (const Rect& bar : bars)
        if (bar.w > 0 && bar.h > 0) addQuad(white_, bar, {1, 1, 0, 0}, {0, 0, 0, 255}, 0, {}, false);
    drawPass(list.commands, {0, 0, output_.x, output_.y});
}

double SdlRenderer::cover() const {
    double pixels = static_cast<double>(output_.x) * output_.y;
    return pixels > 0 ? coveredPixels_ / pixels : 0;
}

double SdlRenderer::frameCover() const {
    double pixels = static_cast<double>(output_.x) * output_.y;
    return pixels > 0 ? frameCoveredPixels_ / pixels : 0;
}

void SdlRenderer::count(const Rect& dst) {
    ++quads_;
    Rect seen = dst.intersect(toRect(appliedClip_));
    if (seen.w > 0 && seen.h > 0) coveredPixels_ += static_cast<double>(seen.w) * seen.h;
}

void SdlRenderer::grow(const SDL_FPoint& p) {
    measured_.x0 = std::min(measured_.x0, p.x);
    measured_.y0 = std::min(measured_.y0, p.y);
    measured_.x1 = std::max(measured_.x1, p.x);
    measured_.y1 = std::max(measured_.y1, p.y);
}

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
    findCovers(commands);
}

void SdlRenderer::measure(const std::vector<DrawCommand>& commands) {
    measuring_ = true;
    footprints_.clear();
    commandAreas_.assign(commands.size(), SDL_Rect{});
    area_ = {0, 0, output_.x, output_.y};
    clips_.assign(1, letterbox_.viewport());
    clipApplied_ = false;
    applyClip();
    for (size_t i = 0; i < commands.size(); ++i) {
        measured_ = {};
        draw(commands[i], textSlots_[i], i);
        if (measured_.x1 <= measured_.x0 || measured_.y1 <= measured_.y0) continue;
        // Whole pixels around the quads, and one more on each side for a rasterizer that
        // touches the pixels an edge only grazes.
        int x0 = static_cast<int>(std::floor(measured_.x0)) - 1, y0 = static_cast<int>(std::floor(measured_.y0)) - 1;
        int x1 = static_cast<int>(std::ceil(measured_.x1)) + 1, y1 = static_cast<int>(std::ceil(measured_.y1)) + 1;
        SDL_Rect around{x0, y0, x1 - x0, y1 - y0}, area{};
        if (!SDL_IntersectRect(&around, &appliedClip_, &area)) continue;
        commandAreas_[i] = area;
        footprints_.push_back({i, commandClip_, area, FrameDamage::keyOf(commands[i], commandClip_)});
    }
    measuring_ = false;
    frameQuads_ = quads_;
    frameCoveredPixels_ = coveredPixels_;
    quads_ = 0;
    coveredPixels_ = 0;
}

void SdlRenderer::drawPass(const std::vector<DrawCommand>& commands, const SDL_Rect& area) {
    area_ = area;
    clips_.assign(1, letterbox_.viewport());
    clipApplied_ = false;
    applyClip();
    for (size_t i = 0; i < commands.size(); ++i) {
        const DrawCommand& c = commands[i];
        bool clip = c.kind == DrawCommand::Kind::PushClip || c.kind == DrawCommand::Kind::PopClip;
        // With footprints, a command that paints nothing inside the area is left out.
        if (!clip && !commandAreas_.empty() && !SDL_HasIntersection(&commandAreas_[i], &area)) continue;
        draw(c, textSlots_[i], i);
    }
    batch_.flush();
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderer::findCovers(const std::vector<DrawCommand>& commands) {
    covers_.clear();
    std::vector<Rect> clips(1, letterbox_.viewport());
    for (size_t i = 0; i < commands.size(); ++i) {
        const DrawCommand& c = commands[i];
        if (c.kind == DrawCommand::Kind::PushClip)
            clips.push_back(clips.back().intersect(letterbox_.toOutput(c.rect)));
        else if (c.kind == DrawCommand::Kind::PopClip && clips.size() > 1)
            clips.pop_back();
        else if (paintsOpaque(c))
            covers_.add(i, letterbox_.toOutput(c.rect), toRect(scissor(clips.back())));
    }
}

bool SdlRenderer::paintsOpaque(const DrawCommand& c) const {
    if (c.color.a < 1 || c.rotation != 0 || c.preserveAspect || (c.fill != FillMethod::None && c.fillAmount < 1))
        return false;
    if (c.kind == DrawCommand::Kind::Rect) return true;
    const SpriteLibrary::Sprite* sprite = c.kind == DrawCommand::Kind::Sprite ? sprites_.find(c.sprite) : nullptr;
    return sprite && sprite->opaque;
}

bool SdlRenderer::hidden(const Rect& dst, size_t index) const {
    if (dst.w <= 0 || dst.h <= 0) return false;
    Rect left = covers_.uncovered(index, dst.intersect(toRect(commandClip_)));
    return left.w <= 0 || left.h <= 0;
}

void SdlRenderer::draw(const DrawCommand& c, const TextureAtlas::Slot* text, size_t index) {
    switch (c.kind) {
    case DrawCommand::Kind::PushClip: pushClip(c.rect); return;
    case DrawCommand::Kind::PopClip: popClip(); return;
    default: break;
    }
    if (clipEmpty_ || c.color.a <= 0) return;
    switch (c.kind) {
    case DrawCommand::Kind::Text:
        if (text) drawText(*text, c);
        return;
    case DrawCommand::Kind::Rect: drawPicture(white_, c, index); return;
    default: break;
    }
    const SpriteLibrary::Sprite* sprite = sprites_.find(c.sprite);
    if (!sprite) {
        if (warned_.insert(c.sprite).second && warn_)
            warn_("sprite \"" + c.sprite + "\" is not in data/art/sprites.json; drawn as a magenta box");
        DrawCommand box = c;
        box.color = {1, 0, 1, c.color.a};
        drawPicture(white_, box, index);
        return;
    }
    bool whole = c.fill == FillMethod::None || c.fillAmount >= 1;
    if (sprite->slice > 0 && whole && c.rotation == 0) {
        if (!hidden(letterbox_.toOutput(c.rect), index)) drawSliced(*sprite, c);
    } else {
        drawPicture(sprite->slot, c, index);
    }
}

void SdlRenderer::drawPicture(const TextureAtlas::Slot& picture, const DrawCommand& c, size_t index) {
    float amount = c.fill == FillMethod::None ? 1.f : std::clamp(c.fillAmount, 0.f, 1.f);
    if (amount <= 0) return;
    float texW = static_cast<float>(picture.area.w), texH = static_cast<float>(picture.area.h);
    Rect canvasRect = c.rect;
    if (c.preserveAspect) {
        float fit = std::min(c.rect.w / texW, c.rect.h / texH);
        Vec2 mid = c.rect.center();
        canvasRect = {mid.x - texW * fit * 0.5f, mid.y - texH * fit * 0.5f, texW * fit, texH * fit};
    }
    if (c.fill == FillMethod::Radial360 && amount < 1) return drawRadial(picture, c, canvasRect);
    Rect full = letterbox_.toOutput(canvasRect);
    Rect dst = full;
    Rect part{0, 0, texW, texH};
    if (c.fill == FillMethod::Horizontal) {
        // The origin is a side of the screen, also for a flipped sprite.
        bool fromRight = c.fillOrigin == 1;
        dst.w *= amount;
        if (fromRight) dst.x += full.w - dst.w;
        part.w *= amount;
        if (fromRight != c.flipX) part.x = texW - part.w;
    } else if (c.fill == FillMethod::Vertical) {
        bool fromTop = c.fillOrigin == 1;
        dst.h *= amount;
        if (!fromTop) dst.y += full.h - dst.h;
        part.h *= amount;
        if (!fromTop) part.y = texH - part.h;
    }
    if (c.rotation == 0 && dst.w > 0 && dst.h > 0) {
        // What later opaque quads hide is left out; the picture's part shrinks with the
        // rectangle, so every pixel still drawn samples the picture where it did. The cut
        // follows the command's clip, not the area being drawn again, so a frame drawn in parts
        // has the same triangles as one drawn whole.
        Rect seen = dst.intersect(toRect(commandClip_));
        Rect left = covers_.uncovered(index, seen);
        if (left.w <= 0 || left.h <= 0) return;
        if (!(left == seen)) {
            float from = (left.x - dst.x) / dst.w, to = (left.x + left.w - dst.x) / dst.w;
            part = {part.x + (c.flipX ? 1 - to : from) * part.w, part.y + (left.y - dst.y) / dst.h * part.h,
                    (to - from) * part.w, left.h / dst.h * part.h};
            dst = left;
        }
    }
    // A partly filled sprite still turns about the centre of its whole rectangle.
    addQuad(picture, dst, part, toSdl(c.color), c.rotation, full.center(), c.flipX);
}

void SdlRenderer::drawSliced(const SpriteLibrary::Sprite& sprite, const DrawCommand& c) {
    Rect dst = letterbox_.toOutput(c.rect);
    // The border keeps its size in canvas pixels, shrunk where the rectangle is too small for it.
    float border = std::min({sprite.slice * letterbox_.scale(), dst.w * 0.5f, dst.h * 0.5f});
    float s = static_cast<float>(sprite.slice);
    float w = static_cast<float>(sprite.slot.area.w), h = static_cast<float>(sprite.slot.area.h);
    float srcX[4] = {0, s, w - s, w};
    float srcY[4] = {0, s, h - s, h};
    float dstX[4] = {dst.x, dst.x + border, dst.x + dst.w - border, dst.x + dst.w};
    float dstY[4] = {dst.y, dst.y + border, dst.y + dst.h - border, dst.y + dst.h};
    SDL_Color colour = toSdl(c.color);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            Rect part{srcX[col], srcY[row], srcX[col + 1] - srcX[col], srcY[row + 1] - srcY[row]};
            Rect d{dstX[col], dstY[row], dstX[col + 1] - dstX[col], dstY[row + 1] - dstY[row]};
            if (part.w > 0 && part.h > 0 && d.w > 0 && d.h > 0) addQuad(sprite.slot, d, part, colour, 0, {}, false);
        }
}

void SdlRenderer::drawRadial(const TextureAtlas::Slot& picture, const DrawCommand& c, const Rect& r) {
    // A fan of triangles from the centre, clockwise from the origin side; each point of the
    // rectangle's outline keeps its texture coordinate, so the sprite is cut, not squeezed.
    Vec2 centre = r.center();
    float angle = c.rotation * std::numbers::pi_v<float> / 180.f;
    float cs = std::cos(angle), sn = std::sin(angle);
    SDL_Color colour = toSdl(c.color);
    SDL_Point page = atlas_.pageSize(picture.page);
    const SDL_Rect& area = picture.area;
    auto vertex = [&](float u, float v) {
        Vec2 p{r.x + u * r.w - centre.x, r.y + v * r.h - centre.y};
        Vec2 turned{p.x * cs - p.y * sn + centre.x, p.x * sn + p.y * cs + centre.y};
        Vec2 out = letterbox_.toOutput(turned);
        float texU = (area.x + (c.flipX ? 1 - u : u) * area.w) / static_cast<float>(page.x);
        float texV = (area.y + v * area.h) / static_cast<float>(page.y);
        return SDL_Vertex{{out.x, out.y}, colour, {texU, texV}};
    };
    // The outline point in the direction `a` (radians clockwise from up), in unit rect coordinates.
    auto outline = [](float a) {
        float dx = std::sin(a), dy = -std::cos(a);
        float t = 0.5f / std::max(std::abs(dx), std::abs(dy));
        return Vec2{0.5f + dx * t, 0.5f + dy * t};
    };
    // Steps of 1/32 turn from the middle of a side put a vertex on each corner, so the straight
    // edges between vertices follow the rectangle exactly.
    constexpr int kSegments = 32;
    constexpr float kStep = 2 * std::numbers::pi_v<float> / kSegments;
    constexpr float kQuarter = std::numbers::pi_v<float> / 2;
    const float origins[4] = {2 * kQuarter, kQuarter, 0, 3 * kQuarter}; // bottom, right, top, left
    float start = origins[std::clamp(c.fillOrigin, 0, 3)];
    float sweep = 2 * std::numbers::pi_v<float> * std::clamp(c.fillAmount, 0.f, 1.f);
    int segments = std::clamp(static_cast<int>(std::ceil(sweep / kStep)), 1, kSegments);
    SDL_Vertex rim[kSegments + 1];
    for (int i = 0; i <= segments; ++i) {
        Vec2 a = outline(start + std::min(kStep * i, sweep));
        rim[i] = vertex(a.x, a.y);
    }
    Rect out = letterbox_.toOutput(r);
    count({out.x, out.y, out.w, out.h * std::clamp(c.fillAmount, 0.f, 1.f)}); // about the fan's share
    if (measuring_) {
        grow(vertex(0.5f, 0.5f).position);
        for (int i = 0; i <= segments; ++i) grow(rim[i].position);
        return;
    }
    batch_.use(atlas_.texture(picture.page));
    batch_.fan(vertex(0.5f, 0.5f), {rim, static_cast<size_t>(segments) + 1});
}

void SdlRenderer::drawText(const TextureAtlas::Slot& text, const DrawCommand& c) {
    Rect box = letterbox_.toOutput(c.rect);
    float w = static_cast<float>(text.area.w), h = static_cast<float>(text.area.h);
    float x = c.align == TextAlign::Left     ? box.x
              : c.align == TextAlign::Center ? box.x + (box.w - w) * 0.5f
                                             : box.x + box.w - w;
    float y = box.y + (box.h - h) * 0.5f;
    // Whole pixels: the text was rendered at its window size and must not be resampled.
    addQuad(text, {std::round(x), std::round(y), w, h}, {0, 0, w, h}, toSdl(c.color), c.rotation, box.center(), false);
}

void SdlRenderer::addQuad(const TextureAtlas::Slot& picture, const Rect& dst, const Rect& part, SDL_Color colour,
                          float rotation, Vec2 pivot, bool flipX) {
    SDL_Point page = atlas_.pageSize(picture.page);
    float u0 = (picture.area.x + part.x) / static_cast<float>(page.x);
    float u1 = (picture.area.x + part.x + part.w) / static_cast<float>(page.x);
    float v0 = (picture.area.y + part.y) / static_cast<float>(page.y);
    float v1 = (picture.area.y + part.y + part.h) / static_cast<float>(page.y);
    if (flipX) std::swap(u0, u1);
    SDL_Vertex corners[4] = {
        {{dst.x, dst.y}, colour, {u0, v0}},
        {{dst.x + dst.w, dst.y}, colour, {u1, v0}},
        {{dst.x + dst.w, dst.y + dst.h}, colour, {u1, v1}},
        {{dst.x, dst.y + dst.h}, colour, {u0, v1}},
    };
    if (rotation != 0) {
        // Degrees clockwise on screen, where y points down.
        float angle = rotation * std::numbers::pi_v<float> / 180.f;
        float cs = std::cos(angle), sn = std::sin(angle);
        for (SDL_Vertex& v : corners) {
            float x = v.position.x - pivot.x, y = v.position.y - pivot.y;
            v.position = {x * cs - y * sn + pivot.x, x * sn + y * cs + pivot.y};
        }
    }
    count(dst);
    if (measuring_) {
        for (const SDL_Vertex& v : corners) grow(v.position);
        return;
    }
    batch_.use(atlas_.texture(picture.page));
    batch_.quad(corners);
}

Vec2 SdlRenderer::textSize(const DrawCommand& c, float scale) {
    const TextureAtlas::Slot* slot = scale > 0 ? textSlot(c, scale) : nullptr;
    if (!slot) return {0, 0};
    return {slot->area.w / scale, slot->area.h / scale};
}

const TextureAtlas::Slot* SdlRenderer::textSlot(const DrawCommand& c, float scale) {
    if (c.color.a <= 0) return nullptr;
    int pixelSize = std::max(1, static_cast<int>(std::lround(c.fontSize * scale)));
    int wrap = std::max(0, static_cast<int>(std::floor(c.rect.w * scale)));
    int align = c.align == TextAlign::Left ? 0 : c.align == TextAlign::Center ? 1 : 2;
    return texts_.get(c.text, pixelSize, c.bold, wrap, align);
}

void SdlRenderer::pushClip(const Rect& canvasRect) {
    clips_.push_back(clips_.back().intersect(letterbox_.toOutput(canvasRect)));
    applyClip();
}

void SdlRenderer::popClip() {
    // An unbalanced pop never removes the canvas viewport.
    if (clips_.size() > 1) clips_.pop_back();
    applyClip();
}

void SdlRenderer::applyClip() {
    SDL_Rect clip = scissor(clips_.back()), cut{};
    // SDL reads an empty clip rectangle as no clipping, so under an empty clip nothing is drawn.
    clipEmpty_ = !SDL_IntersectRect(&clip, &area_, &cut);
    if (clipEmpty_) return;
    commandClip_ = clip;
    // The same clip again (a scroll view filling its parent) keeps the batch going.
    if (clipApplied_ && SDL_RectEquals(&cut, &appliedClip_)) return;
    batch_.flush();
    if (!measuring_) SDL_RenderSetClipRect(renderer_, &cut);
    appliedClip_ = cut;
    clipApplied_ = true;
}

} // namespace fb

#include "backends/sdl/SdlRenderer.h"

#include "platform/Error.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace fb {

namespace {

Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

SDL_Color toSdl(Color c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

void tint(SDL_Texture* texture, Color c) {
    SDL_Color s = toSdl(c);
    SDL_SetTextureColorMod(texture, s.r, s.g, s.b);
    SDL_SetTextureAlphaMod(texture, s.a);
}

SDL_FRect toFRect(const Rect& r) { return {r.x, r.y, r.w, r.h}; }

} // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const std::filesystem::path& dataDir, std::function<void(const std::string&)> warn)
    : renderer_(renderer),
      sprites_(renderer, SpriteLibrary::spritesFile(dataDir), SpriteLibrary::iconSetFile(dataDir)),
      texts_(renderer, dataDir / "fonts.json"),
      warn_(std::move(warn)) {
    blank_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (!blank_) throw Error(std::string("cannot create a texture: ") + SDL_GetError());
    Uint32 white = 0xFFFFFFFF;
    SDL_UpdateTexture(blank_, nullptr, &white, 4);
    SDL_SetTextureBlendMode(blank_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() { SDL_DestroyTexture(blank_); }

void SdlRenderer::render(const DrawList& list) {
    int w = 0, h = 0;
    if (SDL_Texture* target = SDL_GetRenderTarget(renderer_))
        SDL_QueryTexture(target, nullptr, nullptr, &w, &h);
    else
        SDL_GetRendererOutputSize(renderer_, &w, &h);
    letterbox_ = Letterbox(w, h);
    texts_.beginFrame();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_Color clear = toSdl(list.clear);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
    SDL_FRect viewport = toFRect(letterbox_.viewport());
    SDL_RenderFillRectF(renderer_, &viewport);
    drawOver(list.commands);
}

void SdlRenderer::drawOver(const std::vector<DrawCommand>& commands) {
    clips_.assign(1, letterbox_.viewport());
    applyClip();
    for (const DrawCommand& c : commands) draw(c);
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderer::draw(const DrawCommand& c) {
    switch (c.kind) {
    case DrawCommand::Kind::PushClip: pushClip(c.rect); return;
    case DrawCommand::Kind::PopClip: popClip(); return;
    case DrawCommand::Kind::Text: drawText(c); return;
    case DrawCommand::Kind::Rect: drawQuad(blank_, 1, 1, c); return;
    case DrawCommand::Kind::Sprite: break;
    }
    const SpriteLibrary::Sprite* sprite = sprites_.find(c.sprite);
    if (!sprite) {
        if (warned_.insert(c.sprite).second && warn_)
            warn_("sprite \"" + c.sprite + "\" is not in data/art/sprites.json; drawn as a magenta box");
        DrawCommand box = c;
        box.color = {1, 0, 1, c.color.a};
        drawQuad(blank_, 1, 1, box);
        return;
    }
    bool whole = c.fill == FillMethod::None || c.fillAmount >= 1;
    if (sprite->slice > 0 && whole && c.rotation == 0)
        drawSliced(*sprite, c);
    else
        drawQuad(sprite->texture, sprite->width, sprite->height, c);
}

void SdlRenderer::drawQuad(SDL_Texture* texture, int texW, int texH, const DrawCommand& c) {
    float amount = c.fill == FillMethod::None ? 1.f : std::clamp(c.fillAmount, 0.f, 1.f);
    if (amount <= 0 || c.color.a <= 0) return;
    Rect canvasRect = c.rect;
    if (c.preserveAspect && texW > 0 && texH > 0) {
        float fit = std::min(c.rect.w / texW, c.rect.h / texH);
        Vec2 mid = c.rect.center();
        canvasRect = {mid.x - texW * fit * 0.5f, mid.y - texH * fit * 0.5f, texW * fit, texH * fit};
    }
    if (c.fill == FillMethod::Radial360 && amount < 1) return drawRadial(texture, c, canvasRect);
    Rect full = letterbox_.toOutput(canvasRect);
    Rect dst = full;
    SDL_Rect src{0, 0, texW, texH};
    if (c.fill == FillMethod::Horizontal) {
        // The origin is a side of the screen, also for a flipped sprite.
        bool fromRight = c.fillOrigin == 1;
        dst.w *= amount;
        if (fromRight) dst.x += full.w - dst.w;
        src.w = std::max(1, static_cast<int>(std::lround(texW * amount)));
        if (fromRight != c.flipX) src.x = texW - src.w;
    } else if (c.fill == FillMethod::Vertical) {
        bool fromTop = c.fillOrigin == 1;
        dst.h *= amount;
        if (!fromTop) dst.y += full.h - dst.h;
        src.h = std::max(1, static_cast<int>(std::lround(texH * amount)));
        if (!fromTop) src.y = texH - src.h;
    }
    tint(texture, c.color);
    SDL_FRect d = toFRect(dst);
    if (c.rotation == 0 && !c.flipX) {
        SDL_RenderCopyF(renderer_, texture, &src, &d);
        return;
    }
    // A partly filled sprite still turns about the centre of its whole rectangle.
    SDL_FPoint centre{full.x + full.w * 0.5f - dst.x, full.y + full.h * 0.5f - dst.y};
    SDL_RenderCopyExF(renderer_, texture, &src, &d, c.rotation, &centre, c.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

void SdlRenderer::drawSliced(const SpriteLibrary::Sprite& sprite, const DrawCommand& c) {
    Rect dst = letterbox_.toOutput(c.rect);
    // The border keeps its size in canvas pixels, shrunk where the rectangle is too small for it.
    float border = std::min({sprite.slice * letterbox_.scale(), dst.w * 0.5f, dst.h * 0.5f});
    int s = sprite.slice;
    int srcX[4] = {0, s, sprite.width - s, sprite.width};
    int srcY[4] = {0, s, sprite.height - s, sprite.height};
    float dstX[4] = {dst.x, dst.x + border, dst.x + dst.w - border, dst.x + dst.w};
    float dstY[4] = {dst.y, dst.y + border, dst.y + dst.h - border, dst.y + dst.h};
    tint(sprite.texture, c.color);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            SDL_Rect src{srcX[col], srcY[row], srcX[col + 1] - srcX[col], srcY[row + 1] - srcY[row]};
            SDL_FRect d{dstX[col], dstY[row], dstX[col + 1] - dstX[col], dstY[row + 1] - dstY[row]};
            if (src.w > 0 && src.h > 0 && d.w > 0 && d.h > 0) SDL_RenderCopyF(renderer_, sprite.texture, &src, &d);
        }
}

void SdlRenderer::drawRadial(SDL_Texture* texture, const DrawCommand& c, const Rect& r) {
    // A fan of triangles from the centre, clockwise from the origin side; each point of the
    // rectangle's outline keeps its texture coordinate, so the sprite is cut, not squeezed.
    Vec2 centre = r.center();
    float angle = c.rotation * std::numbers::pi_v<float> / 180.f;
    float cs = std::cos(angle), sn = std::sin(angle);
    SDL_Color colour = toSdl(c.color);
    auto vertex = [&](float u, float v) {
        Vec2 p{r.x + u * r.w - centre.x, r.y + v * r.h - centre.y};
        Vec2 turned{p.x * cs - p.y * sn + centre.x, p.x * sn + p.y * cs + centre.y};
        Vec2 out = letterbox_.toOutput(turned);
        return SDL_Vertex{{out.x, out.y}, colour, {c.flipX ? 1 - u : u, v}};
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
    SDL_Vertex fan[kSegments * 3];
    SDL_Vertex middle = vertex(0.5f, 0.5f);
    for (int i = 0; i < segments; ++i) {
        Vec2 a = outline(start + kStep * i), b = outline(start + std::min(kStep * (i + 1), sweep));
        fan[i * 3] = middle;
        fan[i * 3 + 1] = vertex(a.x, a.y);
        fan[i * 3 + 2] = vertex(b.x, b.y);
    }
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_RenderGeometry(renderer_, texture, fan, segments * 3, nullptr, 0);
}

void SdlRenderer::drawText(const DrawCommand& c) {
    if (c.color.a <= 0) return;
    float scale = letterbox_.scale();
    int pixelSize = std::max(1, static_cast<int>(std::lround(c.fontSize * scale)));
    int wrap = std::max(0, static_cast<int>(std::floor(c.rect.w * scale)));
    int align = c.align == TextAlign::Left ? 0 : c.align == TextAlign::Center ? 1 : 2;
    const TextCache::Texture* t = texts_.get(c.text, pixelSize, c.bold, wrap, align);
    if (!t) return;
    Rect box = letterbox_.toOutput(c.rect);
    float x = c.align == TextAlign::Left ? box.x : c.align == TextAlign::Center ? box.x + (box.w - t->width) * 0.5f : box.x + box.w - t->width;
    float y = box.y + (box.h - t->height) * 0.5f;
    // Whole pixels: the text was rendered at its window size and must not be resampled.
    SDL_FRect d{std::round(x), std::round(y), static_cast<float>(t->width), static_cast<float>(t->height)};
    SDL_Rect src{0, 0, t->width, t->height};
    tint(t->texture, c.color);
    if (c.rotation == 0) {
        SDL_RenderCopyF(renderer_, t->texture, &src, &d);
    } else {
        SDL_FPoint centre{box.x + box.w * 0.5f - d.x, box.y + box.h * 0.5f - d.y};
        SDL_RenderCopyExF(renderer_, t->texture, &src, &d, c.rotation, &centre, SDL_FLIP_NONE);
    }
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
    const Rect& r = clips_.back();
    int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
    SDL_Rect clip{x0, y0, static_cast<int>(std::lround(r.x + r.w)) - x0, static_cast<int>(std::lround(r.y + r.h)) - y0};
    // SDL reads an empty clip rectangle as no clipping; an empty clip must hide everything.
    if (clip.w <= 0 || clip.h <= 0) clip = {-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer_, &clip);
}

} // namespace fb

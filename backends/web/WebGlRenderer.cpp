#include "backends/web/WebGlRenderer.h"

#include "backends/web/WebGlue.h"
#include "platform/Error.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace fb {

namespace {

// The first page holds every sprite of the game and below them this many rows for the texts of a
// few full screens, so a frame draws from a single texture; a page added later has this size.
constexpr int kPageWidth = 2048;
constexpr int kPageHeight = 1024;
constexpr int kWhiteSize = 4;
constexpr size_t kMostVertices = std::numeric_limits<uint16_t>::max();

uint8_t channel(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

// The whole pixels that a clip rectangle (output pixels) lets through.
Rect scissorOf(const Rect& r) {
    float x0 = std::round(r.x), y0 = std::round(r.y);
    return {x0, y0, std::round(r.x + r.w) - x0, std::round(r.y + r.h) - y0};
}

int textAlign(TextAlign align) { return align == TextAlign::Left ? 0 : align == TextAlign::Center ? 1 : 2; }

} // namespace

WebGlRenderer::WebGlRenderer(const std::filesystem::path& dataDir, std::function<void(const std::string&)> warn)
    : sprites_(dataDir), atlas_(kPageWidth, kPageHeight, fb_js_gl_max_texture()), texts_(atlas_),
      warn_(std::move(warn)) {
    static_assert(sizeof(Vertex) == 20, "forgebound_webgl.js reads vertices of 20 bytes");
    std::vector<std::pair<int, int>> sizes;
    for (size_t id = 0; id < sprites_.size(); ++id) {
        const WebSprites::Picture& p = sprites_.picture(static_cast<int>(id));
        sizes.push_back({p.w, p.h});
    }
    sizes.push_back({kWhiteSize, kWhiteSize});
    atlas_.openPageFor(sizes);
    auto place = [&](int w, int h) {
        std::optional<WebAtlas::Slot> slot = atlas_.allocate(w, h, true);
        if (!slot)
            throw Error("a sprite of " + std::to_string(w) + " x " + std::to_string(h) +
                        " pixels does not fit this GPU's textures (at most " + std::to_string(fb_js_gl_max_texture()) +
                        " on a side); make it smaller in data/art/sprites.json");
        return *slot;
    };
    for (size_t id = 0; id < sprites_.size(); ++id) {
        const WebSprites::Picture& p = sprites_.picture(static_cast<int>(id));
        spriteSlots_.push_back(place(p.w, p.h));
        const WebAtlas::Slot& s = spriteSlots_.back();
        fb_js_gl_place_sprite(static_cast<int>(id), s.page, s.x, s.y);
    }
    white_ = place(kWhiteSize, kWhiteSize);
    // The frame of the white square is white too, so a stretched square has no soft edge.
    fb_js_gl_place_white(white_.page, white_.x - WebAtlas::kFrame, white_.y - WebAtlas::kFrame,
                         kWhiteSize + 2 * WebAtlas::kFrame, kWhiteSize + 2 * WebAtlas::kFrame);
}

void WebGlRenderer::render(const DrawList& list) {
    int size[2] = {0, 0};
    if (!fb_js_canvas_fit(size)) return;
    int w = size[0], h = size[1];
    letterbox_ = Letterbox(w, h);
    drawCalls_ = 0;
    clips_.assign(1, letterbox_.viewport());
    scissor_ = {};
    applyClip();
    int state =
        fb_js_gl_begin(w, h, scissor_.x, scissor_.y, scissor_.w, scissor_.h, list.clear.r, list.clear.g, list.clear.b);
    if (state < 0) return;
    if (state > 0) texts_.clear();
    texts_.beginFrame();
    findCovers(list.commands);
    for (size_t i = 0; i < list.commands.size(); ++i) draw(list.commands[i], i);
    flush();
}

void WebGlRenderer::findCovers(const std::vector<DrawCommand>& commands) {
    covers_.clear();
    std::vector<Rect> clips(1, letterbox_.viewport());
    for (size_t i = 0; i < commands.size(); ++i) {
        const DrawCommand& c = commands[i];
        if (c.kind == DrawCommand::Kind::PushClip)
            clips.push_back(clips.back().intersect(letterbox_.toOutput(c.rect)));
        else if (c.kind == DrawCommand::Kind::PopClip && clips.size() > 1)
            clips.pop_back();
        else if (paintsOpaque(c))
            covers_.add(i, letterbox_.toOutput(c.rect), scissorOf(clips.back()));
    }
}

bool WebGlRenderer::paintsOpaque(const DrawCommand& c) const {
    if (c.color.a < 1 || c.rotation != 0 || c.preserveAspect || (c.fill != FillMethod::None && c.fillAmount < 1))
        return false;
    if (c.kind == DrawCommand::Kind::Rect) return true;
    int id = c.kind == DrawCommand::Kind::Sprite ? sprites_.find(c.sprite) : -1;
    return id >= 0 && sprites_.picture(id).opaque;
}

void WebGlRenderer::draw(const DrawCommand& c, size_t index) {
    switch (c.kind) {
    case DrawCommand::Kind::PushClip: pushClip(c.rect); return;
    case DrawCommand::Kind::PopClip: popClip(); return;
    default: break;
    }
    if (clipEmpty_ || c.color.a <= 0) return;
    switch (c.kind) {
    case DrawCommand::Kind::Text: drawText(c); return;
    case DrawCommand::Kind::Rect: drawPicture(white_, c, index); return;
    default: break;
    }
    int id = sprites_.find(c.sprite);
    if (id < 0) {
        if (warned_.insert(c.sprite).second && warn_)
            warn_("sprite \"" + c.sprite + "\" is not in data/art/sprites.json; drawn as a magenta box");
        DrawCommand box = c;
        box.color = {1, 0, 1, c.color.a};
        drawPicture(white_, box, index);
        return;
    }
    bool whole = c.fill == FillMethod::None || c.fillAmount >= 1;
    if (sprites_.picture(id).slice > 0 && whole && c.rotation == 0) {
        Rect seen = letterbox_.toOutput(c.rect).intersect(scissorRect());
        Rect left = covers_.uncovered(index, seen);
        if (left.w > 0 && left.h > 0) drawSliced(id, c);
    } else {
        drawPicture(spriteSlots_[static_cast<size_t>(id)], c, index);
    }
}

void WebGlRenderer::drawPicture(const WebAtlas::Slot& picture, const DrawCommand& c, size_t index) {
    float amount = c.fill == FillMethod::None ? 1.f : std::clamp(c.fillAmount, 0.f, 1.f);
    if (amount <= 0) return;
    float texW = static_cast<float>(picture.w), texH = static_cast<float>(picture.h);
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
        // rectangle, so every pixel still drawn samples the picture where it did.
        Rect seen = dst.intersect(scissorRect());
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
    addQuad(picture, dst, part, c.color, c.rotation, full.center(), c.flipX);
}

void WebGlRenderer::drawSliced(int sprite, const DrawCommand& c) {
    const WebSprites::Picture& picture = sprites_.picture(sprite);
    const WebAtlas::Slot& slot = spriteSlots_[static_cast<size_t>(sprite)];
    Rect dst = letterbox_.toOutput(c.rect);
    // The border keeps its size in canvas pixels, shrunk where the rectangle is too small for it.
    float border = std::min({picture.slice * letterbox_.scale(), dst.w * 0.5f, dst.h * 0.5f});
    float s = static_cast<float>(picture.slice);
    float w = static_cast<float>(slot.w), h = static_cast<float>(slot.h);
    float srcX[4] = {0, s, w - s, w};
    float srcY[4] = {0, s, h - s, h};
    float dstX[4] = {dst.x, dst.x + border, dst.x + dst.w - border, dst.x + dst.w};
    float dstY[4] = {dst.y, dst.y + border, dst.y + dst.h - border, dst.y + dst.h};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            Rect part{srcX[col], srcY[row], srcX[col + 1] - srcX[col], srcY[row + 1] - srcY[row]};
            Rect d{dstX[col], dstY[row], dstX[col + 1] - dstX[col], dstY[row + 1] - dstY[row]};
            if (part.w > 0 && part.h > 0 && d.w > 0 && d.h > 0) addQuad(slot, d, part, c.color, 0, {}, false);
        }
}

void WebGlRenderer::drawRadial(const WebAtlas::Slot& picture, const DrawCommand& c, const Rect& r) {
    // A fan of triangles from the centre, clockwise from the origin side; each point of the
    // rectangle's outline keeps its texture coordinate, so the sprite is cut, not squeezed.
    Vec2 centre = r.center();
    float angle = c.rotation * std::numbers::pi_v<float> / 180.f;
    float cs = std::cos(angle), sn = std::sin(angle);
    auto [pageWidth, pageHeight] = atlas_.pageSize(picture.page);
    float pageW = static_cast<float>(pageWidth), pageH = static_cast<float>(pageHeight);
    uint8_t k[4] = {channel(c.color.r), channel(c.color.g), channel(c.color.b), channel(c.color.a)};
    auto vertex = [&](float u, float v) {
        Vec2 p{r.x + u * r.w - centre.x, r.y + v * r.h - centre.y};
        Vec2 out = letterbox_.toOutput(Vec2{p.x * cs - p.y * sn + centre.x, p.x * sn + p.y * cs + centre.y});
        float texU = (static_cast<float>(picture.x) + (c.flipX ? 1 - u : u) * static_cast<float>(picture.w)) / pageW;
        float texV = (static_cast<float>(picture.y) + v * static_cast<float>(picture.h)) / pageH;
        return Vertex{out.x, out.y, texU, texV, k[0], k[1], k[2], k[3]};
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
    use(picture.page, static_cast<size_t>(segments) + 2);
    auto middle = static_cast<uint16_t>(vertices_.size());
    vertices_.push_back(vertex(0.5f, 0.5f));
    for (int i = 0; i <= segments; ++i) {
        Vec2 a = outline(start + std::min(kStep * static_cast<float>(i), sweep));
        vertices_.push_back(vertex(a.x, a.y));
    }
    for (int i = 1; i <= segments; ++i)
        for (int corner : {0, i, i + 1}) indices_.push_back(static_cast<uint16_t>(middle + corner));
}

void WebGlRenderer::drawText(const DrawCommand& c) {
    float scale = letterbox_.scale();
    int pixelSize = std::max(1, static_cast<int>(std::lround(c.fontSize * scale)));
    int wrap = std::max(0, static_cast<int>(std::floor(c.rect.w * scale)));
    const WebAtlas::Slot* text = texts_.get(c.text, pixelSize, c.bold, wrap, textAlign(c.align));
    if (!text) return;
    Rect box = letterbox_.toOutput(c.rect);
    float w = static_cast<float>(text->w), h = static_cast<float>(text->h);
    float x = c.align == TextAlign::Left     ? box.x
              : c.align == TextAlign::Center ? box.x + (box.w - w) * 0.5f
                                             : box.x + box.w - w;
    float y = box.y + (box.h - h) * 0.5f;
    // Whole pixels: the text was laid out at its output size and must not be resampled.
    addQuad(*text, {std::round(x), std::round(y), w, h}, {0, 0, w, h}, c.color, c.rotation, box.center(), false);
}

void WebGlRenderer::addQuad(const WebAtlas::Slot& picture, const Rect& dst, const Rect& part, const Color& colour,
                            float rotation, Vec2 pivot, bool flipX) {
    auto [pageW, pageH] = atlas_.pageSize(picture.page);
    float u0 = (static_cast<float>(picture.x) + part.x) / static_cast<float>(pageW);
    float u1 = (static_cast<float>(picture.x) + part.x + part.w) / static_cast<float>(pageW);
    float v0 = (static_cast<float>(picture.y) + part.y) / static_cast<float>(pageH);
    float v1 = (static_cast<float>(picture.y) + part.y + part.h) / static_cast<float>(pageH);
    if (flipX) std::swap(u0, u1);
    uint8_t r = channel(colour.r), g = channel(colour.g), b = channel(colour.b), a = channel(colour.a);
    Vertex corners[4] = {
        {dst.x, dst.y, u0, v0, r, g, b, a},
        {dst.x + dst.w, dst.y, u1, v0, r, g, b, a},
        {dst.x + dst.w, dst.y + dst.h, u1, v1, r, g, b, a},
        {dst.x, dst.y + dst.h, u0, v1, r, g, b, a},
    };
    if (rotation != 0) {
        // Degrees clockwise on screen, where y points down.
        float angle = rotation * std::numbers::pi_v<float> / 180.f;
        float cs = std::cos(angle), sn = std::sin(angle);
        for (Vertex& v : corners) {
            float x = v.x - pivot.x, y = v.y - pivot.y;
            v.x = x * cs - y * sn + pivot.x;
            v.y = x * sn + y * cs + pivot.y;
        }
    }
    use(picture.page, 4);
    auto first = static_cast<uint16_t>(vertices_.size());
    vertices_.insert(vertices_.end(), corners, corners + 4);
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(static_cast<uint16_t>(first + i));
}

void WebGlRenderer::use(int page, size_t vertices) {
    if (page != page_ || vertices_.size() + vertices > kMostVertices) flush();
    page_ = page;
}

void WebGlRenderer::flush() {
    if (indices_.empty()) return;
    fb_js_gl_draw(page_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                  static_cast<int>(indices_.size()), scissor_.x, scissor_.y, scissor_.w, scissor_.h);
    ++drawCalls_;
    vertices_.clear();
    indices_.clear();
}

void WebGlRenderer::pushClip(const Rect& canvasRect) {
    clips_.push_back(clips_.back().intersect(letterbox_.toOutput(canvasRect)));
    applyClip();
}

void WebGlRenderer::popClip() {
    // An unbalanced pop never removes the canvas viewport.
    if (clips_.size() > 1) clips_.pop_back();
    applyClip();
}

Rect WebGlRenderer::scissorRect() const {
    return {static_cast<float>(scissor_.x), static_cast<float>(scissor_.y), static_cast<float>(scissor_.w),
            static_cast<float>(scissor_.h)};
}

void WebGlRenderer::applyClip() {
    Rect r = scissorOf(clips_.back());
    Scissor clip{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w), static_cast<int>(r.h)};
    clipEmpty_ = clip.w <= 0 || clip.h <= 0;
    // The same clip again (a scroll view filling its parent) keeps the batch going.
    if (clipEmpty_ || clip == scissor_) return;
    flush();
    scissor_ = clip;
}

} // namespace fb

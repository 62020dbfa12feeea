/*
 * Turns draw commands into vertices and 16-bit indices, which wait in runs until flush() hands
 * them to the submit callback. The letterbox must be set before findCovers() and beginPass(),
 * since both start their clips from its viewport; add() then takes the commands in list order,
 * because pushes and pops change the clip for those after them. Rectangles, sprites and texts end
 * in addQuad(), a part-filled radial picture in drawRadial(), and both call use() to get a run for
 * their page and clip. While measuring, these two only count and grow the bounds. A last flush()
 * is needed, or the quads still collected are not drawn.
 */
#include "backends/sdl/QuadBatch.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace fb {

namespace {

// With at most 65535 vertices in a batch the highest index is 65534, which a uint16_t still holds.
constexpr size_t kMostVertices = std::numeric_limits<uint16_t>::max();

// The clamp comes first so that the cast cannot wrap; 0.5 becomes 127.5 and rounds to 128.
uint8_t channel(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

} // namespace

// Rounds the two edges and takes the size from them, so rectangles that share an edge still meet
// without a gap or overlap. For x 0.4 and w 10.3 the edges are 0 and 11, giving a width of 11,
// where rounding the width alone would give 10.
PixelRect PixelRect::within(const Rect& r) {
    int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
    return {x0, y0, static_cast<int>(std::lround(r.x + r.w)) - x0, static_cast<int>(std::lround(r.y + r.h)) - y0};
}

PixelRect PixelRect::intersect(const PixelRect& o) const {
    int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    int x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
    // Rectangles that miss or only touch each other give a size of zero, never a negative one.
    if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect PixelRect::toRect() const {
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)};
}

QuadBatch::QuadBatch(Sprites sprites, AtlasPicture white, Submit submit, std::function<void(const std::string&)> warn)
    : sprites_(std::move(sprites)), white_(white), submit_(std::move(submit)), warn_(std::move(warn)) {}

void QuadBatch::findCovers(const std::vector<DrawCommand>& commands) {
    covers_.clear();
    // A clip stack of its own, kept by the same rules as pushClip() and popClip(), so a cover is
    // limited to what its command may paint. A pop that finds only the viewport falls through to
    // paintsOpaque(), which turns it down by its kind.
    std::vector<Rect> clips(1, letterbox_.viewport());
    for (size_t i = 0; i < commands.size(); ++i) {
        const DrawCommand& c = commands[i];
        if (c.kind == DrawCommand::Kind::PushClip)
            clips.push_back(clips.back().intersect(letterbox_.toOutput(c.rect)));
        else if (c.kind == DrawCommand::Kind::PopClip && clips.size() > 1)
            clips.pop_back();
        else if (paintsOpaque(c))
            covers_.add(i, letterbox_.toOutput(c.rect), PixelRect::within(clips.back()).toRect());
    }
}

bool QuadBatch::paintsOpaque(const DrawCommand& c) const {
    // Each of these can leave part of the rectangle see-through or unpainted: a turned picture
    // misses its corners, a kept aspect can leave bands at the sides. Claiming such a command as a
    // cover would leave holes where earlier quads were cut away.
    if (c.color.a < 1 || c.rotation != 0 || c.preserveAspect || (c.fill != FillMethod::None && c.fillAmount < 1))
        return false;
    if (c.kind == DrawCommand::Kind::Rect) return true;
    if (c.kind != DrawCommand::Kind::Sprite) return false;
    std::optional<AtlasSprite> sprite = sprites_(c.sprite);
    return sprite && sprite->opaque;
}

// The area is stored before applyClip(), which reads it. Clips left over from an earlier pass are
// dropped.
void QuadBatch::beginPass(const PixelRect& area) {
    area_ = area;
    clips_.assign(1, letterbox_.viewport());
    applyClip();
}

// Leaves the clip stack alone, so this clip holds only until the next push, pop or beginPass()
// works out the clip from the stack again.
void QuadBatch::setClip(const PixelRect& clip) {
    commandClip_ = appliedClip_ = clip;
    clipEmpty_ = clip.empty();
}

// Clip commands are handled before the test for an empty clip. Were they skipped under one, the
// matching pop would take away an outer clip instead.
void QuadBatch::add(const DrawCommand& c, size_t index, const AtlasPicture* text) {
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
    std::optional<AtlasSprite> sprite = sprites_(c.sprite);
    if (!sprite) {
        // insert() reports true only the first time a name is seen, so a sprite missing in each
        // frame is warned about once.
        if (warned_.insert(c.sprite).second && warn_)
            warn_("sprite \"" + c.sprite + "\" is not in data/art/sprites.json; drawn as a magenta box");
        // The copy keeps the rectangle, fill, rotation and alpha, so the box appears where and as
        // strongly as the sprite would have.
        DrawCommand box = c;
        box.color = {1, 0, 1, c.color.a};
        drawPicture(white_, box, index);
        return;
    }
    // Nine slices are used only for a whole, unturned sprite, as drawSliced() handles neither a
    // fill amount nor a rotation. Otherwise the picture is stretched as one piece.
    bool whole = c.fill == FillMethod::None || c.fillAmount >= 1;
    if (sprite->slice > 0 && whole && c.rotation == 0)
        drawSliced(*sprite, c, index);
    else
        drawPicture(sprite->picture, c, index);
}

void QuadBatch::drawPicture(const AtlasPicture& picture, const DrawCommand& c, size_t index) {
    float amount = c.fill == FillMethod::None ? 1.f : std::clamp(c.fillAmount, 0.f, 1.f);
    if (amount <= 0) return;
    float texW = static_cast<float>(picture.w), texH = static_cast<float>(picture.h);
    Rect canvasRect = c.rect;
    if (c.preserveAspect) {
        // The smaller ratio makes the picture fit both ways. A 100x50 picture in a 200x200
        // rectangle has ratios 2 and 4, so it is drawn at 200x100, centred with 50 free above and
        // below.
        float fit = std::min(c.rect.w / texW, c.rect.h / texH);
        Vec2 mid = c.rect.center();
        canvasRect = {mid.x - texW * fit * 0.5f, mid.y - texH * fit * 0.5f, texW * fit, texH * fit};
    }
    // Passes the canvas rectangle, because drawRadial() turns its points on the canvas and maps
    // them to the output itself. A full radial fill goes on as a plain quad.
    if (c.fill == FillMethod::Radial360 && amount < 1) return drawRadial(picture, c, canvasRect);
    Rect full = letterbox_.toOutput(canvasRect);
    Rect dst = full;
    Rect part{0, 0, texW, texH};
    if (c.fill == FillMethod::Horizontal) {
        // The origin is a side of the screen, also for a flipped sprite.
        bool fromRight = c.fillOrigin == 1;
        // Rectangle and picture part shrink by the same share, so the picture is cut and not
        // squeezed. At 0.25 from the right, a 200 wide rectangle keeps its last 50 pixels and a
        // 100 wide picture its columns from 75.
        dst.w *= amount;
        if (fromRight) dst.x += full.w - dst.w;
        part.w *= amount;
        // A flipped sprite shows its left columns on the right of the screen, so when both are set
        // the part stays at 0.
        if (fromRight != c.flipX) part.x = texW - part.w;
    } else if (c.fill == FillMethod::Vertical) {
        // With y pointing down, an origin of 1 keeps the upper edge in place; other values fill
        // from the bottom, moving the top edge down.
        bool fromTop = c.fillOrigin == 1;
        dst.h *= amount;
        if (!fromTop) dst.y += full.h - dst.h;
        part.h *= amount;
        if (!fromTop) part.y = texH - part.h;
    }
    // Turned quads are left whole, since the cut works on upright rectangles. The size test also
    // keeps the divisions below from dividing by zero.
    if (c.rotation == 0 && dst.w > 0 && dst.h > 0) {
        // What later opaque quads hide is left out; the picture's part shrinks with the
        // rectangle, so every pixel still drawn samples the picture where it did. The cut
        // follows the command's clip, not the pass's area, so a frame drawn in parts has the same
        // triangles as one drawn whole.
        Rect seen = dst.intersect(commandClip_.toRect());
        Rect left = covers_.uncovered(index, seen);
        if (left.w <= 0 || left.h <= 0) return;
        // If nothing is hidden the quad stays as it was, even where it reaches past the clip; the
        // run's clip trims that.
        if (!(left == seen)) {
            // The shares of the width at which the remaining piece starts and ends: for a
            // rectangle at 100, 200 wide, a piece from 150 to 250 gives 0.25 and 0.75. A flipped
            // picture is read from the other side, so its part starts at 1 - to. These need the
            // uncut dst, which is replaced only afterwards.
            float from = (left.x - dst.x) / dst.w, to = (left.x + left.w - dst.x) / dst.w;
            part = {part.x + (c.flipX ? 1 - to : from) * part.w, part.y + (left.y - dst.y) / dst.h * part.h,
                    (to - from) * part.w, left.h / dst.h * part.h};
            dst = left;
        }
    }
    // A partly filled sprite still turns about the centre of its whole rectangle.
    addQuad(picture, dst, part, c.color, c.rotation, full.center(), c.flipX);
}

void QuadBatch::drawSliced(const AtlasSprite& sprite, const DrawCommand& c, size_t index) {
    Rect dst = letterbox_.toOutput(c.rect);
    if (dst.w > 0 && dst.h > 0) {
        // Covers are used here only to drop a panel that is hidden altogether; a partly hidden one
        // is drawn with its full pieces.
        Rect left = covers_.uncovered(index, dst.intersect(commandClip_.toRect()));
        if (left.w <= 0 || left.h <= 0) return;
    }
    // The border keeps its size in canvas pixels, shrunk where the rectangle is too small for it.
    float border = std::min({static_cast<float>(sprite.slice) * letterbox_.scale(), dst.w * 0.5f, dst.h * 0.5f});
    float s = static_cast<float>(sprite.slice);
    float w = static_cast<float>(sprite.picture.w), h = static_cast<float>(sprite.picture.h);
    float srcX[4] = {0, s, w - s, w};
    float srcY[4] = {0, s, h - s, h};
    // Only the output border shrinks, the source keeps its full slice. With a slice of 12 at scale
    // 2 the border would be 24, but on a rectangle 40 wide it becomes 20, so the middle column has
    // no width and is skipped below.
    float dstX[4] = {dst.x, dst.x + border, dst.x + dst.w - border, dst.x + dst.w};
    float dstY[4] = {dst.y, dst.y + border, dst.y + dst.h - border, dst.y + dst.h};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            Rect part{srcX[col], srcY[row], srcX[col + 1] - srcX[col], srcY[row + 1] - srcY[row]};
            Rect d{dstX[col], dstY[row], dstX[col + 1] - dstX[col], dstY[row + 1] - dstY[row]};
            if (part.w > 0 && part.h > 0 && d.w > 0 && d.h > 0) addQuad(sprite.picture, d, part, c.color, 0, {}, false);
        }
}

void QuadBatch::drawRadial(const AtlasPicture& picture, const DrawCommand& c, const Rect& r) {
    // A fan of triangles from the centre, clockwise from the origin side; each point of the
    // rectangle's outline keeps its texture coordinate, so the sprite is cut, not squeezed.
    Vec2 centre = r.center();
    float angle = c.rotation * std::numbers::pi_v<float> / 180.f;
    float cs = std::cos(angle), sn = std::sin(angle);
    uint8_t k[4] = {channel(c.color.r), channel(c.color.g), channel(c.color.b), channel(c.color.a)};
    float pageW = static_cast<float>(picture.pageWidth), pageH = static_cast<float>(picture.pageHeight);
    // Takes a point as shares of the rectangle, turns it about the centre on the canvas, then maps
    // it to the output. The flip changes only the texture coordinate, so the sweep stays clockwise
    // on screen.
    auto vertex = [&](float u, float v) {
        Vec2 p{r.x + u * r.w - centre.x, r.y + v * r.h - centre.y};
        Vec2 out = letterbox_.toOutput(Vec2{p.x * cs - p.y * sn + centre.x, p.x * sn + p.y * cs + centre.y});
        float texU = (static_cast<float>(picture.x) + (c.flipX ? 1 - u : u) * static_cast<float>(picture.w)) / pageW;
        float texV = (static_cast<float>(picture.y) + v * static_cast<float>(picture.h)) / pageH;
        return QuadVertex{out.x, out.y, texU, texV, k[0], k[1], k[2], k[3]};
    };
    // The outline point in the direction `a` (radians clockwise from up), in unit rect coordinates.
    auto outline = [](float a) {
        // Scaling the longer component to 0.5 puts the point on the outline: straight up gives
        // (0.5, 0), an eighth of a turn gives the corner (1, 0).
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
    // An amount of 0.3 is 9.6 steps, so 10 segments; the last outline point is held at the sweep
    // and its triangle is narrower.
    int segments = std::clamp(static_cast<int>(std::ceil(sweep / kStep)), 1, kSegments);
    // Room for the centre and one more outline point than there are segments.
    QuadVertex fan[kSegments + 2];
    fan[0] = vertex(0.5f, 0.5f);
    for (int i = 0; i <= segments; ++i) {
        Vec2 a = outline(start + std::min(kStep * static_cast<float>(i), sweep));
        fan[i + 1] = vertex(a.x, a.y);
    }
    Rect out = letterbox_.toOutput(r);
    count({out.x, out.y, out.w, out.h * std::clamp(c.fillAmount, 0.f, 1.f)}); // about the fan's share
    if (measuring_) {
        for (int i = 0; i <= segments + 1; ++i) grow(fan[i].x, fan[i].y);
        return;
    }
    // Must come before the vertex count is read: use() may flush, and the fan then starts at index
    // 0 of an emptied batch.
    use(picture.page, static_cast<size_t>(segments) + 2);
    auto middle = static_cast<uint16_t>(vertices_.size());
    vertices_.insert(vertices_.end(), fan, fan + segments + 2);
    for (int i = 1; i <= segments; ++i)
        for (int corner : {0, i, i + 1}) indices_.push_back(static_cast<uint16_t>(middle + corner));
    runs_.back().indexCount += static_cast<uint32_t>(segments) * 3;
}

// The box only places the text; the picture keeps its own size and may reach past it. It takes no
// command index, as texts are not cut by covers.
void QuadBatch::drawText(const AtlasPicture& text, const DrawCommand& c) {
    Rect box = letterbox_.toOutput(c.rect);
    float w = static_cast<float>(text.w), h = static_cast<float>(text.h);
    float x = c.align == TextAlign::Left     ? box.x
              : c.align == TextAlign::Center ? box.x + (box.w - w) * 0.5f
                                             : box.x + box.w - w;
    float y = box.y + (box.h - h) * 0.5f;
    // Whole pixels: the text was laid out at its output size and must not be resampled.
    addQuad(text, {std::round(x), std::round(y), w, h}, {0, 0, w, h}, c.color, c.rotation, box.center(), false);
}

void QuadBatch::addQuad(const AtlasPicture& picture, const Rect& dst, const Rect& part, const Color& colour,
                        float rotation, Vec2 pivot, bool flipX) {
    float pageW = static_cast<float>(picture.pageWidth), pageH = static_cast<float>(picture.pageHeight);
    float u0 = (static_cast<float>(picture.x) + part.x) / pageW;
    float u1 = (static_cast<float>(picture.x) + part.x + part.w) / pageW;
    float v0 = (static_cast<float>(picture.y) + part.y) / pageH;
    float v1 = (static_cast<float>(picture.y) + part.y + part.h) / pageH;
    if (flipX) std::swap(u0, u1);
    uint8_t r = channel(colour.r), g = channel(colour.g), b = channel(colour.b), a = channel(colour.a);
    // Clockwise from the top left; the index order below splits the quad along the diagonal from
    // corner 0 to corner 2.
    QuadVertex corners[4] = {
        {dst.x, dst.y, u0, v0, r, g, b, a},
        {dst.x + dst.w, dst.y, u1, v0, r, g, b, a},
        {dst.x + dst.w, dst.y + dst.h, u1, v1, r, g, b, a},
        {dst.x, dst.y + dst.h, u0, v1, r, g, b, a},
    };
    if (rotation != 0) {
        // Degrees clockwise on screen, where y points down.
        float angle = rotation * std::numbers::pi_v<float> / 180.f;
        float cs = std::cos(angle), sn = std::sin(angle);
        for (QuadVertex& v : corners) {
            float x = v.x - pivot.x, y = v.y - pivot.y;
            v.x = x * cs - y * sn + pivot.x;
            v.y = x * sn + y * cs + pivot.y;
        }
    }
    // Counts the upright rectangle, also for a turned quad, and counts while measuring too.
    count(dst);
    if (measuring_) {
        for (const QuadVertex& v : corners) grow(v.x, v.y);
        return;
    }
    use(picture.page, 4);
    auto first = static_cast<uint16_t>(vertices_.size());
    vertices_.insert(vertices_.end(), corners, corners + 4);
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(static_cast<uint16_t>(first + i));
    runs_.back().indexCount += 6;
}

void QuadBatch::use(int page, size_t vertexCount) {
    if (vertices_.size() + vertexCount > kMostVertices) flush();
    // Only the last run is compared, which keeps the drawing order: pages A, B, A make three runs.
    // A new run starts with no indices, so the caller has to add its own to indexCount.
    if (runs_.empty() || runs_.back().page != page || !(runs_.back().clip == appliedClip_))
        runs_.push_back({page, appliedClip_, static_cast<uint32_t>(indices_.size()), 0});
}

void QuadBatch::flush() {
    if (!indices_.empty()) {
        drawCalls_ += static_cast<int>(runs_.size());
        // The callback reads the vectors in place, so they are cleared only after it returns.
        submit_(*this);
    }
    vertices_.clear();
    indices_.clear();
    runs_.clear();
}

QuadBatch::Bounds QuadBatch::takeBounds() {
    Bounds b = bounds_;
    // The reset bounds are inside out, so they count as empty until grow() takes in a point.
    bounds_ = {};
    return b;
}

void QuadBatch::resetCounts() {
    quads_ = 0;
    coveredPixels_ = 0;
    drawCalls_ = 0;
}

void QuadBatch::count(const Rect& dst) {
    ++quads_;
    // Quads that overlap are each counted, so the sum can exceed the area of the output.
    Rect seen = dst.intersect(appliedClip_.toRect());
    if (seen.w > 0 && seen.h > 0) coveredPixels_ += static_cast<double>(seen.w) * seen.h;
}

void QuadBatch::grow(float x, float y) {
    bounds_.x0 = std::min(bounds_.x0, x);
    bounds_.y0 = std::min(bounds_.y0, y);
    bounds_.x1 = std::max(bounds_.x1, x);
    bounds_.y1 = std::max(bounds_.y1, y);
}

void QuadBatch::pushClip(const Rect& canvasRect) {
    // Intersecting with the clip above means an inner clip can never show more than its outer one.
    // The stack keeps unrounded values, so nesting does not add up rounding errors.
    clips_.push_back(clips_.back().intersect(letterbox_.toOutput(canvasRect)));
    applyClip();
}

void QuadBatch::popClip() {
    // An unbalanced pop never removes the canvas viewport.
    if (clips_.size() > 1) clips_.pop_back();
    applyClip();
}

void QuadBatch::applyClip() {
    PixelRect clip = PixelRect::within(clips_.back());
    PixelRect cut = clip.intersect(area_);
    clipEmpty_ = clip.empty() || cut.empty();
    // The two clips keep their last values under an empty clip, so showing() has to be asked
    // before they are relied on.
    if (clipEmpty_) return;
    commandClip_ = clip;
    appliedClip_ = cut;
}

} // namespace fb

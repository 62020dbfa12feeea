/*
 * Turns the scene tree into a flat list of draw commands. buildDrawList lays out the UI, then has
 * one Builder append the world and after it the canvases, so the UI lies over the world. The world
 * pass gathers its drawables first and sorts them, while a canvas is walked recursively, parents
 * before children. Both passes append to the same vector, whose order is the drawing order, and
 * close each PushClip with a PopClip.
 */
#include "platform/DrawList.h"

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/ParticleEffect.h"
#include "platform/ScrollView.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/UiLayout.h"
#include "platform/WorldText.h"

#include <algorithm>
#include <cmath>

namespace fb {
namespace {

// One drawable of the world, in the order it is met in the tree.
struct WorldItem {
    int order;
    uint32_t sequence;
    Component* component;
};

// Serves a single build: items_ and sequence_ are not reset, so a second call of world() would
// draw the first call's items again.
class Builder {
public:
    Builder(Engine& engine, DrawList& list) : engine_(engine), out_(list.commands) {}

    void world() {
        Camera* camera = Camera::main(engine_);
        // Without a main camera the world adds nothing, not even a clip, and the canvases are
        // still drawn.
        if (!camera) return;
        for (Object* root : engine_.roots()) collectWorld(*root);
        // std::sort is not stable, but sequence differs for each item, so equal orders still
        // resolve to tree order.
        std::sort(items_.begin(), items_.end(), [](const WorldItem& a, const WorldItem& b) {
            return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
        });
        Rect view = camera->viewport();
        // The reference is good only until the next emplace_back, which may move the vector, so
        // the clip is filled in before the background is added.
        DrawCommand& clip = out_.emplace_back();
        clip.kind = DrawCommand::Kind::PushClip;
        clip.rect = view;
        if (camera->background().a > 0) {
            DrawCommand& bg = out_.emplace_back();
            bg.rect = view;
            bg.color = camera->background();
        }
        float ppu = camera->pixelsPerUnit();
        for (const WorldItem& item : items_) {
            if (auto* sprite = dynamic_cast<SpriteRenderer*>(item.component))
                drawSprite(*camera, ppu, view, *sprite);
            else if (auto* text = dynamic_cast<WorldText*>(item.component))
                drawWorldText(*camera, ppu, view, *text);
            else if (auto* effect = dynamic_cast<ParticleEffect*>(item.component))
                drawParticles(*camera, ppu, view, *effect);
        }
        out_.emplace_back().kind = DrawCommand::Kind::PopClip;
    }

    void canvases() {
        std::vector<std::pair<int, Object*>> roots;
        for (Object* root : engine_.roots()) collectCanvases(*root, roots);
        // Stable, so canvases with equal sortOrder keep the tree order in which they were
        // collected.
        std::stable_sort(roots.begin(), roots.end(), [](auto& a, auto& b) { return a.first < b.first; });
        UiFrame screen;
        screen.layout = {0, 0, kCanvasWidth, kCanvasHeight};
        Rect none{0, 0, 0, 0};
        for (auto& [order, canvas] : roots) {
            // A canvas below a UI object is placed in that parent's frame, others in the whole
            // reference canvas. The final true lets the canvas itself past the isLayer check in
            // ui().
            const Object* parent = canvas->parent();
            ui(*canvas, parent && parent->isUi() ? parent->uiFrame() : screen, 0, false, none, true);
        }
    }

private:
    static bool isLayer(const Object& object) {
        const Canvas* canvas = object.getComponent<Canvas>();
        return canvas && canvas->enabled();
    }

    void collectWorld(Object& object) {
        // Stopping here leaves out the whole subtree, so activeSelf is enough and no ancestor need
        // be checked.
        if (!object.activeSelf()) return;
        for (auto& c : object.components()) {
            if (!c->enabled()) continue;
            if (auto* s = componentCast<SpriteRenderer>(c.get()))
                items_.push_back({s->sortingOrder(), sequence_++, s});
            else if (auto* t = componentCast<WorldText>(c.get()))
                items_.push_back({t->sortingOrder(), sequence_++, t});
            else if (auto* p = componentCast<ParticleEffect>(c.get()); p && p->isPlaying())
                items_.push_back({p->sortingOrder(), sequence_++, p});
        }
        for (Object* child : object.children()) collectWorld(*child);
    }

    // Every enabled canvas of the tree, nested ones included: a canvas below another is a layer
    // of its own, drawn in sortOrder with the others rather than in its parent's place.
    void collectCanvases(Object& object, std::vector<std::pair<int, Object*>>& out) {
        if (!object.activeSelf()) return;
        if (Canvas* canvas = object.getComponent<Canvas>(); canvas && canvas->enabled())
            out.emplace_back(canvas->sortOrder(), &object);
        for (Object* child : object.children()) collectCanvases(*child, out);
    }

    // A world rectangle of `size` units centred on `at`, as canvas pixels.
    static Rect worldRect(const Camera& camera, float ppu, Vec3 at, Vec2 size) {
        // A mirrored object has a negative scale; the absolute value keeps the rect's sides
        // positive. At 100 pixels per unit, a size of 2 x 1 centred on canvas point (360, 640)
        // gives x 260, y 590, w 200, h 100.
        Vec2 c = camera.worldToCanvas(at);
        float w = std::fabs(size.x) * ppu, h = std::fabs(size.y) * ppu;
        return {c.x - w * 0.5f, c.y - h * 0.5f, w, h};
    }

    // Whether a rect, turned any way about its centre, may reach into the view.
    static bool visible(const Rect& r, const Rect& view) {
        // A corner lies at most about 0.71 of the longer side from the centre, so the full side is
        // a cautious bound: a 100 x 100 square reaches 70.7 pixels when turned and is tested with
        // 100.
        float reach = std::max(r.w, r.h);
        Vec2 c = r.center();
        return c.x + reach >= view.x && c.x - reach <= view.x + view.w && c.y + reach >= view.y &&
               c.y - reach <= view.y + view.h;
    }

    void drawSprite(const Camera& camera, float ppu, const Rect& view, const SpriteRenderer& s) {
        if (s.color().a <= 0) return;
        const Object& o = s.object();
        Vec3 scale = o.worldScale();
        Rect r = worldRect(camera, ppu, o.worldPosition(), {s.size().x * scale.x, s.size().y * scale.y});
        if (!visible(r, view)) return;
        DrawCommand& d = out_.emplace_back();
        d.kind = s.sprite().empty() ? DrawCommand::Kind::Rect : DrawCommand::Kind::Sprite;
        d.rect = r;
        d.rotation = -o.worldRotation(); // counter-clockwise in the world is clockwise negative on screen
        d.color = s.color();
        d.sprite = s.sprite();
        // A negative x scale mirrors the sprite, and a second mirroring undoes the first, hence
        // "differs" rather than "or".
        d.flipX = s.flipX() != (scale.x < 0);
    }

    void drawWorldText(const Camera& camera, float ppu, const Rect& view, const WorldText& t) {
        if (t.color().a <= 0 || t.text().empty()) return;
        const Object& o = t.object();
        // Still in world units here; the pixel font size is this times ppu. The rect allows one
        // font size of width per byte of text, so 5 bytes at size 0.5 get 2.5 x 0.625 units.
        float size = t.fontSize() * std::fabs(o.worldScale().y);
        // Wide enough for the line; the renderer centres the text in it.
        Rect r = worldRect(camera, ppu, o.worldPosition(), {size * static_cast<float>(t.text().size()), size * 1.25f});
        if (!visible(r, view)) return;
        auto text = [&](Vec2 offset, Color color) {
            DrawCommand& d = out_.emplace_back();
            d.kind = DrawCommand::Kind::Text;
            d.rect = {r.x + offset.x, r.y + offset.y, r.w, r.h};
            d.rotation = -o.worldRotation();
            d.color = color;
            d.text = t.text();
            d.fontSize = size * ppu;
            d.align = TextAlign::Center;
            d.bold = t.bold();
        };
        // The ring goes in before the text so that the text covers its middle. A line of 48 pixels
        // shifts the copies by 4; one of 12 would give 1 and is raised to 1.5.
        if (Color ring = t.outline(); ring.a > 0) {
            // Four copies shifted diagonally make a ring of about a twelfth of the line height.
            const float w = std::max(1.5f, size * ppu / 12);
            // Scaled by the text's own alpha so that the ring fades along with it.
            ring.a *= t.color().a;
            for (Vec2 offset : {Vec2{-w, -w}, Vec2{w, -w}, Vec2{-w, w}, Vec2{w, w}}) text(offset, ring);
        }
        text({0, 0}, t.color());
    }

    void drawParticles(const Camera& camera, float ppu, const Rect& view, const ParticleEffect& effect) {
        // One buffer serves the effects in turn, so its allocation is reused.
        squares_.clear();
        effect.squares(squares_);
        for (const ParticleEffect::Square& s : squares_) {
            if (s.color.a <= 0) continue;
            Rect r = worldRect(camera, ppu, s.position, {s.size, s.size});
            if (!visible(r, view)) continue;
            DrawCommand& d = out_.emplace_back();
            d.rect = r;
            d.color = s.color;
        }
    }

    // Draws an object and then its children, handing down the frame and the summed rotation. The
    // clip passed here serves to skip hidden graphics and to narrow nested clips; the cutting
    // itself is left to the PushClip commands. An object that is not UI draws nothing but its
    // children are still visited.
    void ui(Object& object, const UiFrame& parent, float parentRotation, bool clipped, const Rect& clip,
            bool layerRoot = false) {
        if (!object.activeSelf() || (!layerRoot && isLayer(object))) return;
        UiFrame frame = object.uiFrameIn(parent);
        float rotation = parentRotation + object.localRotation();
        if (object.isUi()) {
            Rect r = frame.drawn();
            // Wholly outside the clip of a scroll view: nothing of it shows (children may still).
            bool hidden = clipped && (r.intersect(clip).w <= 0 || r.intersect(clip).h <= 0);
            if (!hidden)
                for (auto& c : object.components()) {
                    if (!c->enabled()) continue;
                    if (auto* image = componentCast<Image>(c.get()))
                        drawImage(*image, r, rotation);
                    else if (auto* text = componentCast<Text>(c.get()))
                        drawText(*text, r, rotation, frame.scale.y);
                }
        }
        // Stays null without an enabled ScrollView and then matches no child. The comparison below
        // covers direct children, so a viewport must sit directly under the scroll view's object
        // to be clipped.
        Object* viewport = nullptr;
        for (auto& c : object.components())
            if (auto* scroll = componentCast<ScrollView>(c.get()); scroll && scroll->enabled())
                viewport = scroll->viewport();
        for (Object* child : object.children()) {
            if (isLayer(*child)) continue; // drawn in its own pass
            if (child != viewport) {
                ui(*child, frame, rotation, clipped, clip);
                continue;
            }
            // Checked before the push, so an inactive viewport leaves no empty clip pair in the
            // list.
            if (!child->activeSelf()) continue;
            Rect inner = child->uiFrameIn(frame).drawn();
            if (clipped) inner = inner.intersect(clip);
            // The viewport's own graphics are inside its rect already; clip from it down.
            DrawCommand& push = out_.emplace_back();
            push.kind = DrawCommand::Kind::PushClip;
            push.rect = inner;
            // The recursion appends to the same vector and may move it, so push must not be used
            // from here on.
            ui(*child, frame, rotation, true, inner);
            out_.emplace_back().kind = DrawCommand::Kind::PopClip;
        }
    }

    void drawImage(const Image& image, Rect r, float rotation) {
        Color color = image.drawColor();
        if (color.a <= 0 || r.w == 0 || r.h == 0) return;
        float amount = image.fillAmount();
        FillMethod fill = image.fillMethod();
        if (fill != FillMethod::None && amount <= 0) return;
        bool plain = image.sprite().empty();
        // A plain rectangle can be cut here because it has no picture to keep in proportion. With
        // x 100, w 200 and amount 0.25 the shown width is 50, at x 100 for origin 0 and x 250 for
        // origin 1.
        if (plain && fill == FillMethod::Horizontal) {
            float w = r.w * amount;
            r = {image.fillOrigin() == 1 ? r.x + r.w - w : r.x, r.y, w, r.h};
            fill = FillMethod::None;
        } else if (plain && fill == FillMethod::Vertical) {
            // With y downwards the bottom is the larger y: for y 50, h 200 and amount 0.25, origin
            // 0 gives y 200 and origin 1 keeps y 50, both 50 high.
            float h = r.h * amount;
            r = {r.x, image.fillOrigin() == 1 ? r.y : r.y + r.h - h, r.w, h};
            // Cleared because the rect is already cut; leaving it set would have the renderer cut
            // it a second time.
            fill = FillMethod::None;
        }
        DrawCommand& d = out_.emplace_back();
        d.kind = plain ? DrawCommand::Kind::Rect : DrawCommand::Kind::Sprite;
        d.origin = image.object().ref();
        d.rect = r;
        d.rotation = rotation;
        d.color = color;
        if (!plain) d.sprite = image.sprite();
        d.fill = fill;
        // Without a fill the amount is set to 1, whatever the image holds, so it cannot make two
        // otherwise equal commands compare as different.
        d.fillAmount = fill == FillMethod::None ? 1 : amount;
        d.fillOrigin = image.fillOrigin();
        d.preserveAspect = image.preserveAspect();
    }

    void drawText(const Text& text, const Rect& r, float rotation, float scale) {
        Color color = text.drawColor();
        if (color.a <= 0 || text.text().empty()) return;
        DrawCommand& d = out_.emplace_back();
        d.kind = DrawCommand::Kind::Text;
        d.origin = text.object().ref();
        d.rect = r;
        d.rotation = rotation;
        d.color = color;
        d.text = text.text();
        // The font follows the vertical scale alone, and a negative scale must not give a negative
        // size.
        d.fontSize = text.fontSize() * std::fabs(scale);
        d.align = text.alignment();
        d.bold = text.bold();
    }

    Engine& engine_;
    std::vector<DrawCommand>& out_;
    // Holds plain component pointers, so the tree must not change between collecting and drawing.
    std::vector<WorldItem> items_;
    std::vector<ParticleEffect::Square> squares_;
    uint32_t sequence_ = 0;
};

} // namespace

DrawList buildDrawList(Engine& engine) {
    layoutUi(engine);
    DrawList list;
    // Roughly a command per object plus the clips: one allocation in a typical frame.
    list.commands.reserve(engine.objectCount() + 16);
    Builder builder(engine, list);
    builder.world();
    builder.canvases();
    return list;
}

} // namespace fb

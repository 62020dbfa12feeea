#include "backends/sdl/LayoutCheck.h"

#include "backends/sdl/Letterbox.h"
#include "backends/sdl/SdlRenderer.h"

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/GridLayout.h"
#include "platform/Object.h"
#include "platform/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

namespace fb {
namespace {

// Overlaps and overflows smaller than this (canvas pixels) are anti-aliasing, not faults.
constexpr float kSlack = 3;
// A sprite no larger than this on either side is an icon; larger ones are panels behind texts.
constexpr float kIconSide = 128;
// How far a close button or a badge may stand out over the edge of its window.
constexpr float kOverhang = 48;
// A panel at least this opaque hides what is drawn under it.
constexpr float kOpaque = 0.9f;

bool overlaps(const Rect& a, const Rect& b) {
    Rect i = a.intersect(b);
    return i.w > kSlack && i.h > kSlack;
}

bool within(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.w <= outer.x + outer.w + kSlack && inner.y + inner.h <= outer.y + outer.h + kSlack;
}

// The canvas layer an object is drawn in: its nearest enabled canvas, itself included.
const Object* layerOf(const Object* o) {
    for (; o; o = o->parent())
        if (auto* canvas = o->getComponent<Canvas>(); canvas && canvas->enabled()) return o;
    return nullptr;
}

struct DrawnText {
    const DrawCommand* command;
    size_t index;            // in the draw list
    const Object* layer;     // the canvas it is drawn in
    std::vector<Rect> lines; // where its letters are, canvas pixels: one rectangle per line
};

struct DrawnIcon {
    const DrawCommand* command;
    size_t index;
    const Object* layer;
    Rect shown;
};

// Whether a panel drawn after command `index` hides the area (a window opened over it).
bool coveredLater(const DrawList& list, size_t index, const Rect& area) {
    for (size_t k = index + 1; k < list.commands.size(); ++k) {
        const DrawCommand& c = list.commands[k];
        if ((c.kind == DrawCommand::Kind::Sprite || c.kind == DrawCommand::Kind::Rect) && c.color.a >= kOpaque &&
            c.rotation == 0 && c.rect.w > kIconSide && c.rect.h > kIconSide && within(area, c.rect))
            return true;
    }
    return false;
}

// Whether a plate (a sprite or rectangle drawn after command `below` and before command `text`)
// holds all of `ink`: a text on a plate of its own reads whatever is under the plate.
bool onPlate(const DrawList& list, size_t below, size_t text, const Rect& ink) {
    for (size_t k = below + 1; k < text; ++k) {
        const DrawCommand& c = list.commands[k];
        if ((c.kind == DrawCommand::Kind::Sprite || c.kind == DrawCommand::Kind::Rect) && c.color.a >= kOpaque &&
            c.rotation == 0 && within(ink, c.rect))
            return true;
    }
    return false;
}

// A word of Latin letters and digits too wide for the box, which the renderer breaks across lines
// ("28.15a" over "a"); "" when every word fits. Texts in Chinese break between any two characters.
std::string brokenWord(SdlRenderer& renderer, const DrawCommand& c, float scale) {
    DrawCommand one = c;
    one.rect.w = 1e6f; // set on one line
    size_t start = 0;
    while (start < c.text.size()) {
        size_t end = c.text.find_first_of(" \n", start);
        if (end == std::string::npos) end = c.text.size();
        const std::string word = c.text.substr(start, end - start);
        start = end + 1;
        if (word.empty() || std::any_of(word.begin(), word.end(), [](char ch) { return ch & 0x80; })) continue;
        one.text = word;
        if (renderer.textSize(one, scale).x > c.rect.w + kSlack) return word;
    }
    return "";
}

// Where a text's letters are. A text of several lines that need no wrapping (a column of names
// beside a column of values) is a rectangle per line, so two columns side by side do not meet.
std::vector<Rect> inkLines(SdlRenderer& renderer, const DrawCommand& c, float scale, Vec2 ink) {
    auto placed = [&](float width, float top, float height) {
        const float x = c.align == TextAlign::Left     ? c.rect.x
                        : c.align == TextAlign::Center ? c.rect.x + (c.rect.w - width) * 0.5f
                                                       : c.rect.x + c.rect.w - width;
        return Rect{x, top, width, height};
    };
    const float top = c.rect.y + (c.rect.h - ink.y) * 0.5f;
    const size_t count = static_cast<size_t>(std::count(c.text.begin(), c.text.end(), '\n')) + 1;
    if (count == 1) return {placed(ink.x, top, ink.y)};
    DrawCommand one = c;
    one.rect.w = 1e6f;
    std::vector<Rect> lines;
    const float height = ink.y / static_cast<float>(count);
    size_t start = 0;
    for (size_t i = 0; i < count; ++i) {
        const size_t end = std::min(c.text.find('\n', start), c.text.size());
        one.text = c.text.substr(start, end - start);
        start = end + 1;
        const float width = one.text.empty() ? 0 : renderer.textSize(one, scale).x;
        if (width > c.rect.w + kSlack) return {placed(ink.x, top, ink.y)}; // wrapped: one block
        if (width > 0) lines.push_back(placed(width, top + height * static_cast<float>(i), height));
    }
    return lines;
}

Rect bounding(const std::vector<Rect>& rects) {
    if (rects.empty()) return {0, 0, 0, 0};
    float x0 = rects[0].x, y0 = rects[0].y, x1 = x0 + rects[0].w, y1 = y0 + rects[0].h;
    for (const Rect& r : rects) {
        x0 = std::min(x0, r.x);
        y0 = std::min(y0, r.y);
        x1 = std::max(x1, r.x + r.w);
        y1 = std::max(y1, r.y + r.h);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool overlaps(const std::vector<Rect>& a, const std::vector<Rect>& b) {
    for (const Rect& x : a)
        for (const Rect& y : b)
            if (overlaps(x, y)) return true;
    return false;
}

std::string size(const Rect& r) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.0fx%.0f", r.w, r.h);
    return buf;
}

std::string pathOf(Engine& engine, ObjectRef ref) {
    Object* o = engine.get(ref);
    return o ? o->path() : "?";
}

// The list an object belongs to (a scroll view's or a grid's rows), and the rectangle its rows
// must stay in; nullptr when it is in none.
const Object* listOf(const Object& object, Rect& bounds) {
    for (const Object* o = object.parent(); o; o = o->parent()) {
        if (auto* scroll = o->getComponent<ScrollView>(); scroll && scroll->enabled() && scroll->viewport()) {
            bounds = scroll->viewport()->uiFrame().drawn();
            return o;
        }
        if (o->getComponent<GridLayout>()) {
            bounds = o->uiFrame().drawn();
            return o;
        }
    }
    return nullptr;
}

bool reaches(const Object* hit, const Object& button) { return hit && (hit == &button || hit->isChildOf(&button)); }

// A finger on the middle of a button that takes taps there covers a square of kMinTouchSide: every
// point of it must reach the button, not a widget drawn over its finger area. Points outside the
// canvas or outside the button's list viewport are not tested (a finger at the screen's edge, a row
// scrolled half out of view), nor is a window of a layer above (it covers the button on purpose).
std::optional<LayoutFinding> fingerFault(Engine& engine, const Object& button) {
    const Rect drawn = button.uiFrame().drawn();
    const Vec2 middle = drawn.center();
    if (!reaches(engine.events().raycast(middle), button)) return std::nullopt; // covered: nobody can tap it
    Rect bounds{0, 0, kCanvasWidth, kCanvasHeight};
    for (const Object* o = button.parent(); o; o = o->parent())
        if (auto* scroll = o->getComponent<ScrollView>(); scroll && scroll->enabled() && scroll->viewport()) {
            bounds = bounds.intersect(scroll->viewport()->uiFrame().drawn());
            break;
        }
    const float half = kMinButtonSide / 2 - 1;
    for (float dx : {-half, 0.f, half})
        for (float dy : {-half, 0.f, half}) {
            const Vec2 at{middle.x + dx, middle.y + dy};
            if (!bounds.contains(at)) continue;
            const Object* hit = engine.events().raycast(at);
            if (reaches(hit, button) || (hit && layerOf(hit) != layerOf(&button))) continue;
            return LayoutFinding{"small button", button.path(), "",
                                 size(drawn) + ", a finger on its middle also touches " +
                                     (hit ? hit->path() : "nothing")};
        }
    return std::nullopt;
}

} // namespace

std::vector<LayoutFinding> checkLayout(Engine& engine, const DrawList& list, SdlRenderer& renderer, float scale) {
    std::vector<LayoutFinding> out;
    std::vector<DrawnText> texts;
    std::vector<DrawnIcon> icons;
    std::vector<Rect> clips{{0, 0, kCanvasWidth, kCanvasHeight}};
    for (size_t index = 0; index < list.commands.size(); ++index) {
        const DrawCommand& c = list.commands[index];
        if (c.kind == DrawCommand::Kind::PushClip) {
            clips.push_back(clips.back().intersect(c.rect));
            continue;
        }
        if (c.kind == DrawCommand::Kind::PopClip) {
            if (clips.size() > 1) clips.pop_back();
            continue;
        }
        Object* origin = engine.get(c.origin);
        if (!origin || !origin->isUi()) continue; // the battle's world, drawn through the camera
        Rect shown = c.rect.intersect(clips.back());
        if (shown.w <= 0 || shown.h <= 0 || coveredLater(list, index, shown)) continue;
        Rect bounds;
        if (listOf(*origin, bounds) && !within(shown, bounds))
            out.push_back({"outside list", origin->path(), c.text,
                           "drawn at " + size(shown) + " beyond its list's " + size(bounds)});
        // A window (a canvas layer inside the screen's) holds what it draws; a close button or a
        // badge may stand out over its edge.
        else if (const Object* layer = layerOf(origin); layer && layer->parent() && layer->isUi()) {
            const Rect window = layer->uiFrame().drawn();
            const Rect edge{window.x - kOverhang, window.y - kOverhang, window.w + 2 * kOverhang,
                            window.h + 2 * kOverhang};
            if (!within(shown, edge))
                out.push_back({"outside window", origin->path(), c.text,
                               "drawn at " + size(shown) + " beyond its window's " + size(window)});
        }
        if (c.kind == DrawCommand::Kind::Sprite && c.rect.w <= kIconSide && c.rect.h <= kIconSide && c.rotation == 0)
            icons.push_back({&c, index, layerOf(origin), shown});
        if (c.kind != DrawCommand::Kind::Text || c.rotation != 0) continue;
        Vec2 ink = renderer.textSize(c, scale);
        float x = c.align == TextAlign::Left     ? c.rect.x
                  : c.align == TextAlign::Center ? c.rect.x + (c.rect.w - ink.x) * 0.5f
                                                 : c.rect.x + c.rect.w - ink.x;
        Rect inkRect{x, c.rect.y + (c.rect.h - ink.y) * 0.5f, ink.x, ink.y};
        // A text may rise above a tight box on one line; wrapped onto more lines than fit, or
        // wider than its box, it runs into what is around it.
        bool wrapped = ink.y > c.fontSize * 1.7f;
        if (ink.x > c.rect.w + kSlack || (wrapped && ink.y > c.rect.h + kSlack))
            out.push_back({"overflow", origin->path(), c.text, size(inkRect) + " in a box of " + size(c.rect)});
        else if (std::string word = brokenWord(renderer, c, scale); !word.empty())
            out.push_back({"overflow", origin->path(), c.text,
                           "\"" + word + "\" is broken: wider than its box of " + size(c.rect)});
        std::vector<Rect> lines = inkLines(renderer, c, scale, ink);
        for (Rect& line : lines) line = line.intersect(clips.back());
        texts.push_back({&c, index, layerOf(origin), std::move(lines)});
    }
    // Texts and icons meet only within a layer: a window of a layer above covers what is below it.
    for (size_t i = 0; i < texts.size(); ++i) {
        const DrawnText& t = texts[i];
        const Rect whole = bounding(t.lines);
        for (size_t j = i + 1; j < texts.size(); ++j) {
            const DrawnText& u = texts[j];
            if (u.layer != t.layer || !overlaps(t.lines, u.lines) || onPlate(list, t.index, u.index, bounding(u.lines)))
                continue;
            out.push_back({"text overlap", pathOf(engine, t.command->origin), t.command->text,
                           "under " + pathOf(engine, u.command->origin) + " \"" + u.command->text + "\""});
        }
        for (const DrawnIcon& icon : icons) {
            if (icon.layer != t.layer || !overlaps(t.lines, {icon.shown}) || within(whole, icon.shown)) continue;
            // An icon drawn over the text hides it only where it is opaque; one below it shows
            // through unless the text has a plate of its own.
            if (icon.index < t.index && onPlate(list, icon.index, t.index, whole)) continue;
            out.push_back({"text over icon", pathOf(engine, t.command->origin), t.command->text,
                           "meets " + pathOf(engine, icon.command->origin) + " (" + icon.command->sprite + ")"});
        }
    }
    for (Object* root : engine.roots())
        for (Button* button : root->getComponentsInChildren<Button>())
            if (button->isActiveAndEnabled() && button->object().isUi())
                if (std::optional<LayoutFinding> f = fingerFault(engine, button->object())) out.push_back(*f);
    return out;
}

std::vector<std::string> checkLayoutAtEverySize(Engine& engine, const DrawList& list, SdlRenderer& renderer) {
    // Each finding once, with the sizes it shows at, in the order first found.
    std::vector<std::pair<LayoutFinding, std::vector<std::string>>> found;
    for (const WindowSize& window : kLayoutSizes) {
        const std::string name = std::to_string(window.width) + "x" + std::to_string(window.height);
        for (LayoutFinding& f : checkLayout(engine, list, renderer, Letterbox(window.width, window.height).scale())) {
            auto same = std::find_if(found.begin(), found.end(), [&](const auto& e) { return e.first == f; });
            if (same != found.end()) {
                same->second.push_back(name);
                continue;
            }
            found.push_back({std::move(f), {name}});
        }
    }
    std::vector<std::string> lines;
    for (const auto& [finding, sizes] : found) {
        std::string at;
        if (sizes.size() == kLayoutSizes.size())
            at = "all sizes";
        else
            for (const std::string& size : sizes) at += (at.empty() ? "" : ",") + size;
        lines.push_back(at + "  " + describe(finding));
    }
    return lines;
}

std::string describe(const LayoutFinding& f) {
    std::string line = f.kind + "  " + f.widget;
    if (!f.text.empty()) line += "  \"" + f.text + "\"";
    return line + "  " + f.detail;
}

} // namespace fb

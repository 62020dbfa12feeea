#include "backends/sdl/LayoutCheck.h"

#include "backends/sdl/SdlRenderer.h"

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/GridLayout.h"
#include "platform/Object.h"
#include "platform/ScrollView.h"

#include <cmath>
#include <cstdio>

namespace fb {
namespace {

// Overlaps and overflows smaller than this (canvas pixels) are anti-aliasing, not faults.
constexpr float kSlack = 3;
// A sprite no larger than this on either side is an icon; larger ones are panels behind texts.
constexpr float kIconSide = 128;

bool overlaps(const Rect& a, const Rect& b) {
    Rect i = a.intersect(b);
    return i.w > kSlack && i.h > kSlack;
}

bool within(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.w <= outer.x + outer.w + kSlack && inner.y + inner.h <= outer.y + outer.h + kSlack;
}

struct DrawnText {
    const DrawCommand* command;
    size_t index; // in the draw list
    Rect ink;     // where its letters are, canvas pixels
};

// Whether a panel drawn after command `index` hides the area (a window opened over it).
bool coveredLater(const DrawList& list, size_t index, const Rect& area) {
    for (size_t k = index + 1; k < list.commands.size(); ++k) {
        const DrawCommand& c = list.commands[k];
        if ((c.kind == DrawCommand::Kind::Sprite || c.kind == DrawCommand::Kind::Rect) && c.color.a >= 0.95f &&
            c.rotation == 0 && c.rect.w > kIconSide && c.rect.h > kIconSide && within(area, c.rect))
            return true;
    }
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

} // namespace

std::vector<LayoutFinding> checkLayout(Engine& engine, const DrawList& list, SdlRenderer& renderer) {
    std::vector<LayoutFinding> out;
    std::vector<DrawnText> texts;
    std::vector<std::pair<const DrawCommand*, Rect>> icons;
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
        if (c.kind == DrawCommand::Kind::Sprite && c.rect.w <= kIconSide && c.rect.h <= kIconSide && c.rotation == 0)
            icons.emplace_back(&c, shown);
        if (c.kind != DrawCommand::Kind::Text || c.rotation != 0) continue;
        Vec2 ink = renderer.textSize(c);
        float x = c.align == TextAlign::Left     ? c.rect.x
                  : c.align == TextAlign::Center ? c.rect.x + (c.rect.w - ink.x) * 0.5f
                                                 : c.rect.x + c.rect.w - ink.x;
        Rect inkRect{x, c.rect.y + (c.rect.h - ink.y) * 0.5f, ink.x, ink.y};
        // A text may rise above a tight box on one line; wrapped onto more lines than fit, or
        // wider than its box, it runs into what is around it.
        bool wrapped = ink.y > c.fontSize * 1.7f;
        if (ink.x > c.rect.w + kSlack || (wrapped && ink.y > c.rect.h + kSlack))
            out.push_back({"overflow", origin->path(), c.text, size(inkRect) + " in a box of " + size(c.rect)});
        texts.push_back({&c, index, inkRect.intersect(clips.back())});
    }
    for (size_t i = 0; i < texts.size(); ++i) {
        for (size_t j = i + 1; j < texts.size(); ++j)
            if (overlaps(texts[i].ink, texts[j].ink))
                out.push_back(
                    {"text overlap", pathOf(engine, texts[i].command->origin), texts[i].command->text,
                     "under " + pathOf(engine, texts[j].command->origin) + " \"" + texts[j].command->text + "\""});
        for (auto& [icon, rect] : icons)
            if (overlaps(texts[i].ink, rect) && !within(texts[i].ink, rect))
                out.push_back({"text over icon", pathOf(engine, texts[i].command->origin), texts[i].command->text,
                               "meets " + pathOf(engine, icon->origin) + " (" + icon->sprite + ")"});
    }
    for (Object* root : engine.roots())
        for (Button* button : root->getComponentsInChildren<Button>()) {
            if (!button->isActiveAndEnabled() || !button->object().isUi()) continue;
            Rect r = button->object().uiFrame().drawn();
            if (r.w < kMinButtonSide || r.h < kMinButtonSide)
                out.push_back(
                    {"small button", button->object().path(), "",
                     size(r) + ", less than " + std::to_string(static_cast<int>(kMinButtonSide)) + " on a side"});
        }
    return out;
}

std::string describe(const LayoutFinding& f) {
    std::string line = f.kind + "  " + f.widget;
    if (!f.text.empty()) line += "  \"" + f.text + "\"";
    return line + "  " + f.detail;
}

} // namespace fb

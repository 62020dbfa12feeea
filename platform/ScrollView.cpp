/*
 * Moves a content object inside a viewport by turning drags, wheel notches and normalized jumps
 * into one clamped shift. Movement goes through scrollBy, which measures both drawn rectangles
 * afresh with span and writes the result back as a local position, so no scroll offset is stored.
 * awake must have filled the two references first, unless the scene set them; until both resolve
 * to UI objects, scrolling does nothing.
 */
#include "platform/ScrollView.h"

#include "platform/Engine.h"

#include <algorithm>

namespace fb {
namespace {

// How far the content may move along one axis: from its start aligned with the view's start to
// its end aligned with the view's end (none when it is smaller than the view).
struct Range {
    float min, max;
};

// Bounds for the content's start. A view at 100 of size 400 with content of 1000 has 600 to
// travel, giving -500 to 100; content of 300 gives 100 to 100, so it stays pinned to the view's
// start.
Range range(float viewStart, float viewSize, float contentSize) {
    float travel = std::max(0.f, contentSize - viewSize);
    return {viewStart - travel, viewStart};
}

} // namespace

void ScrollView::fields(Fields& f) {
    f("viewport", viewport_)("content", content_)("vertical", vertical_)("horizontal", horizontal_)("wheelStep",
                                                                                                    wheelStep_);
}

void ScrollView::awake() {
    if (viewport_.empty())
        if (Object* v = object().find("Viewport")) viewport_ = v->ref();
    // Looked up after the viewport, because the search starts from the object that viewport() now
    // resolves.
    if (content_.empty())
        if (Object* v = viewport(); v && v->find("Content")) content_ = v->find("Content")->ref();
    Object* v = viewport();
    if (v && v->parent() != &object())
        engine().log().error("ScrollView on '" + object().path() + "': the viewport '" + v->path() +
                             "' is not a child of the scroll view, so nothing is clipped");
}

Object* ScrollView::viewport() const { return engine().get(viewport_); }

Object* ScrollView::content() const { return engine().get(content_); }

bool ScrollView::span(Span& out) const {
    Object* v = viewport();
    Object* c = content();
    // The content's parent must be a UI object too, since its scale converts drawn pixels to local
    // units.
    if (!v || !c || !v->isUi() || !c->isUi() || !c->parent() || !c->parent()->isUi()) return false;
    out.view = v->uiFrame().drawn();
    out.content = c->uiFrame().drawn();
    out.scale = c->parent()->uiFrame().scale;
    // scrollBy divides by both scales, so a zero on either axis counts as not measurable.
    return out.scale.x != 0 && out.scale.y != 0;
}

void ScrollView::scrollBy(Vec2 delta) {
    Span s;
    if (!span(s)) return;
    Vec2 move{horizontal_ ? delta.x : 0, vertical_ ? delta.y : 0};
    Range rx = range(s.view.x, s.view.w, s.content.w);
    Range ry = range(s.view.y, s.view.h, s.content.h);
    // Content that was never laid out against the view only snaps in on the axes that scroll.
    float x = horizontal_ ? std::clamp(s.content.x + move.x, rx.min, rx.max) : s.content.x;
    float y = vertical_ ? std::clamp(s.content.y + move.y, ry.min, ry.max) : s.content.y;
    Object* c = content();
    Vec3 p = c->localPosition();
    // Only the clamped difference is applied, divided by the parent's scale: 30 pixels at scale 2
    // move the local position by 15.
    c->setLocalPosition({p.x + (x - s.content.x) / s.scale.x, p.y + (y - s.content.y) / s.scale.y, p.z});
}

void ScrollView::wheel(float notches) {
    float pixels = notches * wheelStep_;
    // Vertical wins when both axes are enabled.
    scrollBy(vertical_ ? Vec2{0, pixels} : Vec2{pixels, 0});
}

Vec2 ScrollView::normalizedPosition() const {
    Span s;
    if (!span(s)) return {};
    auto along = [](float viewStart, float viewSize, float contentStart, float contentSize) {
        float travel = contentSize - viewSize;
        // Content that fits the view reports 0, which also avoids dividing by zero.
        return travel <= 0 ? 0.f : std::clamp((viewStart - contentStart) / travel, 0.f, 1.f);
    };
    return {along(s.view.x, s.view.w, s.content.x, s.content.w), along(s.view.y, s.view.h, s.content.y, s.content.h)};
}

void ScrollView::scrollTo(Vec2 normalized) {
    Span s;
    if (!span(s)) return;
    float x = s.view.x - std::max(0.f, s.content.w - s.view.w) * std::clamp(normalized.x, 0.f, 1.f);
    float y = s.view.y - std::max(0.f, s.content.h - s.view.h) * std::clamp(normalized.y, 0.f, 1.f);
    // Going through scrollBy leaves a disabled axis where it is.
    scrollBy({x - s.content.x, y - s.content.y});
}

bool ScrollView::handlesPointer(PointerEventKind kind) const {
    return kind == PointerEventKind::BeginDrag || kind == PointerEventKind::Drag || kind == PointerEventKind::EndDrag ||
           kind == PointerEventKind::Scroll;
}

} // namespace fb

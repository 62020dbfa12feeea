// A scrolling list: its viewport child clips what it shows, and the viewport's content child
// moves when the player drags inside it or turns the wheel over it, vertically and/or
// horizontally, never past the content's edges. The event system calls it; the draw list builder
// and the hit test clip at the viewport. Game code may jump with scrollTo.
#pragma once

#include "platform/Component.h"
#include "platform/EventSystem.h"

namespace fb {

class ScrollView final : public ComponentOf<ScrollView>, public PointerHandler {
public:
    static constexpr const char* kTypeName = "ScrollView";
    void fields(Fields& f) override;
    // Without references set in the scene: the child "Viewport" and its child "Content".
    void awake() override;

    // The clipping child, a direct child of this object, or nullptr.
    Object* viewport() const;
    Object* content() const;
    bool vertical() const { return vertical_; }
    bool horizontal() const { return horizontal_; }
    void setVertical(bool on) { vertical_ = on; }
    void setHorizontal(bool on) { horizontal_ = on; }
    // Moves the content by canvas pixels on the enabled axes, then keeps it inside its bounds.
    void scrollBy(Vec2 delta);
    // Wheel notches: positive shows what lies above (or to the left).
    void wheel(float notches);
    // Where the content is: 0 at its start (top, left), 1 at its end, per axis.
    Vec2 normalizedPosition() const;
    void scrollTo(Vec2 normalized);

    bool handlesPointer(PointerEventKind kind) const override;
    void onDrag(PointerEvent& event) override { scrollBy(event.delta); }
    void onScroll(PointerEvent& event) override { wheel(event.scroll); }

private:
    struct Span {
        Rect view, content;
        Vec2 scale;
    };
    bool span(Span& out) const;

    ObjectRef viewport_;
    ObjectRef content_;
    bool vertical_ = true;
    bool horizontal_ = false;
    float wheelStep_ = 60; // canvas pixels per notch
};

} // namespace fb

// A piece of the widget tests' demo scene: a square that the player drags out of its grid. While dragged
// it sits under the drag layer and lets pointer rays through, so the drop reaches the slot under
// it; a drag that no slot takes sends it home. DemoSlot takes the drop.
#pragma once

#include "platform/Component.h"
#include "platform/EventSystem.h"

namespace fb {

class DemoDraggable : public ComponentOf<DemoDraggable>, public PointerHandler {
public:
    static constexpr const char* kTypeName = "DemoDraggable";
    void fields(Fields& f) override { f("dragLayer", dragLayer_); }

    bool handlesPointer(PointerEventKind kind) const override;
    void onBeginDrag(PointerEvent& event) override;
    void onDrag(PointerEvent& event) override;
    void onEndDrag(PointerEvent& event) override;
    // Puts the square into a new parent, centred and catching rays again (a slot's drop).
    void settleIn(Object& parent);
    bool isDragged() const { return dragged_; }

private:
    ObjectRef dragLayer_;
    ObjectRef home_;
    bool dragged_ = false;
};

} // namespace fb

// A piece of the widget tests' demo scene: a slot that takes a dragged square dropped on it, and shows its
// child "marker" while a dragged square hovers over it.
#pragma once

#include "platform/Component.h"
#include "platform/EventSystem.h"

namespace fb {

class DemoSlot : public ComponentOf<DemoSlot>, public PointerHandler {
public:
    static constexpr const char* kTypeName = "DemoSlot";

    bool handlesPointer(PointerEventKind kind) const override;
    void onPointerEnter(PointerEvent& event) override;
    void onPointerExit(PointerEvent& event) override;
    void onDrop(PointerEvent& event) override;

private:
    void showMarker(bool on);
};

} // namespace fb

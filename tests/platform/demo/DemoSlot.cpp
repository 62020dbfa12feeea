#include "demo/DemoSlot.h"

#include "demo/DemoDraggable.h"
#include "platform/Engine.h"

namespace fb {

bool DemoSlot::handlesPointer(PointerEventKind kind) const {
    return kind == PointerEventKind::Enter || kind == PointerEventKind::Exit || kind == PointerEventKind::Drop;
}

void DemoSlot::onPointerEnter(PointerEvent&) { showMarker(engine().events().isDragging()); }

void DemoSlot::onPointerExit(PointerEvent&) { showMarker(false); }

void DemoSlot::onDrop(PointerEvent& event) {
    showMarker(false);
    Object* dropped = engine().get(event.dragged);
    DemoDraggable* square = dropped ? dropped->getComponent<DemoDraggable>() : nullptr;
    if (!square) return;
    // One square per slot: a full slot refuses and the square goes home at the end of the drag.
    for (Object* child : object().children())
        if (child->getComponent<DemoDraggable>()) return;
    square->settleIn(object());
}

void DemoSlot::showMarker(bool on) {
    if (Object* marker = object().find("marker")) marker->setActive(on);
}

} // namespace fb

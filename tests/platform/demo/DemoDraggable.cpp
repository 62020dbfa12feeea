#include "demo/DemoDraggable.h"

#include "platform/Engine.h"

namespace fb {

bool DemoDraggable::handlesPointer(PointerEventKind kind) const {
    return kind == PointerEventKind::BeginDrag || kind == PointerEventKind::Drag || kind == PointerEventKind::EndDrag;
}

void DemoDraggable::onBeginDrag(PointerEvent&) {
    Object& self = object();
    Object* layer = engine().get(dragLayer_);
    if (!layer) return;
    home_ = self.parent() ? self.parent()->ref() : ObjectRef{};
    dragged_ = true;
    self.setParent(layer, true);
    self.setBlocksRaycasts(false);
}

void DemoDraggable::onDrag(PointerEvent& event) {
    if (dragged_) object().setWorldPosition({event.position.x, event.position.y, 0});
}

void DemoDraggable::onEndDrag(PointerEvent&) {
    if (!dragged_) return;
    // Still on the drag layer: no slot took it.
    if (Object* home = engine().get(home_)) settleIn(*home);
}

void DemoDraggable::settleIn(Object& parent) {
    Object& self = object();
    dragged_ = false;
    self.setParent(&parent, false);
    // Centred in the new parent; a grid parent places it again in its layout pass.
    if (self.isUi()) self.rect().anchorMin = self.rect().anchorMax = self.rect().pivot = {0.5f, 0.5f};
    self.setLocalPosition({});
    self.setBlocksRaycasts(true);
}

} // namespace fb

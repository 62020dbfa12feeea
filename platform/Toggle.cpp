/*
 * Keeps a switch's value and its graphic in step: clicks and code both go through setIsOn, which
 * ignores an unchanged value.
 */
#include "platform/Toggle.h"

#include "platform/Engine.h"

namespace fb {

void Toggle::fields(Fields& f) {
    f("isOn", isOn_)("interactable", interactable_)("graphic", graphic_)("onValueChanged", onValueChanged_.entries());
}

void Toggle::validate() const { onValueChanged_.check(*this, "onValueChanged"); }

void Toggle::awake() { showGraphic(); }

void Toggle::setIsOn(bool on, bool notify) {
    if (on == isOn_) return;
    isOn_ = on;
    showGraphic();
    if (!notify) return;
    onValueChanged_.call(*this, "onValueChanged");
    // Iterates over a copy, so a listener may add or remove listeners without invalidating the
    // loop; such changes take effect from the next notification.
    std::vector<std::function<void(bool)>> listeners = listeners_;
    for (auto& listener : listeners) listener(isOn_);
}

void Toggle::showGraphic() {
    if (Object* g = engine().get(graphic_)) g->setActive(isOn_);
}

bool Toggle::handlesPointer(PointerEventKind kind) const {
    return kind == PointerEventKind::Down || kind == PointerEventKind::Click;
}

void Toggle::onPointerClick(PointerEvent&) {
    if (interactable_) setIsOn(!isOn_, true);
}

} // namespace fb

/*
 * Runs clicks and keeps the target graphic's tint in step with the interactable flag. Waking,
 * enabling and setInteractable all go through applyLook, and a click runs the scene bindings
 * before the code listeners.
 */
#include "platform/Button.h"

#include "platform/Engine.h"

namespace fb {

void Button::fields(Fields& f) {
    f("interactable", interactable_)("targetGraphic", targetGraphic_)("normalColor", normalColor_)(
        "disabledColor", disabledColor_)("onClick", onClick_.entries());
}

void Button::validate() const { onClick_.check(*this, "onClick"); }

void Button::awake() { applyLook(); }

void Button::setInteractable(bool interactable) {
    interactable_ = interactable;
    applyLook();
}

UiGraphic* Button::targetGraphic() const {
    // A graphic set in the scene wins; the fallback looks only at this object's own components,
    // not its children.
    if (!targetGraphic_.empty()) return engine().get(targetGraphic_);
    for (auto& c : object().components())
        if (Graphic* graphic = c->graphic())
            if (UiGraphic* g = graphic->uiGraphic()) return g;
    return nullptr;
}

void Button::applyLook() {
    if (UiGraphic* g = targetGraphic()) g->setTint(interactable_ ? normalColor_ : disabledColor_);
}

void Button::click() {
    if (!interactable_ || !isActiveAndEnabled()) return;
    // Bindings run before the copy is taken, so a listener added by one still runs in this click.
    onClick_.call(*this, "onClick");
    // A listener may remove the listeners: walk a copy.
    std::vector<std::function<void()>> listeners = listeners_;
    for (auto& listener : listeners) listener();
}

bool Button::handlesPointer(PointerEventKind kind) const {
    return kind == PointerEventKind::Down || kind == PointerEventKind::Click;
}

} // namespace fb

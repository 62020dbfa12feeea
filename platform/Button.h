// A clickable widget: a click runs the scene's onClick bindings, then the listeners that game
// code added. While not interactable it still takes the pointer (nothing behind it reacts) but
// ignores clicks, and its target graphic is tinted with disabledColor. The event system calls it.
#pragma once

#include "platform/Component.h"
#include "platform/EventSystem.h"
#include "platform/MethodBindings.h"
#include "platform/UiGraphic.h"

#include <functional>
#include <vector>

namespace fb {

class Button final : public ComponentOf<Button>, public PointerHandler {
public:
    static constexpr const char* kTypeName = "Button";
    void fields(Fields& f) override;
    void validate() const override;
    void awake() override;
    void onEnable() override { applyLook(); }

    bool interactable() const { return interactable_; }
    void setInteractable(bool interactable);
    void addListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void removeAllListeners() { listeners_.clear(); }
    MethodBindings& onClick() { return onClick_; }
    // Runs the click as if the player had clicked (does nothing when not interactable).
    void click();
    // The graphic that shows the button's state; by default the first one on the button.
    UiGraphic* targetGraphic() const;
    Color disabledColor() const { return disabledColor_; }

    bool handlesPointer(PointerEventKind kind) const override;
    void onPointerClick(PointerEvent&) override { click(); }

private:
    void applyLook();

    bool interactable_ = true;
    ComponentRef<UiGraphic> targetGraphic_;
    Color normalColor_;
    Color disabledColor_{0.78f, 0.78f, 0.78f, 0.5f};
    MethodBindings onClick_;
    std::vector<std::function<void()>> listeners_;
};

} // namespace fb

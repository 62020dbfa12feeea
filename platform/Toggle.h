// An on/off switch: a click flips it, the graphic object (a check mark) is shown while on, and a
// change runs the scene's onValueChanged bindings and the listeners that game code added (with the
// new value). The event system calls it; game code sets it with setIsOn.
#pragma once

#include "platform/Component.h"
#include "platform/EventSystem.h"
#include "platform/MethodBindings.h"

#include <functional>
#include <vector>

namespace fb {

class Toggle final : public ComponentOf<Toggle>, public PointerHandler {
public:
    static constexpr const char* kTypeName = "Toggle";
    void fields(Fields& f) override;
    void validate() const override;
    void awake() override;

    bool isOn() const { return isOn_; }
    // Sets the value; with `notify`, a change runs the bindings and listeners.
    void setIsOn(bool on, bool notify = true);
    bool interactable() const { return interactable_; }
    void setInteractable(bool interactable) { interactable_ = interactable; }
    void addListener(std::function<void(bool)> listener) { listeners_.push_back(std::move(listener)); }
    void removeAllListeners() { listeners_.clear(); }
    MethodBindings& onValueChanged() { return onValueChanged_; }
    // The object shown while on (a check mark).
    void setGraphic(ObjectRef graphic) {
        graphic_ = graphic;
        showGraphic();
    }

    bool handlesPointer(PointerEventKind kind) const override;
    void onPointerClick(PointerEvent&) override;

private:
    void showGraphic();

    bool isOn_ = true;
    bool interactable_ = true;
    ObjectRef graphic_;
    MethodBindings onValueChanged_;
    std::vector<std::function<void(bool)>> listeners_;
};

} // namespace fb

// Base of the window objects of the UI controller. Each window or area of the game screen (the
// boards, the head-up display, the map, the revive window...) is one plain object, owned by
// mergeUIController and bound to it: it holds that window's logic and private state, reads the
// widget references it needs from the controller, and may keep fields of its own that the scene
// sets on the controller component. The controller creates the windows in its constructor, lets
// them register their methods callable by name, lists their fields after its own, and passes on
// its start and every change of the game state. mergeUIController.h tells how a new window joins.
#pragma once

#include "platform/Fields.h"
#include "platform/Handles.h"

#include <memory>

namespace fb {
class Engine;
}

namespace forgebound {

class mergeGameController;
class mergeUIController;
class UiWindowMethods;
class WindowStack;

class UiWindow {
public:
    explicit UiWindow(mergeUIController& ui) : ui_(&ui) {}
    virtual ~UiWindow() = default;
    UiWindow& operator=(const UiWindow&) = delete;

    // A copy of this window, state and fields included, bound to `ui` (a clone of the controller).
    virtual std::unique_ptr<UiWindow> cloneFor(mergeUIController& ui) const = 0;
    // Fields of this window's own, set in the scene as fields of the mergeUIController component.
    virtual void fields(fb::Fields&) {}
    // Registers the methods that buttons, delays and repeats call by name on the controller.
    virtual void methods(UiWindowMethods&) {}
    // The controller's start, before its first frame.
    virtual void start() {}
    // A game begins (new, or restored from the save), after its first drawing and before its
    // boards are built: timers kept in the save take what they had left.
    virtual void startGame(bool newGame) { (void)newGame; }
    // The game state changed (refreshGameStatusIndicatorUI): redraws what this window shows open.
    virtual void refreshOpen(mergeGameController&) {}
    // One address per window class (UiWindowOf<W>::kind()): finds a window by its class without a
    // cross-cast, on every redraw.
    virtual const void* kind() const = 0;

protected:
    UiWindow(const UiWindow&) = default;

    mergeUIController& ui() const { return *ui_; }
    fb::Engine& engine() const;
    // The game controller of the engine, or nullptr.
    mergeGameController* game() const;
    // The stack of the open windows, beside the controller, or nullptr.
    WindowStack* stack() const;
    // Whether the object is shown, its parents included.
    bool isOpen(fb::ObjectRef ref) const;
    void setActive(fb::ObjectRef ref, bool active) const;
    // A menu button's tap: closes `menu` when it is open, else opens it; true when it opened it.
    static bool toggleOpen(fb::Object& menu);
    void playButtonSound() const;

private:
    template <class W> friend class UiWindowOf;
    mergeUIController* ui_;
};

// Supplies cloneFor() for a window class: class MapWindow : public UiWindowOf<MapWindow> { ... };
template <class W> class UiWindowOf : public UiWindow {
public:
    using UiWindow::UiWindow;
    static const void* classKind() { return &kKind; }
    const void* kind() const override { return &kKind; }
    std::unique_ptr<UiWindow> cloneFor(mergeUIController& ui) const override {
        auto copy = std::make_unique<W>(static_cast<const W&>(*this));
        static_cast<UiWindow&>(*copy).ui_ = &ui;
        return copy;
    }

private:
    static constexpr char kKind = 0;
};

} // namespace forgebound

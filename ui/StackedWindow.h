// Marks a window object as a member of the window stack (ui/WindowStack.h). The object also has a
// Canvas, which makes it a layer of its own: the stack sets the layer's sortOrder so a window
// opened later draws and takes taps above the windows open before it. Opening and closing the
// window stay what they were (the object's activation); this component tells the stack of both.
#pragma once

#include "platform/Component.h"

#include <string>

namespace forgebound {

class WindowStack;

class StackedWindow final : public fb::ComponentOf<StackedWindow> {
public:
    static constexpr const char* kTypeName = "StackedWindow";

    void fields(fb::Fields& f) override;
    void validate() const override;
    void onEnable() override;
    void onDisable() override;

    // Must be answered before anything else: nothing opens above it, what opens meanwhile waits.
    bool mustAnswer() const { return mustAnswer_; }
    // Opens above a window that must be answered instead of waiting: part of that answer (the
    // video a revive or an offline-gold button plays). The video screen also must be answered
    // itself, as a real advertisement covers the whole game until it ends.
    bool neverWaits() const { return neverWaits_; }
    // The child button the back key presses while this window is on top ("" : the key does nothing).
    const std::string& backButton() const { return backButton_; }

private:
    friend class WindowStack;
    WindowStack* stack() const;

    bool mustAnswer_ = false;
    bool neverWaits_ = false;
    std::string backButton_;
    bool holding_ = false; // the stack itself is closing it to make it wait
};

} // namespace forgebound

/*
 * Links a window object's activation to the WindowStack above it: onEnable() reports an opening
 * and onDisable() a closing, and the stack answers by ordering, delaying or releasing windows.
 * validate() throws when the Canvas, the stack or the named back button is missing.
 */
#include "ui/StackedWindow.h"

#include "ui/WindowStack.h"

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Error.h"
#include "platform/Object.h"

namespace forgebound {

void StackedWindow::fields(fb::Fields& f) {
    f("mustAnswer", mustAnswer_)("neverWaits", neverWaits_)("backButton", backButton_);
}

void StackedWindow::validate() const {
    const std::string where = object().path() + ": StackedWindow ";
    if (!object().getComponent<fb::Canvas>())
        throw fb::Error(where + "needs a Canvas on the same object, the layer the stack orders");
    if (!stack()) throw fb::Error(where + "has no WindowStack on an object above it");
    if (!backButton_.empty()) {
        fb::Object* button = object().find(backButton_);
        if (!button || !button->getComponent<fb::Button>())
            throw fb::Error(where + "backButton \"" + backButton_ + "\" names no button below the window");
    }
}

WindowStack* StackedWindow::stack() const {
    // The search starts at the parent, so a WindowStack on the window's own object is not found.
    fb::Object* parent = object().parent();
    return parent ? parent->getComponentInParent<WindowStack>() : nullptr;
}

void StackedWindow::onEnable() {
    if (WindowStack* s = stack()) s->opened(*this);
}

void StackedWindow::onDisable() {
    // holdBack() switches the object off with holding_ set; the window is then waiting, not
    // closed, so nothing is reported.
    if (holding_) return;
    if (WindowStack* s = stack()) s->closed(*this);
}

} // namespace forgebound

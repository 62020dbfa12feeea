/*
 * Gives the windows their common access to the engine, the game controller and the window stack.
 * All of it is reached through ui_, so a copy that cloneFor() binds to another controller uses
 * that controller's surroundings.
 */
#include "ui/UiWindow.h"

#include "core/mergeGameController.h"
#include "ui/WindowStack.h"
#include "ui/mergeUIController.h"

#include "platform/Engine.h"

namespace forgebound {

fb::Engine& UiWindow::engine() const { return ui_->engine(); }

mergeGameController* UiWindow::game() const { return engine().singleton<mergeGameController>(); }

WindowStack* UiWindow::stack() const { return ui_->object().getComponent<WindowStack>(); }

bool UiWindow::isOpen(fb::ObjectRef ref) const {
    fb::Object* o = engine().get(ref);
    return o && o->activeInHierarchy();
}

bool UiWindow::toggleOpen(fb::Object& menu) {
    menu.setActive(!menu.activeSelf());
    // Read again after the change, because the window stack may switch the menu straight off to
    // make it wait.
    return menu.activeSelf();
}

void UiWindow::setActive(fb::ObjectRef ref, bool active) const {
    if (fb::Object* o = engine().get(ref)) o->setActive(active);
}

void UiWindow::playButtonSound() const {
    if (mergeGameController* g = game()) g->playSoundEffect(g->SoundNormalButton);
}

} // namespace forgebound

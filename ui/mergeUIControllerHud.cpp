#include "ui/mergeUIController.h"

#include "platform/Engine.h"

namespace forgebound {

void mergeUIController::refreshGameStatusIndicatorUI() {
    // The texts, indicators and board refresh of the head-up display come first here, in this
    // order, once their widgets are part of the frame; the windows that depend on money follow.
    if (fb::Object* menu = engine().get(optionMenu); menu && menu->activeInHierarchy()) refreshOptionUI();
}

} // namespace forgebound

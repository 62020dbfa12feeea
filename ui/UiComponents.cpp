/*
 * Hands the UI's component classes to the registry, one call per class. Classes derived from
 * UiWindow, such as SurpriseWindow, do not belong here: they are plain objects owned by the
 * controller, not components of a scene object.
 */
#include "ui/UiComponents.h"

#include "platform/ComponentRegistry.h"
#include "ui/DropBoxButton.h"
#include "ui/NextGoalHint.h"
#include "ui/PetShardsEffect.h"
#include "ui/PriceButton.h"
#include "ui/ScreenEffect.h"
#include "ui/ServicesViews.h"
#include "ui/StackedWindow.h"
#include "ui/WindowStack.h"
#include "ui/mergePopUIHandler.h"
#include "ui/mergeUIController.h"

namespace forgebound {

void registerUiComponents(fb::ComponentRegistry& registry) {
    registry.add<mergeUIController>();
    registry.add<ScreenEffect>();
    registry.add<mergePopUIHandler>();
    registry.add<DropBoxButton>();
    registry.add<PetShardsEffect>();
    registry.add<ServicesViews>();
    registry.add<PriceButton>();
    registry.add<NextGoalHint>();
    registry.add<WindowStack>();
    registry.add<StackedWindow>();
}

} // namespace forgebound

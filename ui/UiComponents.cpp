#include "ui/UiComponents.h"

#include "platform/ComponentRegistry.h"
#include "ui/NextGoalHint.h"
#include "ui/ServicesViews.h"
#include "ui/mergeDropBoxButton.h"
#include "ui/mergePetShardsEffect.h"
#include "ui/mergePopUIHandler.h"
#include "ui/mergePriceButton.h"
#include "ui/mergeScreenEffect.h"
#include "ui/mergeUIController.h"

namespace forgebound {

void registerUiComponents(fb::ComponentRegistry& registry) {
    registry.add<mergeUIController>();
    registry.add<mergeScreenEffect>();
    registry.add<mergePopUIHandler>();
    registry.add<mergeDropBoxButton>();
    registry.add<mergePetShardsEffect>();
    registry.add<ServicesViews>();
    registry.add<mergePriceButton>();
    registry.add<NextGoalHint>();
}

} // namespace forgebound

#include "core/GameComponents.h"

#include "platform/ComponentRegistry.h"
#include "ui/mergePopUIHandler.h"
#include "ui/mergeUIController.h"

namespace forgebound {

void registerUiComponents(fb::ComponentRegistry& registry) {
    registry.add<mergeUIController>();
    registry.add<mergePopUIHandler>();
}

} // namespace forgebound

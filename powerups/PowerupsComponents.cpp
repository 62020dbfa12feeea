#include "powerups/PowerupsComponents.h"

#include "powerups/mergeAbilityController.h"

#include "platform/ComponentRegistry.h"

namespace forgebound {

void registerPowerupsComponents(fb::ComponentRegistry& registry) {
    registry.add<mergeAbilityController>();
}

} // namespace forgebound

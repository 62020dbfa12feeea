/*
 * Makes the three powerup component types known to the registry, which has to happen before a
 * scene naming one of them is loaded.
 */
#include "powerups/PowerupsComponents.h"

#include "powerups/mergeAbilityController.h"
#include "powerups/mergeAmunitionController.h"
#include "powerups/rudarOduvSkillController.h"

#include "platform/ComponentRegistry.h"

namespace forgebound {

void registerPowerupsComponents(fb::ComponentRegistry& registry) {
    registry.add<rudarOduvSkillController>();
    registry.add<mergeAmunitionController>();
    registry.add<mergeAbilityController>();
}

} // namespace forgebound

/*
 * Hands one registry to seven subsystem functions in turn, core first.
 */
#include "core/GameComponents.h"

namespace forgebound {

void registerGameComponents(fb::ComponentRegistry& registry) {
    // A new subsystem needs its call added here, or its types stay unregistered.
    registerCoreComponents(registry);
    registerBoardComponents(registry);
    registerBattleComponents(registry);
    registerPowerupsComponents(registry);
    registerRewardsComponents(registry);
    registerUiComponents(registry);
    registerServicesComponents(registry);
}

} // namespace forgebound

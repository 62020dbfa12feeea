/*
 * Fills the registry it is handed with the loading scene, the cloud save, the leaderboard and
 * achievement link and the save transfer; a new component type of this folder needs its own line
 * here.
 */
#include "services/ServicesComponents.h"

#include "platform/ComponentRegistry.h"
#include "services/SaveTransfer.h"
#include "services/mergeCloudServicesController.h"
#include "services/mergeGameServiceController.h"
#include "services/rudarOduvLoadingScene.h"

namespace forgebound {

void registerServicesComponents(fb::ComponentRegistry& registry) {
    registry.add<rudarOduvLoadingScene>();
    registry.add<mergeCloudServicesController>();
    registry.add<mergeGameServiceController>();
    registry.add<SaveTransfer>();
}

} // namespace forgebound

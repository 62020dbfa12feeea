/*
 * Hands four component types to the given registry, one add call each; a further reward component
 * needs its own call here before a scene can name it.
 */
#include "rewards/RewardsComponents.h"

#include "rewards/OnlineSurprise.h"
#include "rewards/mergeShopController.h"
#include "rewards/mergeSuppriseController.h"
#include "rewards/rudarOduvDailyQuetController.h"

#include "platform/ComponentRegistry.h"

namespace forgebound {

void registerRewardsComponents(fb::ComponentRegistry& registry) {
    registry.add<mergeSuppriseController>();
    registry.add<OnlineSurprise>();
    registry.add<mergeShopController>();
    registry.add<rudarOduvDailyQuetController>();
}

} // namespace forgebound

/*
 * Adds mergeSuppriseController to the component registry, the one type this function registers.
 */
#include "rewards/RewardsComponents.h"

#include "rewards/mergeSuppriseController.h"

#include "platform/ComponentRegistry.h"

namespace forgebound {

void registerRewardsComponents(fb::ComponentRegistry& registry) { registry.add<mergeSuppriseController>(); }

} // namespace forgebound

#include "rewards/RewardsComponents.h"

#include "platform/ComponentRegistry.h"

namespace forgebound {

void registerRewardsComponents(fb::ComponentRegistry&) {}

} // namespace forgebound

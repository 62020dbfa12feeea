#include "core/GameComponents.h"

#include "platform/ComponentRegistry.h"

namespace forgebound {

void registerRewardsComponents(fb::ComponentRegistry&) {}

} // namespace forgebound

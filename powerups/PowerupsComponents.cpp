#include "powerups/PowerupsComponents.h"

#include "platform/ComponentRegistry.h"

namespace forgebound {

void registerPowerupsComponents(fb::ComponentRegistry&) {}

} // namespace forgebound

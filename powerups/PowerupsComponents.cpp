#include "core/GameComponents.h"

#include "platform/ComponentRegistry.h"

namespace forgebound {

void registerPowerupsComponents(fb::ComponentRegistry&) {}

} // namespace forgebound

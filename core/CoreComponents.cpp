#include "core/GameComponents.h"

#include "platform/ComponentRegistry.h"

namespace forgebound {

void registerCoreComponents(fb::ComponentRegistry&) {}

} // namespace forgebound

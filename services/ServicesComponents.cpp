#include "core/GameComponents.h"

#include "platform/ComponentRegistry.h"

namespace forgebound {

void registerServicesComponents(fb::ComponentRegistry&) {}

} // namespace forgebound

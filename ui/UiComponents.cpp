#include "core/GameComponents.h"

#include "platform/ComponentRegistry.h"

namespace forgebound {

void registerUiComponents(fb::ComponentRegistry&) {}

} // namespace forgebound

#include "core/GameComponents.h"

#include "core/STGDataController.h"

#include "platform/ComponentRegistry.h"

namespace forgebound {

void registerCoreComponents(fb::ComponentRegistry& registry) { registry.add<STGDataController>(); }

} // namespace forgebound

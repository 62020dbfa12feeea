#include "services/ServicesComponents.h"

#include "platform/ComponentRegistry.h"
#include "services/rudarOduvLoadingScene.h"

namespace forgebound {

void registerServicesComponents(fb::ComponentRegistry& registry) { registry.add<rudarOduvLoadingScene>(); }

} // namespace forgebound

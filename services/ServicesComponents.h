// Registers the component types of services/ (the loading scene, cloud save and game services) so scene files can name
// them.
#pragma once

namespace fb {
class ComponentRegistry;
}

namespace forgebound {

void registerServicesComponents(fb::ComponentRegistry& registry);

} // namespace forgebound

// Registers the component types of core/ (the game controller, the formulas and the coin pickups) so scene files can
// name them.
#pragma once

namespace fb {
class ComponentRegistry;
}

namespace forgebound {

void registerCoreComponents(fb::ComponentRegistry& registry);

} // namespace forgebound

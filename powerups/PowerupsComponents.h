// Registers the component types of powerups/ (abilities, boost skills and ammunition) so scene files can name them.
#pragma once

namespace fb {
class ComponentRegistry;
}

namespace forgebound {

void registerPowerupsComponents(fb::ComponentRegistry& registry);

} // namespace forgebound

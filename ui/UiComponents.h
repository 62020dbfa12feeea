// Registers the component types of ui/ (the UI controller and its screen effects) so scene files can name them.
#pragma once

namespace fb {
class ComponentRegistry;
}

namespace forgebound {

void registerUiComponents(fb::ComponentRegistry& registry);

} // namespace forgebound

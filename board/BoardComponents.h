// Registers the component types of board/ (the cells, items and board layout) so scene files can name them.
#pragma once

namespace fb {
class ComponentRegistry;
}

namespace forgebound {

void registerBoardComponents(fb::ComponentRegistry& registry);

} // namespace forgebound

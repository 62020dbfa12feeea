// Registers the component types of board/ (cells, items, board layout, trash and boxes) so scene files can name them.
#pragma once

namespace fb {
class ComponentRegistry;
}

namespace forgebound {

void registerBoardComponents(fb::ComponentRegistry& registry);

} // namespace forgebound

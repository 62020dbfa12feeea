// Registers the component types of battle/ (the hero, the monster and the battle scene's visuals) so scene files can
// name them.
#pragma once

namespace fb {
class ComponentRegistry;
}

namespace forgebound {

void registerBattleComponents(fb::ComponentRegistry& registry);

} // namespace forgebound

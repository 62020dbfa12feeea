// Registers the component types of rewards/ (the ad gateway, surprises, the shop and daily quests) so scene files can
// name them.
#pragma once

namespace fb {
class ComponentRegistry;
}

namespace forgebound {

void registerRewardsComponents(fb::ComponentRegistry& registry);

} // namespace forgebound

// The game's component types, registered with an engine so its scene files can name them. Each
// subsystem registers its own.
#pragma once

namespace fb {
class ComponentRegistry;
}

namespace forgebound {

void registerGameComponents(fb::ComponentRegistry& registry);

void registerCoreComponents(fb::ComponentRegistry& registry);
void registerBoardComponents(fb::ComponentRegistry& registry);
void registerBattleComponents(fb::ComponentRegistry& registry);
void registerPowerupsComponents(fb::ComponentRegistry& registry);
void registerRewardsComponents(fb::ComponentRegistry& registry);
void registerUiComponents(fb::ComponentRegistry& registry);
void registerServicesComponents(fb::ComponentRegistry& registry);

} // namespace forgebound

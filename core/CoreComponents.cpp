/*
 * Hands the given registry four component types from core/, one add() each, so that scene loading
 * can build them from their names.
 */
#include "core/CoreComponents.h"

#include "core/GuidedTutorial.h"
#include "core/HeroCoins.h"
#include "core/STGDataController.h"
#include "core/mergeGameController.h"

#include "platform/ComponentRegistry.h"

namespace forgebound {

void registerCoreComponents(fb::ComponentRegistry& registry) {
    registry.add<STGDataController>();
    registry.add<mergeGameController>();
    registry.add<HeroCoins>();
    registry.add<GuidedTutorial>();
}

} // namespace forgebound

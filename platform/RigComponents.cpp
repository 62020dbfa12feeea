/*
 * Registers the rig's component types with the given registry in one call; a further rig component
 * would need its own line here.
 */
#include "platform/CharacterRig.h"
#include "platform/ComponentRegistry.h"
#include "platform/RigFirearm.h"
#include "platform/RigProjectile.h"
#include "platform/RigSpriteEffects.h"
#include "platform/StandardComponents.h"

namespace fb {

void registerRigComponents(ComponentRegistry& registry) {
    registry.add<CharacterRig>();
    registry.add<RigFirearm>();
    registry.add<RigProjectile>();
    registry.add<RigSpriteEffects>();
}

} // namespace fb

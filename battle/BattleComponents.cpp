#include "core/GameComponents.h"

#include "platform/ComponentRegistry.h"

namespace forgebound {

void registerBattleComponents(fb::ComponentRegistry&) {}

} // namespace forgebound

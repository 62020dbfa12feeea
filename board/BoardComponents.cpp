#include "core/GameComponents.h"

#include "platform/ComponentRegistry.h"

namespace forgebound {

void registerBoardComponents(fb::ComponentRegistry&) {}

} // namespace forgebound

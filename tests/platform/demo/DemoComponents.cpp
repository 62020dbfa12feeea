/*
 * Adds the three demo component types to the registry it is given, so other registries stay
 * without them.
 */
#include "demo/DemoComponents.h"

#include "demo/DemoCounter.h"
#include "demo/DemoDraggable.h"
#include "demo/DemoSlot.h"
#include "platform/Bar.h"
#include "platform/ComponentRegistry.h"
#include "platform/Text.h"

namespace demo {

void registerDemoComponents(fb::ComponentRegistry& registry) {
    registry.add<fb::DemoCounter>();
    registry.add<fb::DemoDraggable>();
    registry.add<fb::DemoSlot>();
}

} // namespace demo

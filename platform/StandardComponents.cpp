/*
 * Fills a registry with the engine's component types by running each group's registration.
 */
#include "platform/StandardComponents.h"

namespace fb {

void registerStandardComponents(ComponentRegistry& registry) {
    registerWidgetComponents(registry);
    registerMotionComponents(registry);
    registerAudioComponents(registry);
    registerRigComponents(registry);
}

} // namespace fb

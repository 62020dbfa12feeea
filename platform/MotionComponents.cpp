#include "platform/ComponentRegistry.h"
#include "platform/StandardComponents.h"

namespace fb {

void registerMotionComponents(ComponentRegistry&) {}

} // namespace fb

#include "platform/ComponentRegistry.h"
#include "platform/StandardComponents.h"

namespace fb {

void registerWidgetComponents(ComponentRegistry&) {}

} // namespace fb

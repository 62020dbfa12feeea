#include "platform/StandardComponents.h"

#include "platform/ComponentRegistry.h"

namespace fb {

void registerStandardComponents(ComponentRegistry&) {}

} // namespace fb

#include "platform/ComponentRegistry.h"
#include "platform/StandardComponents.h"

namespace fb {

void registerAudioComponents(ComponentRegistry&) {}

} // namespace fb

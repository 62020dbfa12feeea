/*
 * Adds the audio source component to the registry it is given.
 */
#include "platform/AudioSource.h"
#include "platform/ComponentRegistry.h"
#include "platform/StandardComponents.h"

namespace fb {

void registerAudioComponents(ComponentRegistry& registry) { registry.add<AudioSource>(); }

} // namespace fb

// The "redis" backend of the cloud store and the game services, for chooseServices: both on the
// Redis server that the choice's settings and the environment name.
#pragma once

#include "backends/services/ServiceChoice.h"

namespace fb {

void useRedisServices(Engine& engine, const ServiceChoice& choice);

} // namespace fb

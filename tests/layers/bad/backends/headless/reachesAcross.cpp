#include "backends/headless/h.h"
#include "platform/p.h"
#include "backends/sdl/s.h"

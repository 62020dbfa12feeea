#include "backends/headless/h.h"
#include "backends/sdl/s.h"

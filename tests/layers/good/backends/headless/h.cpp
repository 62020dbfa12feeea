#include "platform/p.h"
#include "backends/headless/h.h"

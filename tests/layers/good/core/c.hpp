#include "platform/p.h"
#include "core/c.h"

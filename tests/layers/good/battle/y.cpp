#include "core/c.h"
#include "battle/y.h"

#include "core/c.h"
#include "board/b.h"

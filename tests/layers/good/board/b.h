#include <platform/p.h>
#include "core/c.h"
#include "board/b.h"
#include <vector>

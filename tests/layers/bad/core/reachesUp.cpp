#include "core/reachesUp.h"

#include <vector>

#include "local.h"
#include "ui/x.h"

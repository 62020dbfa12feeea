#include "ui/u.h"
#include "backends/sdl/s.h"
#include "app/a.h"

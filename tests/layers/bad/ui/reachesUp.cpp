#include "board/b.h"
#include "battle/y.h"
#include "app/a.h"

#include "board/b.h"
#include "battle/y.h"
#include "ui/u.h"

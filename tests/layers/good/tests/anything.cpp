#include "app/a.h"
#include "ui/u.h"

#include "platform/p.h"

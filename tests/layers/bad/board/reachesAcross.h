#pragma once

#include "platform/p.h"
#include "core/c.h"
#  include "battle/y.h"

// The death effect's timer: the same behaviour as stgEffectCommonTimer under the name the death
// effect objects use.
#pragma once

#include "battle/stgEffectCommonTimer.h"

namespace forgebound {

class stgDeadEffectCommonTimer : public fb::ComponentOf<stgDeadEffectCommonTimer, stgEffectCommonTimer> {
public:
    static constexpr const char* kTypeName = "stgDeadEffectCommonTimer";
};

} // namespace forgebound

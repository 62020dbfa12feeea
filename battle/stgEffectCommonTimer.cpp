/*
 * Sums frame deltas, so hiding lands on the first frame reaching moveTime.
 */
#include "battle/stgEffectCommonTimer.h"

#include "platform/Engine.h"

namespace forgebound {

void stgEffectCommonTimer::update() {
    timerCount += engine().time().deltaTime;
    if (moveTime <= timerCount) object().setActive(false);
}

} // namespace forgebound

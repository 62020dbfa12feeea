/*
 * Carries leftover time between frames; early rounding can make it slightly negative, never the
 * step count.
 */
#include "backends/sdl/StepClock.h"

#include <algorithm>
#include <cmath>

namespace fb {

int StepClock::stepsFor(double seconds) {
    owed_ += std::clamp(seconds, 0.0, kLongestFrame);
    int steps = static_cast<int>(std::floor((owed_ + kSnap) / kStep));
    owed_ -= steps * kStep;
    return steps;
}

} // namespace fb

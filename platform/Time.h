// Game time of one engine: the virtual clock that frame updates, delayed calls and tweens run on.
#pragma once

#include <cstdint>

namespace fb {

struct Time {
    double time = 0;         // scaled game seconds since the engine started
    double unscaledTime = 0; // seconds regardless of the time scale
    float deltaTime = 0;     // scaled seconds of the current frame
    float unscaledDeltaTime = 0;
    float timeScale = 1;     // 0 pauses game time
    uint64_t frameCount = 0; // frames stepped so far
};

} // namespace fb

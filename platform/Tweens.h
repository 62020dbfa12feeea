// Tweens: moves, jumps, scales, punches, rotations and fades of scene objects over a duration,
// with easing, delay, loops and completion callbacks. Tweens advance in the order they were
// started; a tween whose target is destroyed ends silently.
#pragma once

#include <cstddef>
#include <cstdint>

namespace fb {

class Engine;

class Tweens {
public:
    explicit Tweens(Engine& engine) : engine_(engine) {}
    // Advances every running tween; called once per frame by the engine.
    void update(float dt, float unscaledDt);
    size_t runningCount() const { return 0; }

private:
    Engine& engine_;
};

} // namespace fb

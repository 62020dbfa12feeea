// 2D box triggers and simple bodies: each frame bodies move by their velocity, then trigger
// colliders that started or stopped overlapping tell the components of both objects.
#pragma once

namespace fb {

class Engine;

class Physics {
public:
    explicit Physics(Engine& engine) : engine_(engine) {}
    void step(float dt);

private:
    Engine& engine_;
};

} // namespace fb

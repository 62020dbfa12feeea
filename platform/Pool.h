// Reusable objects: spawning a template takes a despawned clone of it if there is one, else
// instantiates a new one; despawning deactivates the object and keeps it for the next spawn.
#pragma once

namespace fb {

class Engine;

class Pool {
public:
    explicit Pool(Engine& engine) : engine_(engine) {}

private:
    Engine& engine_;
};

} // namespace fb

// Platform SDKs behind interfaces: ads, analytics, cloud store, game services.
#pragma once

namespace fb {

class Engine;

class Services {
public:
    explicit Services(Engine& engine) : engine_(engine) {}
    // Delivers SDK callbacks that became due, on the main thread; called by the engine each frame.
    void update(double dt);

private:
    Engine& engine_;
};

} // namespace fb

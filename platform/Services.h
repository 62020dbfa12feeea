// Platform SDKs behind interfaces: ads, analytics, cloud store, game services.
#pragma once

namespace fb {

class Engine;

class Services {
public:
    explicit Services(Engine& engine) : engine_(engine) {}

private:
    Engine& engine_;
};

} // namespace fb

// A background layer that follows the battle camera at a fraction of its movement, so far layers
// drift slower than near ones. Sits on each layer; reads the main camera's CameraSmoothFollow.
#pragma once

#include "platform/Component.h"

namespace forgebound {

class CameraSmoothFollow;

class ParralaxScrolling : public fb::ComponentOf<ParralaxScrolling> {
public:
    static constexpr const char* kTypeName = "ParralaxScrolling";

    fb::ComponentRef<CameraSmoothFollow> mainCam;
    float ParallaxScale = -0.3f;
    float xOffset = 0;

    ParralaxScrolling() { setUpdates(true); }
    void fields(fb::Fields& f) override { f("ParallaxScale", ParallaxScale)("xOffset", xOffset); }
    void start() override;
    void update() override;
};

} // namespace forgebound

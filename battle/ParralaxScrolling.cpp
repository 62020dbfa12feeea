/*
 * Looks up the main camera's follow component once in start(), then places the layer from its
 * targetPos every frame.
 */
#include "battle/ParralaxScrolling.h"

#include "battle/CameraSmoothFollow.h"

#include "platform/Camera.h"
#include "platform/Engine.h"

namespace forgebound {

void ParralaxScrolling::start() {
    fb::Camera* camera = fb::Camera::main(engine());
    auto* follow = camera ? camera->object().getComponent<CameraSmoothFollow>() : nullptr;
    mainCam = follow ? follow->refAs<CameraSmoothFollow>() : fb::ComponentRef<CameraSmoothFollow>{};
}

void ParralaxScrolling::update() {
    CameraSmoothFollow* cam = engine().get(mainCam);
    if (!cam) return;
    fb::Vec3 p = object().localPosition();
    // With the default scale of -0.3, a targetPos.x of 10 gives a local x of -3 plus xOffset.
    object().setLocalPosition({cam->targetPos.x * ParallaxScale + xOffset, p.y, p.z});
}

} // namespace forgebound

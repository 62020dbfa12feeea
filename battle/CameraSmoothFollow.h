// Keeps the battle camera on its target with a smooth catch-up, clamped between a left and a
// right edge. Sits on the main camera's object; the parallax layers read its targetPos.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace forgebound {

class CameraSmoothFollow final : public fb::ComponentOf<CameraSmoothFollow> {
public:
    static constexpr const char* kTypeName = "CameraSmoothFollow";

    fb::ObjectRef target;
    float MaxLeftPos = 0, MaxRightPos = 0; // allowed camera x
    fb::Vec3 targetPos;                    // where the camera heads this frame, clamped
    float delta = 0;                       // catch-up speed of this frame
    fb::Vec3 offset{0, 0.13f, 0};

    CameraSmoothFollow() { setUpdates(true); }
    void fields(fb::Fields& f) override;
    void update() override;
};

} // namespace forgebound

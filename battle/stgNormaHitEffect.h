// A pooled hit text or particle effect that times itself: a hit text starts opaque, rises half a
// unit and fades over moveTime, then returns to the pool; a particle effect restarts its burst and
// returns to the pool after moveTime. The monster spawns them from the hit-text templates.
#pragma once

#include "platform/Component.h"
#include "platform/Tweens.h"

namespace forgebound {

class stgNormaHitEffect : public fb::ComponentOf<stgNormaHitEffect> {
public:
    static constexpr const char* kTypeName = "stgNormaHitEffect";

    float moveTime = 1; // seconds
    bool isHitTxt = true;
    bool isParticle = false;
    float timerCount = 0;

    stgNormaHitEffect() { setUpdates(true); }
    void fields(fb::Fields& f) override {
        f("moveTime", moveTime)("isHitTxt", isHitTxt)("isParticle", isParticle)("timerCount", timerCount);
    }
    void start() override { timerCount = 0; }
    void onEnable() override;
    void update() override;

private:
    fb::Tween rise_;
};

} // namespace forgebound

// Hides its object moveTime seconds after it was shown. Effect objects that the monster only ever
// shows (hit flashes, bullet blood) carry it; showing one again restarts the timer only if it had
// been hidden in between.
#pragma once

#include "platform/Component.h"

namespace forgebound {

class stgEffectCommonTimer : public fb::ComponentOf<stgEffectCommonTimer> {
public:
    static constexpr const char* kTypeName = "stgEffectCommonTimer";

    float moveTime = 0.5f; // seconds shown
    float timerCount = 0;

    stgEffectCommonTimer() { setUpdates(true); }
    void fields(fb::Fields& f) override { f("moveTime", moveTime)("timerCount", timerCount); }
    void onEnable() override { timerCount = 0; }
    void update() override;
};

} // namespace forgebound

// Restarts its object's particle burst from the beginning every time the object is shown and
// stops it when hidden; it never hides or despawns its object itself.
#pragma once

#include "platform/Component.h"

namespace forgebound {

class stgParticleSpecialDespawnHandle : public fb::ComponentOf<stgParticleSpecialDespawnHandle> {
public:
    static constexpr const char* kTypeName = "stgParticleSpecialDespawnHandle";

    float moveTime = 1;
    float timerCount = 0;

    void fields(fb::Fields& f) override { f("moveTime", moveTime)("timerCount", timerCount); }
    void onEnable() override;
    void onDisable() override;
};

} // namespace forgebound

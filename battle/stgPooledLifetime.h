// Returns its pooled object to the pool `lifetime` seconds after it was shown: impact effects, and
// thrown objects that found no monster to strike (the monster returns the ones that hit it).
#pragma once

#include "platform/Component.h"

namespace forgebound {

class stgPooledLifetime : public fb::ComponentOf<stgPooledLifetime> {
public:
    static constexpr const char* kTypeName = "stgPooledLifetime";

    float lifetime = 1; // seconds

    stgPooledLifetime();
    void fields(fb::Fields& f) override;
    void onEnable() override;
    void onDisable() override;
    // The time is up ("expire").
    void expire();
};

} // namespace forgebound

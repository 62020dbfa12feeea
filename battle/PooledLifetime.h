// Returns its pooled object to the pool `lifetime` seconds after it was shown: impact effects, and
// thrown objects that found no monster to strike (the monster returns the ones that hit it).
#pragma once

#include "platform/Component.h"

namespace forgebound {

class PooledLifetime : public fb::ComponentOf<PooledLifetime> {
public:
    static constexpr const char* kTypeName = "PooledLifetime";

    float lifetime = 1; // seconds

    PooledLifetime();
    void fields(fb::Fields& f) override;
    void onEnable() override;
    void onDisable() override;
    // The time is up ("expire").
    void expire();
};

} // namespace forgebound

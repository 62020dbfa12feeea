// The flight of a thrown grenade: from the hero's hand it arcs to the current monster, and only
// there its trigger is armed, so the monster's extra-hit path scores it on landing.
#pragma once

#include "platform/Component.h"

namespace forgebound {

class GrenadeFlight : public fb::ComponentOf<GrenadeFlight> {
public:
    static constexpr const char* kTypeName = "GrenadeFlight";

    float flightSeconds = 0.6f;
    float arcHeight = 1.2f;

    void fields(fb::Fields& f) override;
    // Starts the flight when the grenade is spawned.
    void onEnable() override;
};

} // namespace forgebound

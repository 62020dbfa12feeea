// A flying gold coin or gem: a pooled pickup that flies from where it was spawned to the gold or
// gem icon of the head-up display and books its value when it arrives. Monster drops, offline
// gold, ammunition boxes, surprises, the shop and daily quests spawn it from the pool, set
// currCoinValue and the reason the wallet books it under, and call startDelayFly or startInstantFly.
//
// A value is booked exactly once: a coin that is disabled while it waits or flies (despawned,
// its scene ending) completes its flight at once instead of losing the value.
#pragma once

#include "core/Money.h"

#include "platform/Component.h"
#include "platform/Math.h"

namespace forgebound {

class HeroCoins : public fb::ComponentOf<HeroCoins> {
public:
    static constexpr const char* kTypeName = "HeroCoins";

    double currCoinValue = 1;                 // booked on arrival
    bool isDiamond = false;                   // a gem instead of gold (gold and gem coins are different templates)
    MoneyReason reason = MoneyReason::Pickup; // what it was spawned for: set by every spawner of a pooled coin

    HeroCoins();
    void fields(fb::Fields& f) override;
    void onDisable() override;

    // Starts the flight after a delay drawn between 0 and 0.5 s.
    void startDelayFly();
    // Starts the flight at once.
    void startInstantFly();
    // The flight: 0.7 s to the HUD icon, turned to a random angle.
    void flyToCoinUI();
    // Arrival: books the value and returns the coin to the pool.
    void despownCoin();

    static constexpr float kFlightSeconds = 0.7f;
    static constexpr float kMaxStartDelay = 0.5f;

private:
    // Where the HUD icon is, in the coin's own coordinates (canvas pixels or world units).
    fb::Vec3 iconPosition() const;

    enum class Flight { Idle, Waiting, Flying };
    Flight flight_ = Flight::Idle;
};

} // namespace forgebound

/*
 * Checks that a flying coin books its value on the hero exactly once, whether it arrives or is
 * despawned on the way. The Coins helper builds pooled templates and a target icon, and its spawn
 * sets the value before a test starts the flight.
 */
#include "BoardFixture.h"

#include "core/HeroCoins.h"

#include "platform/Pool.h"

namespace forgebound {
namespace {

using namespace boardtest;

// A coin template and an icon for the coins to fly to.
struct Coins {
    explicit Coins(BoardGame& g) : g(g) {
        fb::Engine& e = g.engine();
        fb::Object& holder = e.createObject("coinTemplates");
        // The inactive holder keeps the templates themselves from acting as coins in the scene.
        holder.setActive(false);
        gold = &e.createObject("gold", &holder);
        gold->addComponent<HeroCoins>();
        gem = &e.createObject("gem", &holder);
        gem->addComponent<HeroCoins>().isDiamond = true;
        fb::Object& icon = e.createObject("icon");
        icon.setLocalPosition({5, 5, 0});
        g.ui().coinIcon = g.ui().diamondIcon = icon.ref();
    }
    HeroCoins& spawn(bool diamond, double value) {
        fb::Object& coin = g.engine().pool().spawn(diamond ? *gem : *gold, {0, 0, 0}, 0);
        HeroCoins& c = *coin.getComponent<HeroCoins>();
        c.currCoinValue = value;
        return c;
    }
    BoardGame& g;
    fb::Object* gold;
    fb::Object* gem;
};

TEST(HeroCoins, AGemCoinBooksItsValueTruncated) {
    BoardGame g(tempDir());
    Coins coins(g);
    int gems = g.hero().diamondNum;
    // 2.9 counts as 2 gems, since diamondNum is a whole number and the fraction is dropped, not
    // rounded.
    coins.spawn(true, 2.9).startInstantFly();
    g.run(HeroCoins::kFlightSeconds + 0.1);
    EXPECT_EQ(g.hero().diamondNum, gems + 2);
}

TEST(HeroCoins, DelayedCoinsAllArriveWithinTheDelayAndTheFlight) {
    BoardGame g(tempDir());
    Coins coins(g);
    double gold = g.hero().moneyNum;
    for (int i = 0; i < 20; ++i) coins.spawn(false, 1).startDelayFly();
    // Stops just before the shortest possible arrival. The next run adds the longest start delay
    // plus a margin, by which time all 20 coins must have landed and returned to the pool.
    g.run(HeroCoins::kFlightSeconds - 0.05);
    EXPECT_EQ(g.hero().moneyNum, gold) << "no coin is faster than its flight";
    g.run(HeroCoins::kMaxStartDelay + 0.1);
    EXPECT_EQ(g.hero().moneyNum, gold + 20);
    EXPECT_EQ(g.engine().pool().spawnedCount(), 0u);
}

TEST(HeroCoins, ACoinDisabledOnTheWayBooksItsValueOnce) {
    BoardGame g(tempDir());
    Coins coins(g);
    double gold = g.hero().moneyNum;
    HeroCoins& waiting = coins.spawn(false, 3);
    waiting.startDelayFly();
    g.engine().pool().despawn(waiting.object()); // before its flight began
    EXPECT_EQ(g.hero().moneyNum, gold + 3);
    HeroCoins& flying = coins.spawn(false, 7);
    flying.startInstantFly();
    g.run(0.2);
    g.engine().pool().despawn(flying.object()); // half way
    EXPECT_EQ(g.hero().moneyNum, gold + 10);
    // More time must not book anything again: the total stays at 3 + 7 = 10.
    g.run(2);
    EXPECT_EQ(g.hero().moneyNum, gold + 10);
}

} // namespace
} // namespace forgebound

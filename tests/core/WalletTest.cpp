/*
 * Tests the purse that all payments go through and the event broadcast that tells others about it.
 * A Wallet works on gold and gem counts that belong to someone else, books each change under a
 * reason, and can compare its books with the purse. The Purse fixture supplies the counts and
 * records each refused payment. The later tests use GameEvents alone and settle delivery order,
 * the end of a subscription, and changes made while an event is being delivered.
 */
#include "core/Wallet.h"
#include "core/GameEvents.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace forgebound {
namespace {

struct Purse {
    double gold = 100;
    int32_t gems = 10;
    GameEvents events;
    Wallet wallet;
    std::vector<PurseShort> shorts;
    // Declared last so that it is destroyed first: the listener writes to shorts through this and
    // must be gone before shorts and events are. The captured pointer also means a Purse must stay
    // where it was built.
    Subscription onShort = events.subscribe<PurseShort>([this](const PurseShort& s) { shorts.push_back(s); });
    // The wallet works on these two variables themselves, which is why the tests can read the
    // outcome from gold and gems and can change them behind its back.
    Purse() { wallet.attach(gold, gems, &events); }
};

// Gems are cut to whole numbers before the comparison, so a price of 10.9 is paid with 10. A price
// of 0 succeeds, while negative and non-finite ones are refused and reported like a purse that is
// too small.
TEST(Wallet, SpendsWhatThePurseCoversAndRefusesTheRestOnce) {
    struct Case {
        const char* what;
        Currency currency;
        double amount;
        bool paid;
        double goldAfter;
        int32_t gemsAfter;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {"gold within the purse", Currency::Gold, 40, true, 60, 10},
        {"the whole purse", Currency::Gold, 100, true, 0, 10},
        {"one coin too many", Currency::Gold, 100.5, false, 100, 10},
        {"gems within the purse", Currency::Gems, 10, true, 100, 0},
        {"one gem too many", Currency::Gems, 11, false, 100, 10},
        {"a fraction of a gem is cut off", Currency::Gems, 10.9, true, 100, 0},
        {"a negative price", Currency::Gold, -5, false, 100, 10},
        {"an infinite price", Currency::Gold, inf, false, 100, 10},
        {"a price that is not a number", Currency::Gems, std::nan(""), false, 100, 10},
        {"nothing", Currency::Gold, 0, true, 100, 10},
    };
    for (const Case& c : cases) {
        // A new purse for each row, so neither the money nor the recorded refusals carry over.
        Purse p;
        EXPECT_EQ(p.wallet.spend(c.currency, c.amount, MoneyReason::Shop), c.paid) << c.what;
        EXPECT_EQ(p.gold, c.goldAfter) << c.what;
        EXPECT_EQ(p.gems, c.gemsAfter) << c.what;
        EXPECT_EQ(p.shorts.size(), c.paid ? 0u : 1u) << c.what;
        EXPECT_TRUE(p.wallet.balanced()) << c.what;
    }
}

// Gold runs 100 + 25 + 5 - 50 = 80. Gems run 10 + 3 = 13, because 3.7 is cut to 3 both in the
// purse and in the books.
TEST(Wallet, BooksEveryChangeUnderItsReasonAndTheLedgerAddsUp) {
    Purse p;
    p.wallet.earn(Currency::Gold, 25, MoneyReason::Kill);
    p.wallet.earn(Currency::Gold, 5, MoneyReason::Kill);
    p.wallet.earn(Currency::Gems, 3.7, MoneyReason::Quest);
    ASSERT_TRUE(p.wallet.spend(Currency::Gold, 50, MoneyReason::Upgrade));
    ASSERT_FALSE(p.wallet.spend(Currency::Gems, 100, MoneyReason::Revive));
    EXPECT_EQ(p.gold, 80);
    EXPECT_EQ(p.gems, 13);
    EXPECT_EQ(p.wallet.earned(Currency::Gold, MoneyReason::Kill), 30);
    EXPECT_EQ(p.wallet.earned(Currency::Gems, MoneyReason::Quest), 3);
    EXPECT_EQ(p.wallet.spent(Currency::Gold, MoneyReason::Upgrade), 50);
    EXPECT_EQ(p.wallet.spent(Currency::Gems, MoneyReason::Revive), 0) << "a refusal books nothing";

    const fb::Json ledger = p.wallet.ledger();
    EXPECT_EQ(ledger["start"]["gold"], 100);
    EXPECT_EQ(ledger["earned"]["gold"]["kill"], 30);
    EXPECT_EQ(ledger["spent"]["gold"]["upgrade"], 50);
    EXPECT_FALSE(ledger["spent"]["gems"].contains("revive"));
    EXPECT_TRUE(ledger["balanced"]);

    p.gold += 1; // a change made behind the wallet's back
    // The books still say 80 while the purse holds 81, and balanced() has to notice that.
    EXPECT_FALSE(p.wallet.balanced());
}

TEST(Wallet, IgnoresEarningsThatAreNotPositiveAndFinite) {
    Purse p;
    for (double bad : {0.0, -3.0, std::numeric_limits<double>::infinity(), std::nan("")})
        p.wallet.earn(Currency::Gold, bad, MoneyReason::Pickup);
    // 0.9 gems are cut to 0, so nothing is added.
    p.wallet.earn(Currency::Gems, 0.9, MoneyReason::Pickup);
    EXPECT_EQ(p.gold, 100);
    EXPECT_EQ(p.gems, 10);
    EXPECT_TRUE(p.wallet.ledger()["earned"]["gold"].empty());
}

// The difference is booked as spending under the given reason: going from 100 to 5 gold books 95,
// and from 10 to 0 gems books 10.
TEST(Wallet, AReplacedPurseIsBookedSoTheLedgerStillAddsUp) {
    Purse p;
    p.wallet.replace(5, 0, MoneyReason::Restore);
    EXPECT_EQ(p.gold, 5);
    EXPECT_EQ(p.wallet.spent(Currency::Gold, MoneyReason::Restore), 95);
    EXPECT_EQ(p.wallet.spent(Currency::Gems, MoneyReason::Restore), 10);
    EXPECT_TRUE(p.wallet.balanced());
}

// Even a price of 0 is refused here, though an attached purse would pay it, and earnings vanish
// without unbalancing the books.
TEST(Wallet, WithoutAPurseRefusesEverySpend) {
    Wallet w;
    EXPECT_FALSE(w.spend(Currency::Gold, 0, MoneyReason::Shop));
    w.earn(Currency::Gold, 10, MoneyReason::Kill);
    EXPECT_EQ(w.gold(), 0);
    EXPECT_TRUE(w.balanced());
}

// Relies on the reasons being numbered from 0 without gaps and on Count staying last; a new reason
// without a name of its own fails here.
TEST(Wallet, ReasonNamesGoBothWays) {
    for (int32_t i = 0; i < static_cast<int32_t>(MoneyReason::Count); ++i) {
        const auto r = static_cast<MoneyReason>(i);
        EXPECT_EQ(reasonFromName(reasonName(r)), r) << reasonName(r);
    }
    EXPECT_FALSE(reasonFromName("bribe").has_value());
}

TEST(GameEvents, ListenersHearEventsInTheOrderTheySubscribed) {
    GameEvents events;
    std::vector<int> heard;
    Subscription a = events.subscribe<MonsterKilled>([&](const MonsterKilled&) { heard.push_back(1); });
    Subscription b = events.subscribe<MonsterKilled>([&](const MonsterKilled&) { heard.push_back(2); });
    Subscription other = events.subscribe<ItemsMerged>([&](const ItemsMerged&) { heard.push_back(9); });
    events.publish(MonsterKilled{});
    EXPECT_EQ(heard, (std::vector<int>{1, 2}));
}

TEST(GameEvents, AnEndedSubscriptionHearsNothingMore) {
    GameEvents events;
    int heard = 0;
    Subscription s = events.subscribe<AppPaused>([&](const AppPaused&) { ++heard; });
    events.publish(AppPaused{true});
    s.reset();
    events.publish(AppPaused{false});
    {
        Subscription scoped = events.subscribe<AppPaused>([&](const AppPaused&) { ++heard; });
    }
    events.publish(AppPaused{false});
    EXPECT_EQ(heard, 1);
}

TEST(GameEvents, ListenersMayUnsubscribeAndSubscribeWhileAnEventIsDelivered) {
    GameEvents events;
    std::vector<int> heard;
    // Declared outside the listener so that the subscription made inside it lives on after the
    // listener returns.
    Subscription second, late;
    Subscription first = events.subscribe<DayChanged>([&](const DayChanged&) {
        heard.push_back(1);
        second.reset(); // not yet called: skipped
        late = events.subscribe<DayChanged>([&](const DayChanged&) { heard.push_back(3); });
    });
    second = events.subscribe<DayChanged>([&](const DayChanged&) { heard.push_back(2); });
    events.publish(DayChanged{});
    EXPECT_EQ(heard, (std::vector<int>{1})) << "the listener added while delivering waits for the next event";
    // Without this the first listener would run again on the second event and replace late with
    // yet another subscription.
    first.reset();
    events.publish(DayChanged{});
    EXPECT_EQ(heard, (std::vector<int>{1, 3}));
}

TEST(GameEvents, ASubscriptionMayOutliveItsBroadcast) {
    Subscription s;
    {
        GameEvents events;
        s = events.subscribe<DayChanged>([](const DayChanged&) {});
        EXPECT_TRUE(s.active());
    }
    EXPECT_FALSE(s.active());
    s.reset(); // nothing to do, and no crash
}

} // namespace
} // namespace forgebound

/*
 * Follows the gold a returning player has earned while away, from the leave time in the save to
 * the coins that reach the balance. The offer appears after loading, once the gateway knows
 * whether a video can be shown, and that answer decides whether the multiplied payment costs a
 * video or gems. Payment takes the offer at once but books the gold as the flying coins arrive, so
 * tests let time run before they compare balances. The leave time itself is checked across saves
 * and restarts with a frozen clock.
 */
#include "AdsFixture.h"

#include "core/HeroCoins.h"
#include "core/defaultSaveEntries.h"

#include "platform/Button.h"
#include "platform/Pool.h"
#include "platform/SaveFiles.h"
#include "platform/Text.h"

#include <gtest/gtest.h>

namespace forgebound::test {
namespace {

constexpr double kDay = 86400;

// The gold offered to a player back after `secondsAway`.
double offeredAfter(double secondsAway) {
    Ads a({.secondsAway = secondsAway});
    // Called for the wait alone: the offer is made once the gateway has its answer, so reading it
    // sooner would give nothing.
    a.videoAvailable();
    return a.game().lastOfflineGoldOffer();
}

// Coins flying to the HUD right now, and what they carry.
std::vector<double> flyingCoins(fb::Engine& engine) {
    std::vector<double> values;
    // Searches the whole scene below each root, so coins are found wherever they hang.
    for (fb::Object* root : engine.roots())
        for (HeroCoins* coin : root->getComponentsInChildren<HeroCoins>()) values.push_back(coin->currCoinValue);
    return values;
}

// Waits for the offer; the hero stops earning gold, so what is booked comes from the offer.
void waitForOffer(Ads& a) {
    a.runUntil([&] { return a.game().offlineGoldNum > 0; }, 5);
    ASSERT_GT(a.game().offlineGoldNum, 1);
    a.hero().heroNormalAttack = 0;
}

// The game scene on an empty save directory: a player's first run.
class FirstRun : public GameHarness {
public:
    // The directory is emptied once, here. Later calls of restart() reuse it and find the files of
    // the earlier run.
    FirstRun() : dir_(freshTestDir("offline-first-run")) { restart(); }
    // A new engine on the same files, as the next start of the game.
    void restart() { startEngine(FB_SOURCE_DIR "/data", dir_, "English", "mergeScene"); }

private:
    std::filesystem::path dir_;
};

} // namespace

TEST(OfflineGold, AStartThatOffersNothingLeavesAtItsLastSaveNotAtItsFirst) {
    FirstRun g;
    // A frozen clock moves by advance() alone, so the saved leave time can be compared with the
    // present as exact text.
    g.engine().clock().freeze(true);
    g.game().finishStory();
    g.game().finishChooseChar();
    g.game().finishSimpleTutorialShow();
    g.step();
    g.game().saveGame();
    // Three hours of play later the player leaves: the time away starts then.
    g.engine().clock().advance(3 * 3600);
    g.game().saveGame();
    EXPECT_EQ(g.game().saveRecord().gameData.currGameOffTime, g.game().saveCurrentTimeToString());

    // Back with the tutorial still to finish, no offline gold is offered, and nothing is owed:
    // this session's saves write its own leave time too.
    g.engine().quit();
    g.restart();
    // The new engine brings its own clock, which has to be frozen again.
    g.engine().clock().freeze(true);
    g.step(120);
    ASSERT_TRUE(g.game().hasSaveData());
    g.engine().clock().advance(2 * 3600);
    g.game().saveGame();
    EXPECT_EQ(g.game().saveRecord().gameData.currGameOffTime, g.game().saveCurrentTimeToString());
}

TEST(OfflineGold, IsOfferedOnceTheGatewayKnowsWhetherAVideoCanBeShown) {
    Ads a;
    EXPECT_EQ(a.game().offlineGoldNum, 0);
    ASSERT_TRUE(a.videoAvailable());
    EXPECT_GT(a.game().offlineGoldNum, 1);
    EXPECT_TRUE(a.gateway().isOfflineVideoAvail);
    EXPECT_FALSE(a.game().haveGotOfflineGoldNow);
    // The default passed is true, so false can come only from a stored value.
    EXPECT_FALSE(a.engine().saves().getBool(std::string(kLeaveGameFlagKey), true));
    ASSERT_TRUE(a.shown("Canvas/offlineGoldObj"));
    EXPECT_EQ(a.at("Canvas/offlineGoldObj/cash_num_txt").getComponent<fb::Text>()->text().substr(0, 1), "x");
    EXPECT_TRUE(a.shown("Canvas/offlineGoldObj/doubleButton/video_icon"));
    EXPECT_FALSE(a.shown("Canvas/offlineGoldObj/doubleButton/diamond_icon"));
    // A second offer while the window is open only closes it.
    a.game().findOfflineGold();
    EXPECT_FALSE(a.shown("Canvas/offlineGoldObj"));
}

TEST(OfflineGold, CountsOneDayAtMost) {
    const double oneDay = offeredAfter(kDay);
    EXPECT_GT(oneDay, offeredAfter(kDay / 2));
    // Thirty hours and three days must give exactly the offer of 24 hours. The half day above
    // gives less, which shows that the time does count below the limit.
    EXPECT_EQ(offeredAfter(30 * 3600), oneDay);
    EXPECT_EQ(offeredAfter(3 * kDay), oneDay);
}

TEST(OfflineGold, AnUnusableLeaveTimeOffersNothingAndIsReplacedAtTheNextSave) {
    for (const std::string& leave :
         {Ads::now().addSeconds(3600).toBinaryText(), std::string("yesterday"), std::string("-5"), std::string("0")}) {
        Ads a({.leaveTime = leave});
        a.run(2);
        EXPECT_EQ(a.game().offlineGoldNum, 0) << leave;
        EXPECT_EQ(a.game().lastOfflineGoldOffer(), 0) << leave;
        EXPECT_TRUE(a.game().haveGotOfflineGoldNow) << leave;
        a.game().saveGame();
        EXPECT_EQ(a.status().currGameOffTime, Ads::now().toBinaryText()) << leave;
    }
}

TEST(OfflineGold, IsPaidAsTwentyCoinsOrOneCoinPerWholeGold) {
    struct Case {
        double gold;
        int32_t rate;
        size_t coins;
        double coinValue;
    };
    // 1000 gold flies as 20 coins of 50, or of 250 at rate 5. 13.7 gives 13 coins of 1 and drops
    // the fraction. 0.4 has no whole gold but still gives one coin, worth the rate of 3.
    for (Case c : {Case{1000, 1, 20, 50}, Case{1000, 5, 20, 250}, Case{13.7, 1, 13, 1}, Case{0.4, 3, 1, 3}}) {
        Ads a;
        waitForOffer(a);
        for (double v : flyingCoins(a.engine())) ASSERT_EQ(v, 0) << "no coin should fly yet";
        a.game().offlineGoldNum = c.gold;
        a.game().getOfflineGold(c.rate);
        std::vector<double> coins = flyingCoins(a.engine());
        EXPECT_EQ(coins.size(), c.coins) << c.gold;
        for (double v : coins) EXPECT_DOUBLE_EQ(v, c.coinValue) << c.gold;
        EXPECT_EQ(a.game().offlineGoldNum, 0);
        EXPECT_TRUE(a.game().haveGotOfflineGoldNow);
        // Read after the payment call yet before any time passes, so the whole amount still has to
        // arrive with the coins.
        const double before = a.hero().moneyNum;
        a.run(2);
        EXPECT_NEAR(a.hero().moneyNum - before, c.coins * c.coinValue, 1e-6) << c.gold;
    }
}

TEST(OfflineGold, TheTripleVideoPaysThreeTimesAndAVideoThatDoesNotPayGivesThePlainGold) {
    struct Case {
        const char* what;
        std::function<void(fb::LocalAds&)> during;
        double rate;
        const char* paidBy;
    };
    const Case cases[] = {
        {"watched", {}, 3, "video"},
        {"closed early", [](fb::LocalAds& ads) { ads.closeEarly(); }, 1, "plain"},
    };
    for (const Case& c : cases) {
        Ads a;
        waitForOffer(a);
        const double gold = a.game().offlineGoldNum, before = a.hero().moneyNum;
        a.game().startOfflineGoldDouble();
        EXPECT_TRUE(a.gateway().isOfflineMoneyWatch);
        a.run(1);
        if (c.during) c.during(a.localAds());
        a.run(5);
        EXPECT_FALSE(a.gateway().isOfflineMoneyWatch) << c.what;
        EXPECT_FALSE(a.shown("Canvas/offlineGoldObj")) << c.what;
        EXPECT_EQ(a.game().lastOfflineGoldPayment(), c.paidBy) << c.what;
        // The tolerance grows with the amount, since rounding errors in the sum of the coins do
        // too.
        EXPECT_NEAR(a.hero().moneyNum - before, gold * c.rate, gold * 1e-9) << c.what;
        // A second tap finds nothing left.
        a.game().getOfflineGold(1);
        a.run(2);
        EXPECT_NEAR(a.hero().moneyNum - before, gold * c.rate, gold * 1e-9) << c.what;
    }
}

TEST(OfflineGold, WithoutAVideoTheGemsPayOnlyWhenThereAreEnough) {
    Ads a;
    // Set before the offer is made, so the window opens with the gem price in place of the video.
    a.localAds().setVideosAvailable(false);
    waitForOffer(a);
    EXPECT_FALSE(a.gateway().isOfflineVideoAvail);
    EXPECT_TRUE(a.shown("Canvas/offlineGoldObj/doubleButton/diamond_icon"));
    EXPECT_FALSE(a.at("Canvas/offlineGoldObj/doubleButton").getComponent<fb::Button>()->interactable());
    const int32_t triple = a.game().offlineGoldAdsDiamondNum, fivefold = a.game().offlineGoldPureDiamondNum;
    ASSERT_GT(triple, 0);
    ASSERT_GT(fivefold, triple);
    // One gem short of the cheaper price, so both gem payments must be refused and leave gold and
    // gems as they were.
    a.hero().diamondNum = triple - 1;
    // A tap on the greyed triple button says how many gems it needs.
    a.tap("Canvas/offlineGoldObj/doubleButton");
    EXPECT_TRUE(a.shown("Canvas/moneyShortNotice"));
    EXPECT_EQ(a.at("Canvas/moneyShortNotice/label").getComponent<fb::Text>()->text(),
              "Not enough gems: " + std::to_string(triple) + " needed");
    const double gold = a.game().offlineGoldNum;
    a.game().startOfflineGoldDouble();
    a.game().startOfflineGoldByDiamond();
    EXPECT_EQ(a.game().offlineGoldNum, gold);
    EXPECT_EQ(a.hero().diamondNum, triple - 1);

    // Exactly the higher price: having just enough is accepted and leaves zero.
    a.hero().diamondNum = fivefold;
    a.game().startOfflineGoldByDiamond();
    EXPECT_EQ(a.hero().diamondNum, 0);
    EXPECT_EQ(a.game().lastOfflineGoldPayment(), "gems5");
    EXPECT_EQ(a.gateway().videosRequested, 0);
}

} // namespace forgebound::test

/*
 * Drives the ad gateway through a simulated video service and checks who is told the outcome, what
 * is paid and which counters move. A test waits for a video, asks for it through the gateway or a
 * window button, then lets game time pass: after one second the video is on screen, after five it
 * has ended. Changes to the simulator go in before the request to make the show fail, or during
 * the video to close it early. Results are read from the recording receiver, from published events
 * and from the game's own state. Interstitials are tested through level changes and restarts on
 * the same save.
 */
#include "AdsFixture.h"

#include "core/STGDataController.h"

#include "platform/AudioSource.h"
#include "platform/Button.h"

#include <gtest/gtest.h>

namespace forgebound::test {
namespace {

using result = RecordingReceiver::result;
using results = std::vector<result>;
constexpr int32_t kCell = static_cast<int32_t>(VIDEO_ADS_REWARD_TYPE::BUY_MERGE_CELL);
constexpr int32_t kRevive = static_cast<int32_t>(VIDEO_ADS_REWARD_TYPE::BOSS_FIGHT_REVIVE);
constexpr int32_t kAutoMerge = static_cast<int32_t>(VIDEO_ADS_REWARD_TYPE::AUTO_MERGE);
// Watch flags are recorded with 100 added, so a flag and a reward type with the same number stay
// apart in the receiver's list.
constexpr int32_t kShopCash = 100 + static_cast<int32_t>(VIDEO_WATCH_FLAG::SHOP_GET_CASH);

// A level change at the end of a boss level, where an interstitial may come.
void levelUp(Ads& a) {
    // Level, failed level and sub-level are set by hand on each call, so repeated level changes
    // start from the same place however far the earlier ones moved the game.
    a.status().gameLevel = 10;
    a.game().lastFailedLevelIndex = 0;
    a.game().currSubLevel = a.game().maxChapterSubLevelNum;
    a.game().nextLevel();
}

// Interstitials shown over `tries` level changes, each with one ready.
int interstitialsOver(Ads& a, int tries) {
    int shown = 0;
    for (int i = 0; i < tries; ++i) {
        // Stops early when no interstitial gets ready within 8 seconds, so the result may cover
        // fewer changes than asked for.
        if (!a.runUntil([&] { return a.gateway().isAdsAvail(1); }, 8)) break;
        levelUp(a);
        if (a.gateway().isNextLevelShowInterstitle) ++shown;
        // Waits for the flag to clear before the next round; otherwise one interstitial could be
        // counted twice.
        a.runUntil([&] { return !a.gateway().isNextLevelShowInterstitle; }, 8);
    }
    return shown;
}

// Calls the Button component directly. The object at the path must carry one, as the pointer is
// used without a check.
void click(Ads& a, const std::string& path) { a.at(path).getComponent<fb::Button>()->click(); }
bool enabled(Ads& a, const std::string& path) { return a.at(path).getComponent<fb::Button>()->interactable(); }

constexpr const char* kReviveWindow = "Canvas/BossFight/reviveWindow";
constexpr const char* kBuyCellWindow = "Canvas/Board/buyCellWindow";
constexpr const char* kOfflineGold = "Canvas/offlineGoldObj";

// The player back after an hour is offered the offline gold first; windows opened before it is
// answered wait behind it.
void collectOfflineGold(Ads& a) {
    // An ASSERT leaves just this helper, which is why it returns void; the calling test goes on
    // with the failure recorded.
    ASSERT_TRUE(a.shown(kOfflineGold));
    a.tap(std::string(kOfflineGold) + "/collectButton");
    ASSERT_FALSE(a.shown(kOfflineGold));
}

} // namespace

TEST(AdGateway, APaidVideoPaysItsRequestOnceAndItsCloseOnlyEndsIt) {
    Ads a;
    ASSERT_TRUE(a.videoAvailable());
    const int64_t watched = a.game().watchAdsNum;
    a.gateway().requestVideo(VIDEO_ADS_REWARD_TYPE::BUY_MERGE_CELL);
    // Five seconds cover the video and its close. A close that reported again would add a second
    // entry to the results and break the comparison.
    a.run(5);
    EXPECT_EQ(a.receiver().results, (results{{kCell, true}}));
    EXPECT_EQ(a.gateway().currVideoRewardTypes, VIDEO_ADS_REWARD_TYPE::NONE);
    EXPECT_EQ(a.game().watchAdsNum, watched + 1);
    fb::Json summary;
    a.gateway().writeSummary(summary);
    EXPECT_EQ(summary["ads"]["videosRequested"], 1);
    EXPECT_EQ(summary["ads"]["videosRewarded"], 1);
    EXPECT_EQ(summary["ads"]["videosAbandoned"], 0);
}

TEST(AdGateway, AVideoThatDoesNotPayTellsItsRequestAndPaysNothing) {
    struct Case {
        const char* what;
        // An empty function means nothing is done at that point; the loop tests each one before
        // calling it. A video that could not be shown counts as failed, one closed by the player
        // as abandoned.
        std::function<void(fb::LocalAds&)> before, during;
        int64_t failed, abandoned;
    };
    const Case cases[] = {
        {"no video", [](fb::LocalAds& ads) { ads.setVideosAvailable(false); }, {}, 1, 0},
        {"show fails", [](fb::LocalAds& ads) { ads.setFailToShow(true); }, {}, 1, 0},
        {"closed early", {}, [](fb::LocalAds& ads) { ads.closeEarly(); }, 0, 1},
    };
    for (const Case& c : cases) {
        Ads a;
        ASSERT_TRUE(a.videoAvailable());
        if (c.before) c.before(a.localAds());
        // The simulator's new setting gets one step before the video is asked for.
        a.step();
        const int64_t watched = a.game().watchAdsNum;
        a.gateway().requestVideo(VIDEO_ADS_REWARD_TYPE::BOSS_FIGHT_REVIVE);
        a.run(1);
        if (c.during) c.during(a.localAds());
        a.run(4);
        EXPECT_EQ(a.receiver().results, (results{{kRevive, false}})) << c.what;
        EXPECT_FALSE(a.game().hasRevivedOnce()) << c.what;
        EXPECT_EQ(a.gateway().currVideoRewardTypes, VIDEO_ADS_REWARD_TYPE::NONE) << c.what;
        // The lifetime count of watched videos must stay put as well, not just the reward.
        EXPECT_EQ(a.game().watchAdsNum, watched) << c.what;
        EXPECT_EQ(a.gateway().videosFailed, c.failed) << c.what;
        EXPECT_EQ(a.gateway().videosAbandoned, c.abandoned) << c.what;
    }
}

TEST(AdGateway, EachVideoEndIsPublishedOnceAfterItsRequestHeardOfIt) {
    struct Case {
        const char* what;
        std::function<void(fb::LocalAds&)> before, during;
        bool rewarded;
    };
    const Case cases[] = {
        {"watched", {}, {}, true},
        {"show fails", [](fb::LocalAds& ads) { ads.setFailToShow(true); }, {}, false},
        {"closed early", {}, [](fb::LocalAds& ads) { ads.closeEarly(); }, false},
    };
    for (const Case& c : cases) {
        Ads a;
        ASSERT_TRUE(a.videoAvailable());
        if (c.before) c.before(a.localAds());
        a.step();
        std::vector<bool> ended;
        size_t heardBefore = 0;
        // Starts at a type that none of the cases expects, so an event that does not arrive cannot
        // pass as a correct one. The zero in heardBefore serves the same end.
        VIDEO_ADS_REWARD_TYPE paid = VIDEO_ADS_REWARD_TYPE::AUTO_MERGE;
        // The handler writes to the locals above by reference; the subscription is declared after
        // them and is therefore destroyed first. Reading the receiver's size inside the handler
        // captures the order: 1 means the request had its answer before the event went out.
        Subscription s = a.game().events().subscribe<VideoEnded>([&](const VideoEnded& e) {
            ended.push_back(e.rewarded);
            heardBefore = a.receiver().results.size();
            paid = e.paid;
        });
        a.gateway().requestVideo(VIDEO_ADS_REWARD_TYPE::BUY_MERGE_CELL);
        a.run(1);
        if (c.during) c.during(a.localAds());
        a.run(4);
        EXPECT_EQ(ended, std::vector<bool>{c.rewarded}) << c.what;
        EXPECT_EQ(heardBefore, 1u) << c.what << ": the waiting request hears first";
        EXPECT_EQ(paid, c.rewarded ? VIDEO_ADS_REWARD_TYPE::BUY_MERGE_CELL : VIDEO_ADS_REWARD_TYPE::NONE) << c.what;
    }
}

TEST(AdGateway, OnlyOneRequestIsPaidWhenTwoWereMarked) {
    Ads a;
    ASSERT_TRUE(a.videoAvailable());
    // Marks a second request by hand beside the one requestVideo() makes, so a single video ends
    // with two waiting.
    a.gateway().isShopGetCashWatch = true;
    a.gateway().requestVideo(VIDEO_ADS_REWARD_TYPE::AUTO_MERGE);
    std::vector<VIDEO_ADS_REWARD_TYPE> paid;
    Subscription s = a.game().events().subscribe<VideoEnded>([&](const VideoEnded& e) { paid.push_back(e.paid); });
    a.run(5);
    // The flag wins; the reward type hears that its video did not pay.
    EXPECT_EQ(a.receiver().results, (results{{kShopCash, true}, {kAutoMerge, false}}));
    // The event carries a reward type, and the winner here is a watch flag, so it reports NONE
    // although a video was paid.
    EXPECT_EQ(paid, std::vector<VIDEO_ADS_REWARD_TYPE>{VIDEO_ADS_REWARD_TYPE::NONE});
    EXPECT_FALSE(a.gateway().isShopGetCashWatch);
    EXPECT_EQ(a.gateway().currVideoRewardTypes, VIDEO_ADS_REWARD_TYPE::NONE);
}

TEST(AdGateway, TheSoundComesBackAsItWasBeforeTheVideo) {
    // All four combinations are tried, because restoring must bring back the earlier state: music
    // that was stopped may not start, and effects that were muted stay muted.
    for (bool musicOn : {true, false})
        for (bool effectsOn : {true, false}) {
            Ads a;
            ASSERT_TRUE(a.videoAvailable());
            auto& music = *a.game().component<fb::AudioSource>(a.game().audioController);
            auto& effects = *a.game().component<fb::AudioSource>(a.game().soundEffectController);
            if (musicOn)
                music.play();
            else
                music.stop();
            effects.setMute(!effectsOn);
            a.gateway().requestVideo(VIDEO_ADS_REWARD_TYPE::AUTO_MERGE);
            a.run(1);
            // During the video the music is stopped and the effects are muted, whatever they were
            // before.
            EXPECT_FALSE(music.isPlaying());
            EXPECT_TRUE(effects.mute);
            a.run(4);
            EXPECT_EQ(music.isPlaying(), musicOn) << "music " << musicOn << ", effects " << effectsOn;
            EXPECT_EQ(effects.mute, !effectsOn) << "music " << musicOn << ", effects " << effectsOn;
        }
}

TEST(AdGateway, AnIndexWithoutAnAdvertisementIsAlwaysAvailable) {
    Ads a;
    // Indexes outside the known advertisements must not block whoever asks, even before a video is
    // ready. Indexes 0 and 2 do depend on the simulator and turn false once its videos are gone.
    EXPECT_TRUE(a.gateway().isAdsAvail(7));
    EXPECT_TRUE(a.gateway().isAdsAvail(-1));
    a.localAds().setVideosAvailable(false);
    a.run(2);
    EXPECT_FALSE(a.gateway().isAdsAvail(0));
    EXPECT_FALSE(a.gateway().isAdsAvail(2));
}

TEST(AdGateway, TheTimedInterstitialIsDueAfterItsRandomWait) {
    Ads a;
    EXPECT_GE(a.gateway().instrialAdsInterval, a.gateway().minInstrialInaterval);
    EXPECT_LE(a.gateway().instrialAdsInterval, a.gateway().maxInstrialInaterval);
    // The first wait was taken from the old bounds, so the timer has to be started again after
    // they change. With bounds of 2 and 3 seconds, 3.2 seconds lie past the longest wait.
    a.gateway().minInstrialInaterval = 2;
    a.gateway().maxInstrialInaterval = 3;
    a.gateway().startInvokeInstrialAds();
    EXPECT_FALSE(a.gateway().isNeedShowInstrialAds);
    a.run(3.2);
    EXPECT_TRUE(a.gateway().isNeedShowInstrialAds);
    a.gateway().showAds(1);
    a.run(0.1);
    EXPECT_FALSE(a.gateway().isAdsAvail(1)); // the ready one is on screen
}

TEST(AdGateway, TheDailyInterstitialCapHoldsAcrossARestartAndStartsOverOnANewDay) {
    Ads a({.storedInterstitials = 1000});
    const int32_t cap = a.game().data().adsGetInterstitialEveryDayMaxTimes;
    ASSERT_GT(cap, 0);
    // Leaves room for one more today. Over 24 level changes the count may rise from cap - 1 to cap
    // and must then stay there.
    a.game().interstitialsToday() = cap - 1;
    EXPECT_LE(interstitialsOver(a, 24), 1);
    EXPECT_EQ(a.game().interstitialsToday(), cap);

    // Restart times count from now(), not from the previous start: 3600 is 13:00 on the same day
    // and keeps the count, 86400 is noon on the next day and clears it.
    a.restart(3600);
    EXPECT_EQ(a.game().interstitialsToday(), cap);
    EXPECT_EQ(interstitialsOver(a, 8), 0);

    a.restart(86400);
    EXPECT_EQ(a.game().interstitialsToday(), 0);
    EXPECT_GT(interstitialsOver(a, 16), 0);
}

TEST(VideoRewards, TheReviveVideoRevivesWhenWatchedAndGivesTheFightUpWhenClosedEarly) {
    for (bool watched : {true, false}) {
        Ads a;
        ASSERT_TRUE(a.videoAvailable());
        collectOfflineGold(a);
        a.ui().openReviveWindow();
        const std::string video = std::string(kReviveWindow) + "/okButton";
        ASSERT_TRUE(a.shown(video));
        EXPECT_FALSE(a.shown(std::string(kReviveWindow) + "/okDiamondButton"));
        click(a, video);
        EXPECT_FALSE(a.shown(kReviveWindow));
        // The window's timed call must end with the window, so it does not run on behind the
        // video.
        EXPECT_FALSE(a.ui().isInvoking("reviveCounter"));
        a.run(1);
        EXPECT_TRUE(a.shown("Canvas/videoAdScreen"));
        if (!watched) a.localAds().closeEarly();
        a.run(4);
        EXPECT_FALSE(a.shown("Canvas/videoAdScreen"));
        EXPECT_EQ(a.game().hasRevivedOnce(), watched);
        // A revive leaves no failed level. Giving up records level 5, the level the fixture starts
        // at.
        EXPECT_EQ(a.game().lastFailedLevelIndex, watched ? 0 : 5);
    }
}

TEST(VideoRewards, CellVideosCountTowardsTheNextCellOnlyWhenWatched) {
    for (bool watched : {true, false}) {
        // Seven weapon cells are put into the save before the game loads it, so the next one is
        // the eighth.
        Ads a({.prepare = [](gameSaveData& s) { s.gameData.heroGameAttri.heroEquipment.currWeaponCellNum = 7; }});
        ASSERT_TRUE(a.videoAvailable());
        collectOfflineGold(a);
        a.ui().openBuyCellWindow(0);
        const std::string video = std::string(kBuyCellWindow) + "/adsButton";
        ASSERT_TRUE(a.shown(video));
        ASSERT_TRUE(enabled(a, video));
        click(a, video);
        a.run(1);
        if (!watched) a.localAds().closeEarly();
        a.run(4);
        // One video wins the eighth cell (maxCellGetAsdWatchNum[0] of the scene).
        EXPECT_EQ(a.status().heroGameAttri.heroEquipment.currWeaponCellNum, watched ? 8 : 7);
        // Zero in both cases for different reasons: winning the cell starts its count over, and a
        // video closed early adds nothing.
        EXPECT_EQ(a.game().cellVideosWatched()[0], 0);
        EXPECT_EQ(a.shown(kBuyCellWindow), !watched);
    }
}

} // namespace forgebound::test

/*
 * Checks what a player may collect per day: quest progress, shop videos and surprise gifts. Days
 * pass either by restarting the game on the same files at a later time or by moving the clock of
 * the running game past midnight, which the quests notice at their next periodic check. Purchases
 * and day changes travel as events on the game's bus, so several tests publish or subscribe there
 * instead of calling the controllers. Payments arrive some time after the click, so tests note the
 * balance, act, let game time run and compare the difference.
 */
#include "AdsFixture.h"

#include "rewards/OnlineSurprise.h"
#include "rewards/mergeShopController.h"
#include "rewards/rudarOduvDailyQuetController.h"

#include "core/STGDataController.h"
#include "core/defaultSaveEntries.h"

#include "platform/SaveFiles.h"

#include <gtest/gtest.h>

namespace forgebound::test {
namespace {

using questAttri = rudarOduvDailyQuetController::questAttri;

// Looks the component up at each call, because restart() ends one game and starts another; a
// reference kept across it would belong to the old game.
rudarOduvDailyQuetController& quests(Ads& a) {
    return *a.game().component<rudarOduvDailyQuetController>(a.game().dailyQuestController);
}
mergeShopController& shop(Ads& a) { return *a.game().component<mergeShopController>(a.game().shopController); }
OnlineSurprise& surprises(Ads& a) { return *a.game().component<OnlineSurprise>(a.game().surpriseController); }

// Returns the live entry, not a copy, so a reference that is held shows later progress until the
// next restart.
const questAttri& quest(Ads& a, DAILY_QUEST_TYPE type) {
    for (const questAttri& q : quests(a).dailyQuests)
        if (q.type == type) return q;
    throw std::runtime_error("the scene has no quest of that type");
}

// Counts of today as a player leaves them: quests part done, videos watched, interstitials shown.
void playADay(Ads& a) {
    // Seven calls of one each, which must add up to the 7 expected after a restart on the same
    // day.
    for (int i = 0; i < 7; ++i) quests(a).finishDailyQuest(DAILY_QUEST_TYPE::DAILY_KILL_MONSTER, 1);
    quests(a).finishDailyQuest(DAILY_QUEST_TYPE::DAILY_MERGE, 1);
    shop(a).currShopAdsGetDiamondTimes = 2;
    shop(a).currShopAdsGetMoneyTimes = 1;
    // The two shop counts were assigned directly, so they are stored by hand before a restart can
    // read them back.
    shop(a).saveAdsDiamondMoneyTimes();
    a.game().interstitialsToday() = 3;
    // A control value: it must survive the day change that clears the counts above.
    a.game().maxKillMonstersNum = 77;
}

TEST(DailyQuests, ANewDayResetsExactlyTheDailyCountsAlsoAcrossARestart) {
    Ads a;
    playADay(a);
    a.restart(3600);
    EXPECT_EQ(quest(a, DAILY_QUEST_TYPE::DAILY_KILL_MONSTER).currProgressNum, 7);
    EXPECT_EQ(quest(a, DAILY_QUEST_TYPE::DAILY_MERGE).currProgressNum, 1);
    EXPECT_EQ(shop(a).currShopAdsGetDiamondTimes, 2);
    EXPECT_EQ(a.game().interstitialsToday(), 3);

    // Noon of the next day. The old counts go to zero, while the log-in quest stands at 1 because
    // this start is itself a log-in.
    a.restart(86400);
    EXPECT_EQ(quest(a, DAILY_QUEST_TYPE::DAILY_KILL_MONSTER).currProgressNum, 0);
    EXPECT_EQ(quest(a, DAILY_QUEST_TYPE::DAILY_MERGE).currProgressNum, 0);
    EXPECT_EQ(quest(a, DAILY_QUEST_TYPE::DAILY_OPEN).currProgressNum, 1) << "the log-in of the new day counts";
    EXPECT_EQ(shop(a).currShopAdsGetDiamondTimes, 0);
    EXPECT_EQ(shop(a).currShopAdsGetMoneyTimes, 0);
    EXPECT_EQ(a.game().interstitialsToday(), 0);
    EXPECT_EQ(a.game().maxKillMonstersNum, 77) << "a lifetime counter is no daily count";
    EXPECT_EQ(a.status().gameLevel, 5);
}

TEST(DailyQuests, AClockMovedBackNeitherResetsAgainNorCountsBelowZero) {
    Ads a;
    a.restart(86400);
    quests(a).finishDailyQuest(DAILY_QUEST_TYPE::DAILY_MERGE, 1);
    // The clock now reads the day before the one already started. Progress must stay, and the
    // log-in must not count again; otherwise moving the clock to and fro would give fresh quests
    // each time.
    a.restart(0); // the clock set back a day
    EXPECT_EQ(quest(a, DAILY_QUEST_TYPE::DAILY_MERGE).currProgressNum, 1);
    EXPECT_EQ(quest(a, DAILY_QUEST_TYPE::DAILY_OPEN).currProgressNum, 1);
    a.restart(86400); // back to the day already started
    EXPECT_EQ(quest(a, DAILY_QUEST_TYPE::DAILY_MERGE).currProgressNum, 1);

    // Writes negative counts straight into the store, past the controllers, and loads again: a
    // quest stored at -5 comes back as 0.
    a.engine().saves().setInt(quest(a, DAILY_QUEST_TYPE::DAILY_MERGE).storeKeyStr, -5);
    a.engine().saves().setInt(std::string(kShopAdsDiamondTimesKey), -3);
    a.engine().saves().save();
    quests(a).loadDailyQuest();
    EXPECT_EQ(quest(a, DAILY_QUEST_TYPE::DAILY_MERGE).currProgressNum, 0);
    EXPECT_EQ(shop(a).currShopAdsGetDiamondTimes, 0);
}

TEST(DailyQuests, MidnightWhileTheGameRunsStartsTheNewDay) {
    Ads a;
    playADay(a);
    // The fixture starts at noon, so 43201 seconds later it is 00:00:01 on the next day. One check
    // interval plus a second is then enough for the change to be noticed.
    a.engine().clock().set(Ads::now().addSeconds(12 * 3600 + 1)); // just past midnight
    a.run(quests(a).dayCheckInterval + 1);
    EXPECT_EQ(quest(a, DAILY_QUEST_TYPE::DAILY_KILL_MONSTER).currProgressNum, 0);
    EXPECT_EQ(quest(a, DAILY_QUEST_TYPE::DAILY_OPEN).currProgressNum, 1);
    EXPECT_EQ(a.game().interstitialsToday(), 0);
    a.run(quests(a).dayCheckInterval * 2);
    EXPECT_EQ(quest(a, DAILY_QUEST_TYPE::DAILY_OPEN).currProgressNum, 1) << "one day change, not one per check";
}

TEST(DailyQuests, MidnightIsPublishedOnceAfterTheNewCountsStarted) {
    Ads a;
    playADay(a);
    std::vector<int32_t> killsWhenHeard;
    // Each entry is one event, and its value is the kill count at that moment. A single 0
    // therefore proves both points: one event was sent, and the seven kills were cleared before
    // it.
    Subscription s = a.game().events().subscribe<DayChanged>([&](const DayChanged&) {
        killsWhenHeard.push_back(quest(a, DAILY_QUEST_TYPE::DAILY_KILL_MONSTER).currProgressNum);
    });
    a.run(quests(a).dayCheckInterval * 2);
    EXPECT_TRUE(killsWhenHeard.empty()) << "the same day is no change";
    a.engine().clock().set(Ads::now().addSeconds(12 * 3600 + 1));
    a.run(quests(a).dayCheckInterval * 3);
    EXPECT_EQ(killsWhenHeard, std::vector<int32_t>{0});
}

TEST(DailyQuests, AShopPurchaseReachesTheQuestAndTheShopsCountThroughTheEvent) {
    Ads a;
    EXPECT_EQ(quest(a, DAILY_QUEST_TYPE::DAILY_BUY_ITEMS).currProgressNum, 0);
    a.game().events().publish(ItemBought{1, 3});
    a.game().events().publish(ItemBought{1, 3});
    // Progress stops at the quest's target, so with a target of 1 the two purchases count as 1.
    // The shop's own tally has no such limit here and shows both.
    EXPECT_EQ(quest(a, DAILY_QUEST_TYPE::DAILY_BUY_ITEMS).currProgressNum,
              std::min(2, quest(a, DAILY_QUEST_TYPE::DAILY_BUY_ITEMS).questNum));
    fb::Json summary;
    shop(a).writeSummary(summary);
    EXPECT_EQ(summary["shop"]["boughtToday"]["armor 3"], 2);
}

TEST(DailyQuests, CountsStopAtTheTargetAndATypeWithoutAQuestIsIgnored) {
    Ads a;
    const questAttri& kills = quest(a, DAILY_QUEST_TYPE::DAILY_KILL_BOSS);
    // Two calls more than needed, to show that progress stays at the target instead of running
    // past it.
    for (int i = 0; i < kills.questNum + 2; ++i) quests(a).finishDailyQuest(DAILY_QUEST_TYPE::DAILY_KILL_BOSS, 1);
    EXPECT_EQ(kills.currProgressNum, kills.questNum);
    EXPECT_TRUE(quests(a).hasUnpaidFinishedQuest());
    // Nothing is compared afterwards; the test passes if the call returns without throwing.
    quests(a).finishDailyQuest(DAILY_QUEST_TYPE::DAILY_SHARE, 1); // no quest counts it
}

TEST(DailyQuests, AQuestPaysOnceAndAVideoDoublesIt) {
    for (bool video : {false, true}) {
        Ads a;
        ASSERT_TRUE(a.videoAvailable());
        auto& list = quests(a).dailyQuests;
        const int index = 0;
        ASSERT_EQ(list[index].rewardType, DAILY_QUEST_REWARD_TYPE::DIAMOND_TYPE);
        // Progress is set directly to the target, so the test does not depend on what this quest
        // asks for.
        list[index].currProgressNum = list[index].questNum;
        const int32_t before = a.game().currentHeroAttribute().diamondNum;
        // The click pays nothing yet. It remembers the index, and the payment follows from the
        // button pressed next: the bonus button plays a video and doubles the reward, closing pays
        // it once.
        quests(a).dailyQuestRewardGetClick(index);
        ASSERT_EQ(quests(a).currDailyQuestFinishedIndex, index) << "the reward waits for the choice";
        if (video)
            quests(a).clickDailyQuestBonusBtn();
        else
            quests(a).closeDailyQuestBonusBtn();
        a.run(8);
        const int32_t paid = a.game().currentHeroAttribute().diamondNum - before;
        EXPECT_EQ(paid, list[index].rewardNum * (video ? 2 : 1));
        EXPECT_TRUE(list[index].isRewarded);
        // Tries to collect again by both routes, the direct payment and the click; the rewarded
        // mark must stop them.
        quests(a).getQuestReward(index, list[index].rewardType, list[index].rewardNum, 1);
        quests(a).dailyQuestRewardGetClick(index);
        a.run(2);
        EXPECT_EQ(a.game().currentHeroAttribute().diamondNum - before, paid) << "paid once";
    }
}

TEST(DailyQuests, GoldRewardsArePaid) {
    Ads a;
    auto& list = quests(a).dailyQuests;
    auto gold = std::find_if(list.begin(), list.end(),
                             [](const questAttri& q) { return q.rewardType == DAILY_QUEST_REWARD_TYPE::MONEY_TYPE; });
    ASSERT_NE(gold, list.end());
    gold->currProgressNum = gold->questNum;
    const double before = a.game().currentHeroAttribute().moneyNum;
    // The payment takes an index into the list, which is the distance from its beginning to the
    // entry found.
    quests(a).getQuestReward(static_cast<int32_t>(gold - list.begin()), gold->rewardType, gold->rewardNum, 1);
    a.run(2);
    EXPECT_NEAR(a.game().currentHeroAttribute().moneyNum - before, gold->rewardNum, 1e-6);
}

TEST(Shop, TheDailyVideoCapHoldsAcrossARestart) {
    Ads a;
    ASSERT_TRUE(a.videoAvailable());
    const int32_t cap = shop(a).videosPerDay();
    ASSERT_GT(cap, 0);
    shop(a).currShopAdsGetDiamondTimes = cap - 1;
    EXPECT_TRUE(shop(a).canWatch(0));
    shop(a).getMoneyByWatchVideoClick(0);
    // The video is counted at the click, before it has been watched, so the cap is reached at
    // once.
    EXPECT_EQ(shop(a).currShopAdsGetDiamondTimes, cap);
    a.run(8);
    a.restart(3600);
    ASSERT_TRUE(a.videoAvailable());
    EXPECT_EQ(shop(a).currShopAdsGetDiamondTimes, cap);
    EXPECT_FALSE(shop(a).canWatch(0));
    shop(a).getMoneyByWatchVideoClick(0);
    EXPECT_EQ(shop(a).currShopAdsGetDiamondTimes, cap) << "no video past the cap";
    EXPECT_TRUE(shop(a).canWatch(1)) << "the gold row has its own count";
}

TEST(Shop, AGemVideoPaysWithinItsRangeAndItsCooldownResumesAfterARestart) {
    Ads a;
    ASSERT_TRUE(a.videoAvailable());
    const mergeShopController::shopBuyItemAttri& gems = *shop(a).row(0);
    const int32_t before = a.game().currentHeroAttribute().diamondNum;
    shop(a).getMoneyByWatchVideoClick(0);
    a.run(8);
    const int32_t paid = a.game().currentHeroAttribute().diamondNum - before;
    // The range is half open: the lower bound can be paid, the upper one cannot.
    EXPECT_GE(paid, static_cast<int32_t>(gems.minNum));
    EXPECT_LT(paid, static_cast<int32_t>(gems.maxNum));
    EXPECT_GT(gems.currInterval, 0);
    EXPECT_FALSE(shop(a).canWatch(0));
    // Copied before the restart, since gems refers to a row of the game that is about to end.
    const float left = gems.currInterval;
    a.game().saveGame();
    a.restart(12); // 12 s after the save, as the fixture's now() is the save time
    EXPECT_NEAR(shop(a).row(0)->currInterval, left - 12, 0.2f);
}

TEST(Surprises, DoubleMonsterGoldNeverStacksAndASecondGrantRestartsItsTime) {
    Ads a;
    OnlineSurprise& s = surprises(a);
    s.surpriseMenuAttris.currSurpriseType = ONLINE_SURPRISE_TYPE::GET_DOUBLE_DOUBLE_MONEY_MONSTER_AFTER_VIDEO;
    // Each grant lasts 10 seconds. The second comes at 6 and moves the end to 16, so the bonus
    // holds at 12 and is gone at 17. Without the restart it would have ended at 10; with the times
    // added up it would have lasted until 20.
    s.surpriseMenuAttris.currSurpriseValue = 10;
    s.finishWatchVideoAndGetGift();
    a.run(6);
    s.finishWatchVideoAndGetGift();
    EXPECT_TRUE(s.isSurpriseDoubleMonsterMoney());
    a.run(6);
    EXPECT_TRUE(s.isSurpriseDoubleMonsterMoney()) << "the second grant started the full time again";
    a.run(5);
    EXPECT_FALSE(s.isSurpriseDoubleMonsterMoney());
}

TEST(Surprises, TheDrawFallsBackToIndexZeroAndToTheNoVideoOffer) {
    Ads a;
    ASSERT_TRUE(a.videoAvailable());
    OnlineSurprise& s = surprises(a);
    auto& offers = s.surpriseMenuAttris.surpriseAttribs;
    // The fallback checked at the end relies on offer 5 needing no video.
    ASSERT_FALSE(OnlineSurprise::needsVideo(offers[5].type));
    for (auto& o : offers) o.surpriseShowRate = 0;
    s.showSurprise();
    EXPECT_EQ(s.surpriseMenuAttris.currSurpriseIndex, 0) << "all weights 0: the first offer";
    EXPECT_FALSE(s.isInvoking("showSurpriseInfor")) << "no surprise is planned while the menu is open";
    s.rejectSurpriseGift();
    EXPECT_TRUE(s.isInvoking("showSurpriseInfor"));

    // With the other weights at 0 the draw must land on offer 0. As that needs a video and none
    // can be shown, the result has to move to offer 5.
    offers[0].surpriseShowRate = 1; // a video offer, drawn without a video
    a.localAds().setVideosAvailable(false);
    a.run(1);
    s.showSurprise();
    EXPECT_EQ(s.surpriseMenuAttris.currSurpriseIndex, 5);
}

TEST(Surprises, AFreeGiftIsPaidAndCountsForTheQuests) {
    Ads a;
    OnlineSurprise& s = surprises(a);
    for (auto& o : s.surpriseMenuAttris.surpriseAttribs) o.surpriseShowRate = 0;
    // Turns the offer that the zero weights lead to into a gift without a video, so the draw is
    // predictable.
    s.surpriseMenuAttris.surpriseAttribs[0].type = ONLINE_SURPRISE_TYPE::GET_FREE_DIAMOND;
    s.showSurprise();
    const double value = s.surpriseMenuAttris.currSurpriseValue;
    EXPECT_TRUE(value == 1 || value == 2);
    const int32_t before = a.game().currentHeroAttribute().diamondNum;
    s.acceptSurpriseGift();
    a.run(2);
    EXPECT_EQ(a.game().currentHeroAttribute().diamondNum - before, static_cast<int32_t>(value));
    EXPECT_EQ(quest(a, DAILY_QUEST_TYPE::DAILY_GET_SURPRISE).currProgressNum, 1);
    // Accepting plans the next surprise, just as rejecting does.
    EXPECT_TRUE(s.isInvoking("showSurpriseInfor"));
}

} // namespace
} // namespace forgebound::test

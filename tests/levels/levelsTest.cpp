// Sub-levels, the boss timer, a lost boss fight, its revival, and the chapter pictures.
#include "LevelsFixture.h"

#include "core/STGDataController.h"

#include "backends/services/LocalAds.h"
#include "platform/Ads.h"
#include "platform/Bar.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Services.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/Tweens.h"

#include <gtest/gtest.h>

#include <set>

namespace forgebound::test {
namespace {

constexpr const char* kReviveWindow = "Canvas/BossFight/reviveWindow";
constexpr const char* kFailBlood = "Canvas/BossFight/failBloodEffect";

bool buttonEnabled(Levels& l, const std::string& path) { return l.at(path).getComponent<fb::Button>()->interactable(); }

// No rewarded video can be shown, so the revive window offers gems.
void noVideos(Levels& l) {
    // The cast to a reference throws std::bad_cast when the ads service is not LocalAds, so a
    // harness with other ads fails loudly here instead of going on with videos available.
    dynamic_cast<fb::LocalAds&>(l.engine().services().ads()).setVideosAvailable(false);
    l.step();
}

std::string groundPicture(Levels& l) {
    return l.at("World/BgController/ground").getComponentInChildren<fb::SpriteRenderer>(true)->sprite();
}

// Plays a boss fight of a harmless hero until the time is out and the hero has fallen.
void loseTheBossTime(Levels& l) {
    // The loss is recognised by the blood effect, so that effect must be hidden when this is
    // called or the wait ends at once. The 60 seconds have to cover the whole boss time. A failed
    // ASSERT leaves just this helper; the calling test goes on.
    ASSERT_TRUE(l.runUntil([&] { return l.shown(kFailBlood); }, 60));
}

} // namespace

TEST(SubLevels, FourNormalMonstersThenTheBossThenTheNextLevel) {
    Levels l(3);
    // With 5 sub-levels, starting from 0, calls one to four of nextLevel give normal monsters and
    // the fifth gives the boss.
    l.game().maxChapterSubLevelNum = 5;
    l.game().currSubLevel = 0;
    for (int sub = 1; sub <= 4; ++sub) {
        l.game().nextLevel();
        EXPECT_EQ(l.game().currSubLevel, sub);
        EXPECT_FALSE(l.monster().monsterAttri.isBoss) << "sub-level " << sub;
    }
    l.game().nextLevel();
    EXPECT_EQ(l.game().currSubLevel, 5);
    EXPECT_TRUE(l.monster().monsterAttri.isBoss);
    EXPECT_GT(l.heroValues().currKillBossTime, 0);
    // The time is full at the boss's birth; counting down starts later, at the hero's contact.
    EXPECT_EQ(l.heroValues().KillBossTimeLeft, l.heroValues().currKillBossTime);
    EXPECT_TRUE(l.shown("Canvas/BossFight/bossWarningGroup"));

    // The boss died and slid away.
    l.game().nextLevel();
    // Leaving sub-level 5 wraps to 1 and raises the level from 3 to 4, in both level fields of the
    // save.
    EXPECT_EQ(l.game().currSubLevel, 1);
    EXPECT_EQ(l.status().gameLevel, 4);
    EXPECT_EQ(l.status().gameLevel1, 4);
    EXPECT_FALSE(l.monster().monsterAttri.isBoss);
}

TEST(SubLevels, AMonsterKilledAsItWalksInStillSlidesToTheNextSubLevel) {
    Levels l(3);
    l.game().nextLevel();
    l.run(0.2);
    const int32_t sub = l.game().currSubLevel;
    // Far from the hero, as a pet, the drone or a mine may kill it.
    l.monster().monsterGetExtraHit(1e30);
    ASSERT_FALSE(l.monster().isAlive());
    // The slide itself has to bring on the next sub-level: the test makes no further call to
    // nextLevel, it just plays frames for up to 40 seconds.
    EXPECT_TRUE(l.runUntil([&] { return l.game().currSubLevel == sub + 1; }, 40))
        << "the corpse stopped short of DestoryArea";
    EXPECT_TRUE(l.monster().isAlive());
}

TEST(BossTimer, RunsOnlyFromTheHerosContactAndShowsTheBarsAfterTheWarning) {
    Levels l(5);
    l.harmlessHero();
    // One below the last sub-level, so the next call brings the boss whatever the number of
    // sub-levels is.
    l.game().currSubLevel = l.game().maxChapterSubLevelNum - 1;
    l.game().nextLevel();
    const float limit = l.heroValues().currKillBossTime;
    l.run(0.5);
    EXPECT_EQ(l.heroValues().KillBossTimeLeft, limit) << "the boss is still walking in";
    EXPECT_FALSE(l.shown("Canvas/BossFight/mergeBossFigthBarGroup"));
    // FIGHT marks the contact. The frames waited before it must cost no boss time, which is why
    // the two seconds below are measured from here.
    ASSERT_TRUE(l.runUntil([&] { return l.hero().heroStatus == HERO_STATUS::FIGHT; }, 20));
    l.run(2);
    EXPECT_TRUE(l.shown("Canvas/BossFight/mergeBossFigthBarGroup"));
    EXPECT_FALSE(l.shown("Canvas/BossFight/bossWarningGroup"));
    EXPECT_NEAR(l.heroValues().KillBossTimeLeft, limit - 2, 0.15);
    auto* bar = l.at("Canvas/BossFight/mergeBossFigthBarGroup/timeIcon/rudarOduvDefenseBar").getComponent<fb::Bar>();
    // The bar holds a percentage of the full time: with half of the limit left it stands at 50.
    EXPECT_NEAR(bar->value(), l.heroValues().KillBossTimeLeft / limit * 100, 0.01);
}

TEST(BossTimer, AFrozenBossWithoutAKnownIceEffectKeepsTheNormalStep) {
    Levels l(5);
    l.harmlessHero();
    l.meetBoss();
    // The flag is set directly, with no ice effect named alongside it, so the timer must still
    // lose about one second per second.
    l.monster().currMonsterDebuffStatus.isFreezed = true;
    const float before = l.heroValues().KillBossTimeLeft;
    l.run(1);
    EXPECT_NEAR(before - l.heroValues().KillBossTimeLeft, 1, 0.15);
}

TEST(LostBossFight, WithoutRevivalRestartsTheSameLevelAtItsFirstSubLevel) {
    Levels l(12);
    noVideos(l);
    l.harmlessHero();
    l.meetBoss();
    loseTheBossTime(l);
    EXPECT_EQ(l.hero().heroStatus, HERO_STATUS::DEAD);
    EXPECT_EQ(l.heroValues().KillBossTimeLeft, 0);
    EXPECT_FALSE(l.shown("Canvas/BossFight/mergeBossFigthBarGroup"));

    // The window follows the fall after a delay, so it is waited for rather than expected at once.
    ASSERT_TRUE(l.runUntil([&] { return l.shown(kReviveWindow); }, 3));
    // No video; 0 gems cannot pay.
    EXPECT_FALSE(l.shown(std::string(kReviveWindow) + "/okButton"));
    EXPECT_TRUE(l.shown(std::string(kReviveWindow) + "/okDiamondButton"));
    EXPECT_FALSE(buttonEnabled(l, std::string(kReviveWindow) + "/okDiamondButton"));
    // A tap on it says how many gems a revival needs.
    l.tap(std::string(kReviveWindow) + "/okDiamondButton");
    // The fixture's click does nothing on a button that is not interactable, hence the tap, which
    // still has to bring up the notice.
    EXPECT_TRUE(l.shown("Canvas/moneyShortNotice"));
    EXPECT_EQ(l.at("Canvas/moneyShortNotice/label").getComponent<fb::Text>()->text(),
              "Not enough gems: " + std::to_string(l.ui().reviveDiamondCost) + " needed");

    // Nobody answers the offer. The countdown takes 81 steps of 0.1 s, about 8.1 s, so 9 s leaves
    // some room.
    ASSERT_TRUE(l.runUntil([&] { return !l.shown(kReviveWindow); }, 9));
    EXPECT_EQ(l.status().gameLevel, 12);
    EXPECT_EQ(l.status().gameLevel1, 12);
    EXPECT_EQ(l.game().currSubLevel, 1);
    // The lost level is remembered; the chapter and interstitial tests below rely on this value to
    // hold back both on that same level.
    EXPECT_EQ(l.game().lastFailedLevelIndex, 12);
    EXPECT_FALSE(l.monster().monsterAttri.isBoss);
    EXPECT_EQ(l.hero().heroStatus, HERO_STATUS::RUN);
    EXPECT_FALSE(l.shown(kFailBlood));
    // A timer call left pending would go on into the replayed level.
    EXPECT_FALSE(l.game().isInvoking("killBossProcess"));
}

TEST(LostBossFight, ARevivalForGemsRefillsTheTimeOnceAndASecondFallGetsNoOffer) {
    Levels l(12, [](gameSaveData& s) { s.gameData.heroGameAttri.diamondNum = 25; });
    noVideos(l);
    l.harmlessHero();
    l.meetBoss();
    loseTheBossTime(l);
    ASSERT_TRUE(l.runUntil([&] { return l.shown(kReviveWindow); }, 3));
    ASSERT_TRUE(buttonEnabled(l, std::string(kReviveWindow) + "/okDiamondButton"));
    l.click(std::string(kReviveWindow) + "/okDiamondButton");

    EXPECT_FALSE(l.shown(kReviveWindow));
    // The revival costs 20 gems: 25 - 20 = 5.
    EXPECT_EQ(l.heroValues().diamondNum, 5);
    EXPECT_EQ(l.hero().heroStatus, HERO_STATUS::FIGHT);
    EXPECT_TRUE(l.game().hasRevivedOnce());
    // The effect must be gone here, as the second loseTheBossTime below waits for it to appear
    // again.
    EXPECT_FALSE(l.shown(kFailBlood));
    EXPECT_EQ(l.heroValues().KillBossTimeLeft, l.heroValues().currKillBossTime);
    // One timer, not two: the refilled time runs down at one second per second.
    const float refilled = l.heroValues().KillBossTimeLeft;
    l.run(2);
    EXPECT_NEAR(refilled - l.heroValues().KillBossTimeLeft, 2, 0.15);

    loseTheBossTime(l);
    ASSERT_TRUE(l.runUntil([&] { return !l.shown(kFailBlood); }, 3));
    EXPECT_FALSE(l.shown(kReviveWindow));
    EXPECT_EQ(l.status().gameLevel, 12);
    EXPECT_EQ(l.game().currSubLevel, 1);
    // The once-per-fight mark is cleared with the restart, so a later boss fight can offer a
    // revival again.
    EXPECT_FALSE(l.game().hasRevivedOnce());
    EXPECT_EQ(l.heroValues().diamondNum, 5);
}

TEST(ReviveWindow, GivesUpOnTheEightyFirstStepOfTheSinglePrecisionCountdown) {
    Levels l(12);
    l.harmlessHero();
    l.meetBoss();
    loseTheBossTime(l);
    ASSERT_TRUE(l.runUntil([&] { return l.shown(kReviveWindow); }, 3));
    // Opening happened during the last frame; 80 steps of 0.1 s follow within 8.0 s.
    l.run(8.0 - 0.5 * Levels::kFrame);
    ASSERT_TRUE(l.shown(kReviveWindow));
    // Eighty subtractions of 0.1 in single precision leave a small remainder above zero, so the
    // window stays open for one more step. The label still reads 1 and the bar is still full at
    // that point.
    EXPECT_GT(l.ui().reviveCounterNum, 0);
    EXPECT_EQ(l.at(std::string(kReviveWindow) + "/counter_bg/counter_num_txt").getComponent<fb::Text>()->text(), "1");
    EXPECT_NEAR(l.at(std::string(kReviveWindow) + "/counter_bg/counter_bar").getComponent<fb::Image>()->fillAmount(), 1,
                1e-5);
    l.run(0.1);
    EXPECT_FALSE(l.shown(kReviveWindow));
    EXPECT_EQ(l.game().lastFailedLevelIndex, 12);
}

TEST(ReviveWindow, TooFewGemsDoNothingAndTheCountdownGoesOn) {
    // One gem short of the price of 20.
    Levels l(12, [](gameSaveData& s) { s.gameData.heroGameAttri.diamondNum = 19; });
    noVideos(l);
    l.harmlessHero();
    l.meetBoss();
    loseTheBossTime(l);
    ASSERT_TRUE(l.runUntil([&] { return l.shown(kReviveWindow); }, 3));
    // These calls go straight to the handler, past the buttons. None of the three choices, 7
    // included, may close the window, take gems or stop the countdown.
    l.ui().chooseReviveHero(1);
    l.ui().chooseReviveHero(0);
    l.ui().chooseReviveHero(7);
    EXPECT_TRUE(l.shown(kReviveWindow));
    EXPECT_EQ(l.heroValues().diamondNum, 19);
    EXPECT_EQ(l.hero().heroStatus, HERO_STATUS::DEAD);
    EXPECT_TRUE(l.ui().isInvoking("reviveCounter"));
}

// One boss death: the game starts a level below `reached`, and `changes` says whether the picture
// effect must play.
struct ChapterCase {
    int32_t reached;       // level the boss's death leads to
    int32_t lastFailed;    // level of the last lost boss fight
    int32_t chapterBefore; // chapter picture in use
    bool changes;
    int32_t chapterAfter;
};

class ChapterChange : public testing::TestWithParam<ChapterCase> {};

TEST_P(ChapterChange, FollowsTheLevelButNotOnTheLevelOfTheLastLostFight) {
    const ChapterCase c = GetParam();
    Levels l(c.reached - 1);
    l.game().maxChapterChangeNum = 5;
    l.game().lastFailedLevelIndex = c.lastFailed;
    l.game().currBgSrpiteIndex = c.chapterBefore;
    // On the last sub-level, nextLevel moves to the next level, here from reached - 1 to reached.
    l.game().currSubLevel = l.game().maxChapterSubLevelNum;
    l.game().nextLevel();
    EXPECT_EQ(l.shown("Canvas/BossFight/changeChpterBgEffect"), c.changes);
    const auto& pictures = l.game().gameScenes[0].bgSprite;
    EXPECT_EQ(l.game().currBgSrpiteIndex, c.chapterAfter);
    if (!c.changes) return;
    // The index changes at once, but the ground's sprite is compared after a second of the effect.
    l.run(1);
    EXPECT_EQ(groundPicture(l), pictures[static_cast<size_t>(l.game().currBgSrpiteIndex)]);
}

// Level 6 leads to picture 1 unless 6 was the last lost fight, and level 7 changes nothing. Level
// 12 leads to picture 2 even after a loss on 11, but plays no effect when picture 2 is already in
// use. The prefix names this suite Levels/ChapterChange, which keeps it apart from the plain test
// of the same name below.
INSTANTIATE_TEST_SUITE_P(Levels, ChapterChange,
                         testing::Values(ChapterCase{6, 0, 0, true, 1}, ChapterCase{6, 6, 0, false, 0},
                                         ChapterCase{7, 0, 0, false, 0}, ChapterCase{12, 11, 1, true, 2},
                                         ChapterCase{12, 0, 2, false, 2}));

TEST(ChapterChange, PastTheScenesPicturesPicksOneOfThemAtRandom) {
    // Level 18 is chapter 3 of a scene with three pictures.
    std::set<int32_t> seen;
    for (int attempt = 0; attempt < 12; ++attempt) {
        Levels l(17);
        // A fixed seed per attempt makes the picks repeatable from run to run.
        l.engine().random().seed(static_cast<uint64_t>(attempt));
        l.game().maxChapterChangeNum = 5;
        // Index 7 lies outside the three pictures, so an index left unchanged fails the range
        // check below. A negative one fails too, as the cast turns it into a huge number.
        l.game().currBgSrpiteIndex = 7;
        l.game().currSubLevel = l.game().maxChapterSubLevelNum;
        l.game().nextLevel();
        ASSERT_LT(static_cast<size_t>(l.game().currBgSrpiteIndex), l.game().gameScenes[0].bgSprite.size());
        seen.insert(l.game().currBgSrpiteIndex);
    }
    // Twelve seeds must give at least two different pictures; a constant pick would fail.
    EXPECT_GT(seen.size(), 1u);
}

TEST(Interstitial, NeverBelowLevelFourNorOnTheLevelOfTheLastLostFight) {
    struct Case {
        int32_t reached, lastFailed;
        bool offered;
    };
    for (Case c : {Case{3, 0, false}, Case{8, 8, false}, Case{8, 7, true}}) {
        Levels l(c.reached - 1);
        fb::Ads& ads = l.engine().services().ads();
        ads.start("test");
        // Raised far above the 16 attempts, so the daily limit cannot be what holds an
        // interstitial back.
        l.game().data().adsGetInterstitialEveryDayMaxTimes = 1000;
        int shown = 0;
        for (int attempt = 0; attempt < 16; ++attempt) {
            ads.loadInterstitial();
            ASSERT_TRUE(l.runUntil([&] { return ads.isInterstitialReady(); }, 5));
            // nextLevel raises the level, so each attempt sets level, last loss and sub-level anew
            // to repeat the same step.
            l.status().gameLevel = c.reached - 1;
            l.game().lastFailedLevelIndex = c.lastFailed;
            l.game().currSubLevel = l.game().maxChapterSubLevelNum;
            l.game().nextLevel();
            // An interstitial that was ready before the call and is not ready after it counts as
            // shown.
            if (!ads.isInterstitialReady()) ++shown;
            l.run(4); // the interstitial closes
        }
        EXPECT_EQ(shown > 0, c.offered) << "level " << c.reached << ", last lost fight " << c.lastFailed;
        EXPECT_EQ(l.game().interstitialsToday(), shown);
        // The coin decides each time.
        if (c.offered) {
            // Together with the check above, an allowed level must show some of the 16 and skip
            // some.
            EXPECT_LT(shown, 16);
        }
    }
}

} // namespace forgebound::test

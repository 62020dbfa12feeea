// The game's repeating timers across an app's life, played through the headless runner: a pause
// and resume at a timer's edge (a switch of minutes, and a night across midnight), a restart from
// the save in the middle of a wait, and a change of battle scene. Each case checks when the timer
// fires next (or how much it has left to count) and that it is scheduled once.
//
// Three paces: a wait kept in the save stands still while the app is away and goes on from what
// was left after a restart; a cool-down runs on the calendar, so the time away passes for it
// either way; and a timer that belongs to one run (the boss fight, the day check) stands still in
// the background and starts over with a restarted game.
#include "backends/headless/HeadlessRunner.h"
#include "core/SurpriseOffers.h"
#include "core/defaultSaveEntries.h"
#include "powerups/rudarOduvSkillController.h"
#include "rewards/mergeShopController.h"
#include "rewards/mergeSuppriseController.h"
#include "rewards/rudarOduvDailyQuetController.h"
#include "tests/support/GameHarness.h"

#include "platform/DateTime.h"
#include "platform/SaveFiles.h"

#include <gtest/gtest.h>

#include <cmath>

namespace forgebound {
namespace {

namespace fs = std::filesystem;

constexpr double kFrame = GameHarness::kFrame;
// A counter steps every 0.1 s, so what it has left is known to a step and a frame.
constexpr double kCounterSlack = rudarOduvSkillController::kStep + 2 * kFrame;
const fb::DateTime kStart = fb::DateTime::fromParts(2030, 1, 1, 8, 0, 0);

enum class Pace {
    Waits,    // stands still in the background; a restart goes on from what was left
    Calendar, // the time away passes for it, in the background as after a restart
    Anew,     // stands still in the background; a restarted game starts it over
};

struct TimerCase {
    const char* name;
    const char* method; // its repeating (or delayed) call
    fb::Component* (*owner)(mergeGameController& g);
    Pace pace;
    // The seconds the timer counts itself (a counter stepping every 0.1 s), or nullptr when the
    // time to its call's next firing is what it has left.
    double (*counted)(mergeGameController& g) = nullptr;
    // The interval of a repeating wait, or nullptr.
    double (*repeat)(mergeGameController& g) = nullptr;
};

rudarOduvSkillController* skills(mergeGameController& g) { return g.component<rudarOduvSkillController>(g.heroSkill); }
mergeShopController* shop(mergeGameController& g) { return g.component<mergeShopController>(g.shopController); }
rudarOduvDailyQuetController* quests(mergeGameController& g) {
    return g.component<rudarOduvDailyQuetController>(g.dailyQuestController);
}
double shopRowLeft(mergeGameController& g, SHOP_BUY_TYPE row) {
    mergeShopController::shopBuyItemAttri* r = shop(g)->row(static_cast<int32_t>(row));
    return r ? r->currInterval : 0;
}

const TimerCase kTimers[] = {
    {"surprise", "showSurpriseInfor",
     [](mergeGameController& g) { return dynamic_cast<fb::Component*>(g.surpriseOffers()); }, Pace::Waits},
    {"interstitial", "InstrialAdsInterval",
     [](mergeGameController& g) -> fb::Component* {
         return g.component<mergeSuppriseController>(g.surpriseController);
     },
     Pace::Waits},
    {"autoSave", "saveGame", [](mergeGameController& g) -> fb::Component* { return &g; }, Pace::Waits, nullptr,
     [](mergeGameController& g) { return double{g.autoSaveInterval()}; }},
    {"supplyBox", "addNewSupply", [](mergeGameController& g) -> fb::Component* { return mergeUIController::of(g); },
     Pace::Waits, nullptr, [](mergeGameController& g) { return static_cast<double>(g.supplyDropInterval); }},
    {"dayCheck", "checkDayChange", [](mergeGameController& g) -> fb::Component* { return quests(g); }, Pace::Anew,
     nullptr, [](mergeGameController& g) { return double{quests(g)->dayCheckInterval}; }},
    {"boostRun", "skillDurationCounter0", [](mergeGameController& g) -> fb::Component* { return skills(g); },
     Pace::Waits, [](mergeGameController& g) { return double{skills(g)->durationLeft(0)}; }},
    {"boostCoolDown", "skillIntervalCounter1", [](mergeGameController& g) -> fb::Component* { return skills(g); },
     Pace::Calendar, [](mergeGameController& g) { return double{skills(g)->intervalLeft(1)}; }},
    {"autoMerge", "skillDurationCounter4", [](mergeGameController& g) -> fb::Component* { return skills(g); },
     Pace::Waits, [](mergeGameController& g) { return double{skills(g)->durationLeft(4)}; }},
    {"shopVideoCoolDown", "processGemsWatchFinishedInterval",
     [](mergeGameController& g) -> fb::Component* { return shop(g); }, Pace::Calendar,
     [](mergeGameController& g) { return shopRowLeft(g, SHOP_BUY_TYPE::SHOP_DIAMOND_VIDEO); }},
    {"petShardsCoolDown", "processShardsWatchFinishedInterval",
     [](mergeGameController& g) -> fb::Component* { return shop(g); }, Pace::Calendar,
     [](mergeGameController& g) { return shopRowLeft(g, SHOP_BUY_TYPE::SHOP_FREE_PET_SHARDS); }},
    {"bossTimer", "killBossProcess", [](mergeGameController& g) -> fb::Component* { return &g; }, Pace::Anew,
     [](mergeGameController& g) { return double{g.currentHeroAttribute().KillBossTimeLeft}; }},
};

const TimerCase& timer(const std::string& name) {
    return *std::find_if(std::begin(kTimers), std::end(kTimers), [&](const TimerCase& c) { return c.name == name; });
}

// What a timer has left and how many chains it runs.
struct Seen {
    double left = 0;
    size_t chains = 0;
};

// A returning player's saved game after its tutorial, in a directory of its own, with every
// timer running: a boost skill and the automatic merge in their runs, another skill, the shop's
// gem video and the pet shards video cooling down, a boss fight under way. The calendar stands
// at 08:00 and moves only as the script's steps move it.
class Lifecycle : public GameHarness {
public:
    Lifecycle() : dir_(freshTestDir("lifecycle")) {
        gameSaveData save;
        save.initGameSaveData();
        gameSaveData::gameSaveStatus& s = save.gameData;
        s.mapUnlocked[0] = s.mapUnlocked[1] = true;
        s.currGameOffTime = kStart.toBinaryText();
        s.currGameSkillOffTime = kStart.toBinaryText();
        s.skillDurationLeft[0] = 25;
        s.skillIntervalLeft[1] = 100;
        s.shopBuyVideoIntervalLeft[0] = 100;
        auto& e = s.heroGameAttri.heroEquipment;
        e.armorCurrUse.type = EQUIPMENT_SPRITE_TYPE::ARMOR;
        e.helmetCurrUse.type = EQUIPMENT_SPRITE_TYPE::HELMET;
        e.currWeaponCellNum = e.currArmorCellNum = e.currHelmetCellNum = 4;
        e.weaponInUI.push_back({0, EQUIPMENT_SPRITE_TYPE::MELEE_WEAPON_1H, EQUIPMENT_CLASS::NORMAL, 0});
        writeSave(dir_, save);
        fb::Log log;
        log.setEcho(false);
        fb::SaveFiles files(dir_, log);
        files.setBool(std::string(kFinishTutorialKey), true);
        files.setFloat(std::string(kAutoMergeDurationLeftKey), 30);
        files.setFloat(std::string(kPetShardsAdsIntervalLeftKey), 100);
        files.save();
        restart(kStart);
        // The surprises wait from the first merge of a game; start them as it would.
        if (SurpriseOffers* s = game().surpriseOffers()) s->startInvokeSurprise();
        hero().KillBossTimeLeft = hero().currKillBossTime = 20;
        game().startKillBoss();
    }
    ~Lifecycle() {
        engine_.reset();
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    // A new process on the same files, its calendar standing at `now`.
    void restart(fb::DateTime now) {
        startEngine(FB_SOURCE_DIR "/data", dir_, "English", "mergeScene", 5, [now](fb::Engine& e) {
            e.clock().set(now);
            e.clock().freeze(true);
        });
    }

    Seen seen(const TimerCase& t) {
        fb::Component* owner = t.owner(game());
        const std::vector<double> waits = owner ? owner->invokeTimesLeft(t.method) : std::vector<double>{};
        Seen s{0, waits.size()};
        if (t.counted)
            s.left = t.counted(game());
        else if (!waits.empty())
            s.left = waits.front();
        return s;
    }

    // Plays script steps through the headless runner (which ends them with the game's quit); the
    // timer as the last frame before that quit saw it.
    Seen play(const std::string& steps, const TimerCase& t) {
        fb::HeadlessOptions options;
        options.seconds = 0;
        options.script = fb::Script::parse(steps + "wait 0.02\n", "lifecycle");
        options.playAlongScript = true;
        Seen last;
        options.beforeFrame = [&](fb::Engine&) { last = seen(t); };
        fb::HeadlessRunner::run(engine(), options);
        return last;
    }

    // Runs the game until the timer is a moment from its end (its call, or the last steps of its count).
    void runToEdge(const TimerCase& t) {
        const double edge = t.counted ? kCounterSlack : 2 * kFrame;
        run(std::max(0.0, seen(t).left - edge));
    }

private:
    fs::path dir_;
};

// How far the wait of a repeating call `left` seconds away has come after `seconds` more.
double afterRunning(const TimerCase& t, mergeGameController& g, double left, double seconds) {
    double next = left - seconds;
    if (t.repeat && next < 0) next = std::fmod(next, t.repeat(g)) + t.repeat(g);
    return std::max(0.0, next);
}

double slack(const TimerCase& t) { return t.counted ? kCounterSlack : 3 * kFrame; }

struct Absence {
    const char* name;
    const char* steps;
    double calendarSeconds; // the calendar's move while the app is away
};

const Absence kAbsences[] = {
    {"switch", "pause\nwait 600\nresume\n", 600},
    {"nightAcrossMidnight", "pause\nadvance-date 86400\nwait 60\nresume\n", 86460},
};

class TimerLifecycle : public testing::TestWithParam<std::tuple<TimerCase, Absence>> {};

TEST_P(TimerLifecycle, AnAbsenceAtTheEdgeKeepsItsPaceAndOneChain) {
    const auto& [t, away] = GetParam();
    Lifecycle g;
    ASSERT_EQ(g.seen(t).chains, 1u) << t.name << " is not running";
    g.runToEdge(t);
    const Seen before = g.seen(t);
    ASSERT_EQ(before.chains, 1u) << t.name << " ended before its edge";
    const Seen after = g.play(away.steps, t);
    if (t.pace == Pace::Calendar) {
        // Any of these absences is longer than what is left: the cool-down is over, its counter stopped.
        EXPECT_EQ(after.left, 0) << t.name << ": the time away did not pass for it";
        EXPECT_EQ(after.chains, 0u) << t.name << ": its counter runs on at 0";
        return;
    }
    ASSERT_EQ(after.chains, 1u) << t.name << ": the return scheduled it twice, or not at all";
    EXPECT_NEAR(after.left, before.left, slack(t)) << t.name << ": the time in the background counted";
}

INSTANTIATE_TEST_SUITE_P(Timers, TimerLifecycle,
                         testing::Combine(testing::ValuesIn(kTimers), testing::ValuesIn(kAbsences)),
                         [](const testing::TestParamInfo<std::tuple<TimerCase, Absence>>& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

TEST(TimerLifecycle, AShortSwitchShortensACoolDownByItsSeconds) {
    const TimerCase& t = timer("boostCoolDown");
    Lifecycle g;
    const Seen before = g.seen(t);
    const Seen after = g.play("pause\nwait 30\nresume\n", t);
    ASSERT_EQ(after.chains, 1u);
    EXPECT_NEAR(after.left, before.left - 30, kCounterSlack);
}

TEST(TimerRestart, ARestartMidCountdownKeepsEachTimersPace) {
    Lifecycle g;
    g.run(5);
    std::vector<Seen> kept;
    for (const TimerCase& t : kTimers) {
        kept.push_back(g.seen(t));
        ASSERT_EQ(kept.back().chains, 1u) << t.name << " is not running";
    }
    g.game().saveGame();
    g.engine().saves().waitForCommits();
    // The app was killed after that save and comes back 40 s later.
    constexpr double kAway = 40;
    g.restart(kStart.addSeconds(kAway));
    if (SurpriseOffers* s = g.game().surpriseOffers(); s && g.seen(timer("surprise")).chains == 0)
        s->startInvokeSurprise();
    for (size_t i = 0; i < std::size(kTimers); ++i) {
        const TimerCase& t = kTimers[i];
        const Seen after = g.seen(t);
        switch (t.pace) {
        case Pace::Waits:
            ASSERT_EQ(after.chains, 1u) << t.name;
            EXPECT_NEAR(after.left, kept[i].left, slack(t)) << t.name << " started its wait over";
            break;
        case Pace::Calendar:
            ASSERT_EQ(after.chains, 1u) << t.name;
            EXPECT_NEAR(after.left, kept[i].left - kAway, slack(t)) << t.name << ": the time away did not pass";
            break;
        case Pace::Anew: EXPECT_LE(after.chains, 1u) << t.name << " runs twice"; break;
        }
    }
    // The boss fight does not outlive the run: the level starts over from its first monster.
    EXPECT_EQ(g.seen(timer("bossTimer")).chains, 0u);
}

TEST(TimerRestart, TheOfflineGoldOfAReturnAndItsVideoCostTheSurpriseWaitNothing) {
    const TimerCase& surprise = timer("surprise");
    Lifecycle g;
    g.run(30);
    const double kept = g.seen(surprise).left;
    // Sent to the background, then killed there; back ten minutes later.
    g.game().onApplicationPause(true);
    g.engine().saves().waitForCommits();
    g.restart(kStart.addSeconds(600));
    const double back = g.engine().time().time;
    for (int i = 0; i < 1200 && !g.shown("Canvas/offlineGoldObj"); ++i) g.step();
    ASSERT_TRUE(g.shown("Canvas/offlineGoldObj")) << "no offline gold offered";
    g.tap("Canvas/offlineGoldObj/doubleButton");
    for (int i = 0; i < 1200 && (g.shown("Canvas/offlineGoldObj") || g.shown("Canvas/videoAdScreen")); ++i) g.step();
    ASSERT_EQ(g.game().lastOfflineGoldPayment(), "video");
    const Seen after = g.seen(surprise);
    ASSERT_EQ(after.chains, 1u);
    // The video's end restarts the wait after any other video; after this one it goes on.
    EXPECT_LE(after.left, kept + slack(surprise)) << "the surprise wait started over";
    EXPECT_GE(after.left, kept - (g.engine().time().time - back) - slack(surprise));
}

TEST(TimerSceneChange, AChangeOfBattleSceneKeepsEveryWait) {
    Lifecycle g;
    g.run(1);
    std::vector<Seen> before;
    for (const TimerCase& t : kTimers) before.push_back(g.seen(t));
    const double start = g.engine().time().time;
    g.game().chooseGameBattleScene(1);
    g.game().clickChangeSceneBtn();
    for (int i = 0; i < 600 && g.game().saveRecord().gameData.gameSceneIndex != 1; ++i) g.step();
    ASSERT_EQ(g.game().saveRecord().gameData.gameSceneIndex, 1) << "the scene did not change";
    const double took = g.engine().time().time - start;
    for (size_t i = 0; i < std::size(kTimers); ++i) {
        const TimerCase& t = kTimers[i];
        // The boss fight ends with its scene.
        if (std::string(t.name) == "bossTimer") continue;
        const Seen after = g.seen(t);
        ASSERT_EQ(after.chains, 1u) << t.name;
        EXPECT_NEAR(after.left, afterRunning(t, g.game(), before[i].left, took), slack(t)) << t.name;
    }
    EXPECT_EQ(g.seen(timer("bossTimer")).chains, 0u) << "the boss timer runs on in the new scene";
}

TEST(TimerRestart, ADayChangeWhileInTheBackgroundRenewsOnceAtTheNextCheck) {
    Lifecycle g;
    const TimerCase& day = timer("dayCheck");
    const int64_t today = kStart.dayNumber();
    ASSERT_EQ(g.play("pause\nadvance-date 86400\nwait 60\nresume\n", day).chains, 1u);
    g.run(g.seen(day).left + kFrame);
    EXPECT_EQ(g.engine().saves().getLong(std::string(kDailyQuestDayKey)), today + 1);
    EXPECT_EQ(g.seen(day).chains, 1u);
    // A second check on the same day renews nothing.
    g.game().interstitialsToday() = 2;
    g.run(g.seen(day).left + kFrame);
    EXPECT_EQ(g.engine().saves().getLong(std::string(kDailyQuestDayKey)), today + 1);
    EXPECT_EQ(g.game().interstitialsToday(), 2);
}

} // namespace
} // namespace forgebound

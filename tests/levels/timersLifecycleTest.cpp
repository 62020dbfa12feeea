// The game's waiting timers across an app's life, played through the headless runner: a pause
// and resume at a timer's edge, a restart from the save in the middle of a wait, and a day change
// while the app is in the background. Each case checks when the timer fires next and that it is
// scheduled once.
#include "backends/headless/HeadlessRunner.h"
#include "core/SurpriseOffers.h"
#include "core/defaultSaveEntries.h"
#include "rewards/mergeSuppriseController.h"
#include "rewards/rudarOduvDailyQuetController.h"
#include "tests/support/GameHarness.h"

#include "platform/DateTime.h"
#include "platform/SaveFiles.h"

#include <gtest/gtest.h>

namespace forgebound {
namespace {

namespace fs = std::filesystem;

constexpr double kFrame = GameHarness::kFrame;

struct TimerCase {
    const char* name;
    const char* method;
    fb::Component* (*owner)(mergeGameController& g);
};

fb::Component* controller(mergeGameController& g) { return &g; }
fb::Component* surprises(mergeGameController& g) { return dynamic_cast<fb::Component*>(g.surpriseOffers()); }
fb::Component* gateway(mergeGameController& g) { return g.component<mergeSuppriseController>(g.surpriseController); }
fb::Component* quests(mergeGameController& g) {
    return g.component<rudarOduvDailyQuetController>(g.dailyQuestController);
}
fb::Component* uiController(mergeGameController& g) { return mergeUIController::of(g); }

const TimerCase kTimers[] = {
    {"surprise", "showSurpriseInfor", surprises}, {"interstitial", "InstrialAdsInterval", gateway},
    {"autoSave", "saveGame", controller},         {"supplyBox", "addNewSupply", uiController},
    {"dayCheck", "checkDayChange", quests},
};

// A returning player's saved game after its tutorial, in a directory of its own.
class Lifecycle : public GameHarness {
public:
    Lifecycle() : dir_(freshTestDir("lifecycle")) {
        gameSaveData save;
        save.initGameSaveData();
        save.gameData.mapUnlocked[0] = true;
        auto& e = save.gameData.heroGameAttri.heroEquipment;
        e.armorCurrUse.type = EQUIPMENT_SPRITE_TYPE::ARMOR;
        e.helmetCurrUse.type = EQUIPMENT_SPRITE_TYPE::HELMET;
        e.currWeaponCellNum = e.currArmorCellNum = e.currHelmetCellNum = 4;
        e.weaponInUI.push_back({0, EQUIPMENT_SPRITE_TYPE::MELEE_WEAPON_1H, EQUIPMENT_CLASS::NORMAL, 0});
        writeSave(dir_, save);
        fb::Log log;
        log.setEcho(false);
        fb::SaveFiles files(dir_, log);
        files.setBool(std::string(kFinishTutorialKey), true);
        files.save();
        restart();
        // The surprises wait from the first merge of a game; start them as it would.
        if (SurpriseOffers* s = game().surpriseOffers()) s->startInvokeSurprise();
    }
    ~Lifecycle() {
        engine_.reset();
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    // A new process on the same files.
    void restart() { startEngine(FB_SOURCE_DIR "/data", dir_, "English", "mergeScene", 5); }

    std::vector<double> left(const TimerCase& t) {
        fb::Component* owner = t.owner(game());
        return owner ? owner->invokeTimesLeft(t.method) : std::vector<double>{};
    }

    // Plays script steps through the headless runner (which ends them with the game's quit); the
    // timer's waits as the last frame before that quit saw them.
    std::vector<double> play(const std::string& steps, const TimerCase& t) {
        fb::HeadlessOptions options;
        options.seconds = 0;
        options.script = fb::Script::parse(steps + "wait 0.02\n", "lifecycle");
        options.playAlongScript = true;
        std::vector<double> seen;
        options.beforeFrame = [&](fb::Engine&) { seen = left(t); };
        fb::HeadlessRunner::run(engine(), options);
        return seen;
    }

private:
    fs::path dir_;
};

class TimerLifecycle : public testing::TestWithParam<TimerCase> {};

TEST_P(TimerLifecycle, APauseAtTheEdgeKeepsTheWaitAndOneChain) {
    const TimerCase& t = GetParam();
    Lifecycle g;
    std::vector<double> before = g.left(t);
    ASSERT_EQ(before.size(), 1u) << t.name << " is not waiting";
    // Up to a frame before it fires, then a long switch away.
    g.run(std::max(0.0, before.front() - 2 * kFrame));
    before = g.left(t);
    ASSERT_EQ(before.size(), 1u);
    const std::vector<double> after = g.play("pause\nwait 600\nresume\n", t);
    ASSERT_EQ(after.size(), 1u) << t.name << ": a resume scheduled it twice";
    EXPECT_NEAR(after.front(), before.front(), 3 * kFrame) << t.name << ": the time in the background counted";
}

INSTANTIATE_TEST_SUITE_P(Timers, TimerLifecycle, testing::ValuesIn(kTimers),
                         [](const testing::TestParamInfo<TimerCase>& info) { return std::string(info.param.name); });

TEST(TimerRestart, ARestartMidCountdownWaitsWhatWasLeft) {
    // The timers a restart used to start over; the others are new at every start by design.
    for (const char* name : {"surprise", "autoSave"}) {
        const TimerCase& t = *std::find_if(std::begin(kTimers), std::end(kTimers),
                                           [&](const TimerCase& c) { return std::string(c.name) == name; });
        Lifecycle g;
        std::vector<double> full = g.left(t);
        ASSERT_EQ(full.size(), 1u) << name;
        g.run(full.front() / 2);
        const double kept = g.left(t).front();
        g.game().saveGame();
        g.engine().saves().waitForCommits();
        g.restart();
        if (t.owner == surprises && g.left(t).empty())
            if (SurpriseOffers* s = g.game().surpriseOffers()) s->startInvokeSurprise();
        const std::vector<double> after = g.left(t);
        ASSERT_EQ(after.size(), 1u) << name;
        EXPECT_NEAR(after.front(), kept, 2 * kFrame) << name << " started its wait over";
    }
}

TEST(TimerRestart, ADayChangeWhileInTheBackgroundRenewsOnceAtTheNextCheck) {
    Lifecycle g;
    const TimerCase& day = kTimers[4];
    const int64_t today = g.engine().saves().getLong(std::string(kDailyQuestDayKey));
    ASSERT_EQ(g.play("pause\nadvance-date 86400\nwait 60\nresume\n", day).size(), 1u);
    g.run(g.left(day).front() + kFrame);
    EXPECT_EQ(g.engine().saves().getLong(std::string(kDailyQuestDayKey)), today + 1);
    EXPECT_EQ(g.left(day).size(), 1u);
}

} // namespace
} // namespace forgebound

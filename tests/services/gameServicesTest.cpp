/*
 * Checks what the game reports to the leaderboards and achievements, and what their windows show.
 * Most tests run on the local services, which can be asked for the best score they received, and
 * drive the game through its own calls or through the services controller. The sign-in test uses a
 * Redis server of its own, because it needs a service that is first unreachable and then comes
 * back.
 */
#include "tests/services/CloudGame.h"

#include "battle/mergeMonsterController.h"
#include "rewards/rudarOduvDailyQuetController.h"

#include "backends/services/LocalGameServices.h"
#include "platform/Services.h"
#include "platform/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace forgebound::test {
namespace {

class GameServicesGame : public testing::Test {
protected:
    // The backend's redis pointer stays null, so games use the local services unless a test sets
    // it.
    void SetUp() override { backend_.cloudDir = freshTestDir("services-cloud"); }
    void TearDown() override { std::filesystem::remove_all(backend_.cloudDir); }
    CloudBackend backend_;
};

// A window's rows: each line of its names column with the same line of its values column, in order.
std::vector<std::pair<std::string, std::string>> rows(CloudGame& g, const std::string& window) {
    auto lines = [&](const char* column) {
        std::vector<std::string> out;
        std::istringstream in(g.at(window + "/" + column).getComponent<fb::Text>()->text());
        // An empty line in the middle counts as a row, but a line break at the very end adds none:
        // "a\n\nb\n" gives "a", "" and "b".
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    };
    const std::vector<std::string> names = lines("content"), values = lines("values");
    EXPECT_EQ(names.size(), values.size()) << "the columns' lines must pair up";
    std::vector<std::pair<std::string, std::string>> paired;
    // Stops at the shorter column, so a mismatch is reported by the check above and does not read
    // past the end.
    for (size_t i = 0; i < std::min(names.size(), values.size()); ++i) paired.emplace_back(names[i], values[i]);
    return paired;
}

bool hasRow(const std::vector<std::pair<std::string, std::string>>& rows, const std::string& name,
            const std::string& value) {
    return std::find(rows.begin(), rows.end(), std::pair{name, value}) != rows.end();
}

fb::LocalGameServices& local(CloudGame& g) {
    // The cast to a reference throws std::bad_cast when the game runs on other services, which
    // fails the test at once.
    return dynamic_cast<fb::LocalGameServices&>(g.engine().services().gameServices());
}

TEST_F(GameServicesGame, ThePlayerSignsInAtStartAndTheGameReportsItsProgress) {
    CloudGame g(backend_, "reports", 1e6, 3);
    EXPECT_TRUE(g.services().IsAuthenticated());
    EXPECT_EQ(g.services().m_leaderboardGIDList.size(), 13u);
    EXPECT_EQ(g.services().m_curLeaderboardGIDIndex, 0);
    g.game().updateHeroAttri(0);
    // This many calls complete one city, which takes the game saved at level 3 to the 4 expected
    // below.
    for (int i = 0; i < g.game().maxChapterSubLevelNum; ++i) g.game().nextLevel();
    fb::LocalGameServices& services = local(g);
    EXPECT_EQ(services.bestScore("HeroLevel"), 1);
    EXPECT_EQ(services.bestScore("maxCityLevel"), 4);
    // Scores are whole numbers, so the gold is cut to an integer before the comparison.
    EXPECT_EQ(services.bestScore("maxMoney"), static_cast<int64_t>(g.hero().moneyNum));
    EXPECT_GT(g.summary()["gameServices"]["reportsSent"].get<int64_t>(), 0);
    EXPECT_TRUE(g.summary()["gameServices"]["signedIn"].get<bool>());
}

TEST_F(GameServicesGame, AValueReportedEveryFrameReachesTheServiceOnlyWhenItGainsAndAtMostOnceAnInterval) {
    CloudGame g(backend_, "throttle", 5, 1);
    fb::LocalGameServices& services = local(g);
    auto sent = [&] { return g.summary()["gameServices"]["reportsSent"].get<int64_t>(); };
    const double interval = g.services().m_reportInterval;
    // Starting the game may already have sent reports, so only the difference from here on is
    // judged.
    const int64_t before = sent();
    int offers = 0;
    // The same value every frame for two intervals: it goes once, at once.
    g.runUntil(
        [&] {
            g.services().ReportScoreWithGlobalID("testBoard", 100);
            // The counter is not negative, so the condition stays false and the run lasts its full
            // time. It serves to make an offer on every frame.
            return ++offers < 0;
        },
        2 * interval);
    EXPECT_EQ(services.bestScore("testBoard"), 100);
    // A value rising every frame goes once an interval, the highest of the wait; a fall is never sent.
    int64_t value = 100;
    g.runUntil(
        [&] {
            // The first value offered is 101, and each rising value is followed by a 1, which must
            // not displace the waiting maximum.
            g.services().ReportScoreWithGlobalID("testBoard", ++value);
            g.services().ReportScoreWithGlobalID("testBoard", 1);
            return ++offers < 0;
        },
        3 * interval);
    EXPECT_GT(offers, 100);
    // The last values are still waiting for their interval, so the service lags behind, while the
    // next check shows that something above 100 got through.
    EXPECT_LT(services.bestScore("testBoard").value_or(0), value);
    EXPECT_GT(services.bestScore("testBoard").value_or(0), 100);
    // With no new offers, a little more than one interval is enough for the waiting maximum to go
    // out.
    g.runUntil([] { return false; }, interval + 0.5);
    EXPECT_EQ(services.bestScore("testBoard"), value);
    // Besides these five or so, the game's own reports of an idle minute are few.
    EXPECT_LT(sent() - before, 20);
}

TEST_F(GameServicesGame, WithTheServiceUnavailableTheButtonsDoNothing) {
    CloudGame g(backend_, "unavailable", 5, 1);
    local(g).setAvailable(false);
    g.services().onClickLeaderBoard();
    g.services().onClickAchievement();
    // A press that works moves this index, as the sign-in test shows, so 0 means the press was
    // ignored.
    EXPECT_EQ(g.services().m_curLeaderboardGIDIndex, 0);
    EXPECT_EQ(g.services().m_curAchievementGIDIndex, 0);
}

// The monster's death only announces the kill; the daily quests and the leaderboard hear it.
TEST_F(GameServicesGame, AKillReachesTheQuestsAndTheLeaderboardThroughTheGameEvents) {
    CloudGame g(backend_, "kill", 1e6, 3);
    auto& quests = *g.game().component<rudarOduvDailyQuetController>(g.game().dailyQuestController);
    // Looks the quest up on every call, so the progress read after the kill is the current one.
    auto killQuest = [&]() -> const rudarOduvDailyQuetController::questAttri& {
        for (const auto& q : quests.dailyQuests)
            if (q.type == DAILY_QUEST_TYPE::DAILY_KILL_MONSTER) return q;
        throw std::runtime_error("the scene has no quest for kills");
    };
    const int32_t counted = killQuest().currProgressNum;
    // Leaves the quest room for one more kill. Otherwise the rise by one expected below might not
    // show.
    ASSERT_LT(counted, killQuest().questNum);
    auto& monster = *g.game().component<mergeMonsterController>(g.game().currMonster);
    ASSERT_FALSE(monster.monsterAttri.isBoss);
    const int64_t kills = g.game().maxKillMonstersNum + 1;
    monster.destroyMonster();
    // No frame is stepped after destroyMonster, so the event must reach its listeners within that
    // call.
    EXPECT_EQ(killQuest().currProgressNum, counted + 1);
    EXPECT_EQ(local(g).bestScore("numberOfKillMonster"), kills);
}

TEST_F(GameServicesGame, TheFirstPressWhileSignedOutOnlySignsIn) {
    // Declared before the game and therefore destroyed after it, so the backend's pointer stays
    // valid for the game's whole life.
    RedisServer server(backend_.cloudDir / "redis");
    if (!server.available()) GTEST_SKIP() << RedisServer::skipReason();
    server.stop(SIGTERM); // signing in at start fails
    backend_.redis = &server;
    CloudGame g(backend_, "signedOut", 5, 1);
    g.runUntil([&] { return g.engine().log().contains("cannot be reached"); });
    EXPECT_FALSE(g.services().IsAuthenticated());
    server.restart();
    g.services().onClickLeaderBoard();
    // The press while signed out starts the sign-in but must not move on to another board.
    EXPECT_EQ(g.services().m_curLeaderboardGIDIndex, 0);
    ASSERT_TRUE(g.runUntil([&] { return g.services().IsAuthenticated(); }));
    g.services().onClickLeaderBoard();
    // With the 13 boards counted in the first test, one step back from index 0 gives 12.
    EXPECT_EQ(g.services().m_curLeaderboardGIDIndex, 12); // one back from the first, wrapping
    ASSERT_TRUE(g.runUntil([&] { return g.shown("Canvas/leaderboardWindow"); }));
    const auto board = rows(g, "Canvas/leaderboardWindow");
    // A board without a score shows "-", while the heading of the best players has an empty value
    // that keeps the two columns in step.
    EXPECT_TRUE(hasRow(board, "Hero level", "-"));
    EXPECT_TRUE(hasRow(board, "Best players: Helmet level", ""));
}

TEST_F(GameServicesGame, TheAchievementWindowShowsTheProgressReached) {
    CloudGame g(backend_, "achievements", 5, 1);
    g.services().ReportProgressWithGlobalID("victoryInCity", 100);
    g.services().onClickAchievement();
    ASSERT_TRUE(g.runUntil([&] { return g.shown("Canvas/achievementWindow"); }));
    const auto shown = rows(g, "Canvas/achievementWindow");
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front().first, "Completed");
    // Only the achievement reported at 100 counts as completed. The untouched ones are listed with
    // "0%".
    EXPECT_EQ(shown.front().second, "1 / 29");
    EXPECT_TRUE(hasRow(shown, "Victory in Urban Ruins", "Done"));
    EXPECT_TRUE(hasRow(shown, "Weapon level 5", "0%"));
    EXPECT_EQ(g.summary()["gameServices"]["achievements"], fb::Json::array({"victoryInCity"}));
}

} // namespace
} // namespace forgebound::test

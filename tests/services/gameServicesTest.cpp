/*
 * Drives the game's leaderboard and achievement services against a local backend and checks
 * sign-in, score reports and the two windows. The fixture makes a cloud directory for the running
 * test, and a CloudGame built on that backend signs in as it starts. Tests then press the service
 * buttons and read the outcome from the current-index fields, the window texts and the game's
 * summary. Sign-in and window opening take some frames, so tests wait with runUntil() before they
 * look at the result.
 */
#include "tests/services/CloudGame.h"

#include "platform/LocalGameServices.h"
#include "platform/Services.h"
#include "platform/Text.h"

#include <gtest/gtest.h>

namespace forgebound::test {
namespace {

class GameServicesGame : public testing::Test {
protected:
    // freshTestDir() names the directory after the current test, so it has to be called while a
    // test is running, as SetUp() is.
    void SetUp() override { backend_.cloudDir = freshTestDir("services-cloud"); }
    // Games and servers are locals of the test body, so they are already destroyed when their
    // directory is removed here.
    void TearDown() override { std::filesystem::remove_all(backend_.cloudDir); }
    CloudBackend backend_;
};

fb::LocalGameServices& local(CloudGame& g) {
    // The cast to a reference throws std::bad_cast if the engine runs another implementation, so a
    // wrong setup ends the test at once.
    return dynamic_cast<fb::LocalGameServices&>(g.engine().services().gameServices());
}

TEST_F(GameServicesGame, ThePlayerSignsInAtStartAndTheGameReportsItsProgress) {
    CloudGame g(backend_, "reports", 1e6, 3);
    EXPECT_TRUE(g.services().IsAuthenticated());
    EXPECT_EQ(g.services().m_leaderboardGIDList.size(), 13u);
    EXPECT_EQ(g.services().m_curLeaderboardGIDIndex, 0);
    g.game().updateHeroAttri(0);
    for (int i = 0; i < g.game().maxChapterSubLevelNum; ++i) g.game().nextLevel();
    fb::LocalGameServices& services = local(g);
    EXPECT_EQ(services.bestScore("HeroLevel"), 1);
    EXPECT_EQ(services.bestScore("maxCityLevel"), 4);
    // Scores are whole numbers, so the money is cut to an integer before the comparison.
    EXPECT_EQ(services.bestScore("maxMoney"), static_cast<int64_t>(g.hero().moneyNum));
    EXPECT_GT(g.summary()["gameServices"]["reportsSent"].get<int64_t>(), 0);
    EXPECT_TRUE(g.summary()["gameServices"]["signedIn"].get<bool>());
}

TEST_F(GameServicesGame, WithTheServiceUnavailableTheButtonsDoNothing) {
    CloudGame g(backend_, "unavailable", 5, 1);
    local(g).setAvailable(false);
    g.services().onClickLeaderBoard();
    g.services().onClickAchievement();
    // A press that got through would have moved this index from 0 to 12, as the signed-out test
    // shows, so 0 proves that nothing happened.
    EXPECT_EQ(g.services().m_curLeaderboardGIDIndex, 0);
    EXPECT_EQ(g.services().m_curAchievementGIDIndex, 0);
}

TEST_F(GameServicesGame, TheFirstPressWhileSignedOutOnlySignsIn) {
    // Declared before the game so that it outlives it: locals are destroyed in reverse order.
    RedisServer server(backend_.cloudDir / "redis");
    if (!server.available()) GTEST_SKIP() << RedisServer::skipReason();
    server.stop(SIGTERM); // signing in at start fails
    backend_.redis = &server;
    CloudGame g(backend_, "signedOut", 5, 1);
    // Waiting for the log line makes the next check meaningful; before the attempt has ended the
    // player would count as signed out anyway.
    g.runUntil([&] { return g.engine().log().contains("sign-in failed"); });
    EXPECT_FALSE(g.services().IsAuthenticated());
    server.restart();
    g.services().onClickLeaderBoard();
    EXPECT_EQ(g.services().m_curLeaderboardGIDIndex, 0);
    ASSERT_TRUE(g.runUntil([&] { return g.services().IsAuthenticated(); }));
    g.services().onClickLeaderBoard();
    // The index steps from 0 to -1, which wraps to 12, the last of the 13 leaderboards.
    EXPECT_EQ(g.services().m_curLeaderboardGIDIndex, 12); // one back from the first, wrapping
    ASSERT_TRUE(g.runUntil([&] { return g.shown("Canvas/leaderboardWindow"); }));
    const std::string content = g.at("Canvas/leaderboardWindow/content").getComponent<fb::Text>()->text();
    EXPECT_NE(content.find("Hero level: -"), std::string::npos) << content;
    EXPECT_NE(content.find("Best players: Helmet level"), std::string::npos) << content;
}

TEST_F(GameServicesGame, TheAchievementWindowShowsTheProgressReached) {
    CloudGame g(backend_, "achievements", 5, 1);
    g.services().ReportProgressWithGlobalID("victoryInCity", 100);
    g.services().onClickAchievement();
    ASSERT_TRUE(g.runUntil([&] { return g.shown("Canvas/achievementWindow"); }));
    const std::string content = g.at("Canvas/achievementWindow/content").getComponent<fb::Text>()->text();
    // rfind() with position 0 can match just at the start, so this tests that the text begins with
    // the count.
    EXPECT_EQ(content.rfind("1 / 29\n", 0), 0u) << content;
    EXPECT_NE(content.find("Victory in the City: Done"), std::string::npos) << content;
    EXPECT_NE(content.find("Weapon level 5: 0%"), std::string::npos) << content;
    EXPECT_EQ(g.summary()["gameServices"]["achievements"], fb::Json::array({"victoryInCity"}));
}

} // namespace
} // namespace forgebound::test

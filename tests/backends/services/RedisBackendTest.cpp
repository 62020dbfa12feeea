#include "CloudRecorder.h"
#include "backends/services/RedisCloudStore.h"
#include "backends/services/RedisGameServices.h"
#include "platform/Log.h"

#include "tests/support/RedisServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace fs = std::filesystem;

namespace {

using forgebound::RedisServer;

fs::path tempDir() {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    return fs::temp_directory_path() / ("fb-redis-" + std::string(test->name()) + "-" + std::to_string(::getpid()));
}

// A server of the test's own, or a skip.
#define START_REDIS(server)                                                                                            \
    RedisServer server(tempDir());                                                                                     \
    if (!server.available()) GTEST_SKIP() << RedisServer::skipReason();                                                \
    ASSERT_TRUE(server.running()) << "redis-server did not start on port " << server.port()

fb::Log& quietLog() {
    static fb::Log log;
    log.setEcho(false);
    return log;
}

// Runs frames of the backend until its requests are answered (at most 10 s of real time).
template <class Backend> void settle(Backend& backend) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    do {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        backend.update(0.01);
    } while (backend.busy() && std::chrono::steady_clock::now() < end);
    backend.update(0.01);
}

using cloudtest::CloudRecorder;

TEST(RedisCloudStore, AnUploadReachesTheOtherDevicesOfTheAccountOnly) {
    START_REDIS(server);
    fb::RedisCloudStore phone(server.settings("alice"), quietLog());
    CloudRecorder rec(phone);
    phone.start();
    phone.setText("mergeGameSaveSGF2019!", "main text");
    phone.setText("mergeGameOtherSaveSGF2019!", "other text");
    phone.synchronise();
    settle(phone);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"started", "synchronised"}));

    fb::RedisCloudStore tablet(server.settings("alice"), quietLog());
    fb::RedisCloudStore stranger(server.settings("bob"), quietLog());
    tablet.start();
    stranger.start();
    settle(tablet);
    settle(stranger);
    EXPECT_EQ(tablet.getText("mergeGameSaveSGF2019!"), "main text");
    EXPECT_EQ(tablet.getText("mergeGameOtherSaveSGF2019!"), "other text");
    EXPECT_TRUE(stranger.isStarted());
    EXPECT_FALSE(stranger.getText("mergeGameSaveSGF2019!"));

    // The tablet's next upload is news to the phone at its next synchronisation.
    tablet.setText("mergeGameSaveSGF2019!", "newer main");
    tablet.synchronise();
    settle(tablet);
    rec.events.clear();
    phone.synchronise();
    settle(phone);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"synchronised", "changed mergeGameSaveSGF2019!"}));
    EXPECT_EQ(phone.getText("mergeGameSaveSGF2019!"), "newer main");
}

TEST(RedisCloudStore, RefusedCredentialsOrNoServerFailTheStartAndLogNoPassword) {
    START_REDIS(server);
    ASSERT_TRUE(server.command({"ACL", "SETUSER", "carol", "on", ">right-secret", "~forgebound:*", "+@all"}));
    struct Case {
        const char* name;
        fb::RedisSettings settings;
        bool starts;
    };
    fb::RedisSettings down = server.settings("carol", "right-secret");
    down.port = server.port() + 1 == 65536 ? 1 : server.port() + 1;
    const Case cases[] = {
        {"right password", server.settings("carol", "right-secret"), true},
        {"wrong password", server.settings("carol", "wrong-secret"), false},
        {"no server", down, false},
        {"bad account name", server.settings("a*b"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fb::Log log;
        log.setEcho(false);
        fb::RedisCloudStore cloud(c.settings, log);
        CloudRecorder rec(cloud);
        cloud.start();
        cloud.setText("k", "v");
        cloud.synchronise();
        settle(cloud);
        const std::vector<std::string> expected = c.starts ? std::vector<std::string>{"started", "synchronised"}
                                                           : std::vector<std::string>{"start failed", "sync failed"};
        EXPECT_EQ(rec.events, expected);
        EXPECT_FALSE(log.contains("secret"));
    }
}

TEST(RedisCloudStore, AServerDyingMidUploadReportsFailureAndKeepsTheUploadForTheNextTry) {
    START_REDIS(server);
    fb::RedisCloudStore cloud(server.settings("alice"), quietLog());
    CloudRecorder rec(cloud);
    cloud.start();
    settle(cloud);
    // Writes wait on the server while it is paused: the upload is under way when it dies.
    ASSERT_TRUE(server.command({"CLIENT", "PAUSE", "5000", "WRITE"}));
    cloud.setText("mergeGameSaveSGF2019!", "main text");
    cloud.synchronise();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    cloud.update(0.01);
    EXPECT_TRUE(cloud.busy());
    server.stop(SIGKILL);
    settle(cloud);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"started", "sync failed"}));
    EXPECT_EQ(cloud.getText("mergeGameSaveSGF2019!"), "main text");
}

TEST(RedisGameServices, LeaderboardsKeepEachPlayersBestInOrder) {
    START_REDIS(server);
    const std::vector<std::string> boards = {"HeroLevel", "maxMoney"};
    fb::RedisGameServices alice(server.settings("alice"), quietLog(), boards, {"victoryInCity"});
    fb::RedisGameServices bob(server.settings("bob"), quietLog(), boards, {});
    alice.reportScore("HeroLevel", 99); // signed out: lost
    alice.signIn();
    bob.signIn();
    settle(alice);
    settle(bob);
    ASSERT_TRUE(alice.isSignedIn());
    alice.reportScore("HeroLevel", 12);
    alice.reportScore("HeroLevel", 7);
    alice.reportAchievementProgress("victoryInCity", 100);
    alice.reportAchievementProgress("victoryInCity", 40);
    bob.reportScore("HeroLevel", 20);
    alice.send();
    bob.send();
    settle(alice);
    settle(bob);
    bob.reportScore("HeroLevel", 3); // below his best: the board keeps 20
    bob.send();
    settle(bob);

    std::vector<fb::LeaderboardPage> pages;
    std::map<std::string, double> progress;
    fb::GameServiceEvents events;
    events.leaderboardsLoaded = [&](bool ok, const std::vector<fb::LeaderboardPage>& p) {
        EXPECT_TRUE(ok);
        pages = p;
    };
    events.achievementsLoaded = [&](bool ok, const std::map<std::string, double>& p) {
        EXPECT_TRUE(ok);
        progress = p;
    };
    alice.setEvents(events);
    alice.loadLeaderboards(20);
    alice.loadAchievements();
    settle(alice);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].id, "HeroLevel");
    EXPECT_EQ(pages[0].playerScore, 12);
    ASSERT_EQ(pages[0].top.size(), 2u);
    EXPECT_EQ(pages[0].top[0].player, "bob");
    EXPECT_EQ(pages[0].top[0].score, 20);
    EXPECT_FALSE(pages[0].top[0].isPlayer);
    EXPECT_EQ(pages[0].top[1].rank, 2);
    EXPECT_TRUE(pages[0].top[1].isPlayer);
    EXPECT_FALSE(pages[1].playerScore);
    EXPECT_TRUE(pages[1].top.empty());
    EXPECT_EQ(progress, (std::map<std::string, double>{{"victoryInCity", 100}}));

    // A new client of the same account starts from what the server keeps.
    fb::RedisGameServices again(server.settings("alice"), quietLog(), boards, {});
    again.signIn();
    settle(again);
    again.reportScore("HeroLevel", 11);
    again.send();
    settle(again);
    std::string score;
    ASSERT_TRUE(server.command({"ZSCORE", fb::RedisGameServices::leaderboardKey("HeroLevel"), "alice"}, &score));
    EXPECT_EQ(score, "12");
}

TEST(RedisGameServices, ReportsMadeWhileTheServerIsDownAreSentOnceItIsBack) {
    START_REDIS(server);
    fb::RedisGameServices alice(server.settings("alice"), quietLog(), {"HeroLevel"}, {});
    alice.signIn();
    settle(alice);
    server.stop(SIGKILL);
    alice.reportScore("HeroLevel", 5);
    alice.send();
    settle(alice);
    server.restart();
    ASSERT_TRUE(server.running());
    alice.update(fb::RedisGameServices::kSendInterval);
    settle(alice);
    std::string score;
    ASSERT_TRUE(server.command({"ZSCORE", fb::RedisGameServices::leaderboardKey("HeroLevel"), "alice"}, &score));
    EXPECT_EQ(score, "5");
}

TEST(RedisGameServices, WithoutAnAccountTheServiceIsUnavailable) {
    fb::RedisSettings settings;
    fb::RedisGameServices services(settings, quietLog(), {}, {});
    EXPECT_FALSE(services.isAvailable());
    services.signIn();
    EXPECT_FALSE(services.busy());
    EXPECT_FALSE(services.isSignedIn());
}

} // namespace

/*
 * Runs the Redis cloud store and game services against a real redis-server, which START_REDIS
 * starts for the test or else skips it. That is a macro because the skip and the assertion have to
 * return from the test body itself. Requests are answered while frames go by: a test makes calls,
 * lets settle() or runFrames() update the backend, and then looks at the recorded events, the log
 * or the server's own data. The outage tests stop and restart the server between frames, so the
 * order of those steps is what they test.
 */
#include "CloudRecorder.h"
#include "backends/services/RedisCloudStore.h"
#include "backends/services/RedisGameServices.h"
#include "platform/Log.h"

#include "tests/support/RedisServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

namespace fs = std::filesystem;

namespace {

using forgebound::RedisServer;

// Named after the running test and the process, so that servers of different tests do not meet in
// one directory. It asks for the current test and so has to be called from within one.
fs::path tempDir() {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    return fs::temp_directory_path() / ("fb-redis-" + std::string(test->name()) + "-" + std::to_string(::getpid()));
}

// A server of the test's own, or a skip.
#define START_REDIS(server)                                                                                            \
    RedisServer server(tempDir());                                                                                     \
    if (!server.available()) GTEST_SKIP() << RedisServer::skipReason();                                                \
    ASSERT_TRUE(server.running()) << "redis-server did not start on port " << server.port()

// One log shared by the tests that do not look at it. Its lines pile up from test to test, so a
// test that counts or searches lines makes a log of its own.
fb::Log& quietLog() {
    static fb::Log log;
    log.setEcho(false);
    return log;
}

// Runs frames of the backend until its requests are answered (at most 10 s of real time).
template <class Backend> void settle(Backend& backend) {
    // The body runs before busy() is asked, so at least one update takes place even for an idle
    // backend. Running out of time is not reported here: the expectations after the call show it.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    do {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        backend.update(0.01);
    } while (backend.busy() && std::chrono::steady_clock::now() < end);
    // One more frame once nothing is pending, so that work left for the next update is done before
    // the test looks.
    backend.update(0.01);
}

using cloudtest::CloudRecorder;

TEST(RedisCloudStore, AnUploadReachesTheOtherDevicesOfTheAccountOnly) {
    START_REDIS(server);
    fb::RedisCloudStore phone(server.settings("alice"), quietLog());
    CloudRecorder rec(phone);
    phone.start();
    // Set and uploaded without waiting for the start to be answered: the store has to keep the
    // order, as the events below show.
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
    // The tablet has not synchronised: the texts came with its start.
    EXPECT_EQ(tablet.getText("mergeGameSaveSGF2019!"), "main text");
    EXPECT_EQ(tablet.getText("mergeGameOtherSaveSGF2019!"), "other text");
    EXPECT_TRUE(stranger.isStarted());
    EXPECT_FALSE(stranger.getText("mergeGameSaveSGF2019!"));

    // The tablet's next upload is news to the phone at its next synchronisation.
    tablet.setText("mergeGameSaveSGF2019!", "newer main");
    tablet.synchronise();
    settle(tablet);
    rec.events.clear();
    // The phone has nothing new of its own, so this only fetches. The key that did not change is
    // not announced.
    phone.synchronise();
    settle(phone);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"synchronised", "changed mergeGameSaveSGF2019!"}));
    EXPECT_EQ(phone.getText("mergeGameSaveSGF2019!"), "newer main");
}

TEST(RedisCloudStore, RefusedCredentialsOrNoServerFailTheStartAndLogNoPassword) {
    START_REDIS(server);
    // A user with a password, so that a wrong one is refused. Both passwords used below contain
    // the word "secret", which lets a single search of the log cover them.
    ASSERT_TRUE(server.command({"ACL", "SETUSER", "carol", "on", ">right-secret", "~forgebound:*", "+@all"}));
    struct Case {
        const char* name;
        fb::RedisSettings settings;
        bool starts;
    };
    fb::RedisSettings down = server.settings("carol", "right-secret");
    // The neighbouring port stands for a server that is not there. After 65535 there is no next
    // port, so 1 is taken.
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
        // The upload is asked for in the failing cases too: it has to report its failure rather
        // than wait for a start that does not come.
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
    // Time for the upload to reach the server, well within the pause of 5000 ms, so it is still
    // unanswered at the kill.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    cloud.update(0.01);
    EXPECT_TRUE(cloud.busy());
    // SIGKILL gives the server no chance to answer or to shut down in order: the client just sees
    // its connection break.
    server.stop(SIGKILL);
    settle(cloud);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"started", "sync failed"}));
    // The text set by the player survives the failed upload in the local copy.
    EXPECT_EQ(cloud.getText("mergeGameSaveSGF2019!"), "main text");
}

TEST(RedisGameServices, LeaderboardsKeepEachPlayersBestInOrder) {
    START_REDIS(server);
    // The order of this list is the order of the pages that come back, which the checks by index
    // rely on.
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
    // Lower than the 12 before it, so it must not replace it, whether or not the first has been
    // sent yet. The achievement's 100 and 40 below follow the same rule.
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
    // 12, not 99: the score reported before signing in was dropped and not kept for later.
    EXPECT_EQ(pages[0].playerScore, 12);
    ASSERT_EQ(pages[0].top.size(), 2u);
    EXPECT_EQ(pages[0].top[0].player, "bob");
    EXPECT_EQ(pages[0].top[0].score, 20);
    EXPECT_FALSE(pages[0].top[0].isPlayer);
    EXPECT_EQ(pages[0].top[1].rank, 2);
    EXPECT_TRUE(pages[0].top[1].isPlayer);
    // Nobody has a score on the second board. It still comes back as a page, with no score for the
    // player and an empty list.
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
    // The send fails here, and the report has to outlive that failure.
    settle(alice);
    server.restart();
    ASSERT_TRUE(server.running());
    // A single frame as long as the send interval makes the next send due at once, without waiting
    // for it in real time. The restarted server is empty, so the 5 found below can only come from
    // this new attempt.
    alice.update(fb::RedisGameServices::kSendInterval);
    settle(alice);
    std::string score;
    ASSERT_TRUE(server.command({"ZSCORE", fb::RedisGameServices::leaderboardKey("HeroLevel"), "alice"}, &score));
    EXPECT_EQ(score, "5");
}

// Lines of a log that contain a text.
size_t linesWith(const fb::Log& log, const std::string& text) {
    const auto& lines = log.lines();
    return static_cast<size_t>(
        std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != l.npos; }));
}

// Runs engine frames of `dt` seconds until `done` or a minute of real time.
template <class Backend, class Done> bool runFrames(Backend& backend, double dt, Done done) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done() && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        backend.update(dt);
    }
    return done();
}

TEST(RedisGameServices, AServerThatStartsLateIsSignedInToOnceItAnswersAndTheWaitIsLoggedTwice) {
    START_REDIS(server);
    // START_REDIS is still used, as it picks the port and skips the test where there is no server;
    // the client then meets a port where nothing answers.
    server.stop(); // the game starts first
    fb::Log log;
    log.setEcho(false);
    fb::RedisGameServices alice(server.settings("alice"), log, {"HeroLevel"}, {});
    alice.signIn();
    settle(alice);
    EXPECT_FALSE(alice.isSignedIn());
    // Minutes of failed attempts, the delay growing, a single warning.
    ASSERT_TRUE(runFrames(alice, 5, [&] { return alice.reconnect().failures() >= 5; }));
    EXPECT_GE(alice.reconnect().wait(), 0);
    // The margin of a fifth leaves room for a wait somewhat longer than the longest delay. Without
    // a bound, a delay that grows with the failures would keep the player signed out long after
    // the server is back.
    EXPECT_LE(alice.reconnect().wait(), fb::ServiceReconnect::kLongestDelay * 1.2);
    server.restart();
    ASSERT_TRUE(runFrames(alice, 5, [&] { return alice.isSignedIn(); }));
    // One line when the server is lost and one when it is back, however many attempts failed in
    // between.
    EXPECT_EQ(linesWith(log, "cannot be reached"), 1u);
    EXPECT_EQ(linesWith(log, "the server is back after"), 1u);
    alice.reportScore("HeroLevel", 9);
    alice.send();
    settle(alice);
    std::string score;
    ASSERT_TRUE(server.command({"ZSCORE", fb::RedisGameServices::leaderboardKey("HeroLevel"), "alice"}, &score));
    EXPECT_EQ(score, "9");
}

TEST(RedisGameServices, AfterARestartTheKeptReportsGoAndTheLossIsLoggedOnce) {
    START_REDIS(server);
    fb::Log log;
    log.setEcho(false);
    fb::RedisGameServices alice(server.settings("alice"), log, {"HeroLevel"}, {});
    alice.signIn();
    settle(alice);
    ASSERT_TRUE(alice.isSignedIn());
    server.stop(SIGKILL);
    // Reported while the server is down, and followed by a better 6 during the same outage. Both
    // have to wait in the client, and the better one must win.
    alice.reportScore("HeroLevel", 5);
    // A long outage at the game's send rate: each send would have been an attempt and a warning.
    ASSERT_TRUE(
        runFrames(alice, fb::RedisGameServices::kSendInterval, [&] { return alice.reconnect().failures() >= 4; }));
    alice.reportScore("HeroLevel", 6);
    server.restart();
    // lost() turns false when the connection is back, which does not yet mean that the kept report
    // has arrived. Hence the second wait below, whose condition asks the server itself.
    ASSERT_TRUE(runFrames(alice, 5, [&] { return !alice.reconnect().lost(); }));
    settle(alice);
    EXPECT_EQ(linesWith(log, "cannot be reached"), 1u);
    EXPECT_EQ(linesWith(log, "the server is back after"), 1u);
    // A bound on the whole log, so that repeated messages with another wording are caught too.
    EXPECT_LE(log.lines().size(), 4u) << "signed in, lost, back";
    std::string score;
    ASSERT_TRUE(runFrames(alice, 1, [&] {
        return server.command({"ZSCORE", fb::RedisGameServices::leaderboardKey("HeroLevel"), "alice"}, &score);
    }));
    EXPECT_EQ(score, "6");
}

TEST(RedisCloudStore, AStartThatFailedIsMadeAgainOnceTheServerIsUp) {
    START_REDIS(server);
    ASSERT_TRUE(server.command({"HSET", fb::RedisCloudStore::hashKey("alice"), "mergeGameSaveSGF2019!", "main"}));
    server.restart(); // empty again, and down for the start
    ASSERT_TRUE(server.command({"HSET", fb::RedisCloudStore::hashKey("alice"), "mergeGameSaveSGF2019!", "main"}));
    server.stop();
    fb::Log log;
    log.setEcho(false);
    fb::RedisCloudStore cloud(server.settings("alice"), log);
    CloudRecorder rec(cloud);
    cloud.start();
    settle(cloud);
    ASSERT_TRUE(runFrames(cloud, 5, [&] { return cloud.reconnect().failures() >= 3; }));
    // Three or more attempts have failed by now, but the game is told of the failed start once. It
    // hears of it again when the start succeeds.
    EXPECT_EQ(rec.events, (std::vector<std::string>{"start failed"}));
    server.restart();
    // The restart emptied the server, so the text is put back before the frames go on: the start
    // that succeeds has to find it.
    ASSERT_TRUE(server.command({"HSET", fb::RedisCloudStore::hashKey("alice"), "mergeGameSaveSGF2019!", "main"}));
    ASSERT_TRUE(runFrames(cloud, 5, [&] { return cloud.isStarted(); }));
    EXPECT_EQ(rec.events, (std::vector<std::string>{"start failed", "started"}));
    EXPECT_EQ(cloud.getText("mergeGameSaveSGF2019!"), "main");
    EXPECT_EQ(linesWith(log, "cannot be reached"), 1u);
    EXPECT_EQ(linesWith(log, "the server is back after"), 1u);
}

// With sentinels the client asks them where the master is at every connection: when the master
// dies and the sentinel promotes its replica, the next uploads go to the new master.
TEST(RedisCloudStore, AfterAFailoverTheSentinelLeadsTheUploadsToThePromotedReplica) {
    START_REDIS(master);
    RedisServer replica(tempDir() / "replica", RedisServer::Kind::Replica, master.port());
    RedisServer sentinel(tempDir() / "sentinel", RedisServer::Kind::Sentinel, master.port());
    ASSERT_TRUE(replica.running() && sentinel.running());
    // Asks again every 50 ms and once more at the end, so a condition that becomes true during the
    // last sleep still counts.
    auto within = [](double seconds, auto done) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return done();
    };
    // Looks for a part of the answer, whose elements come one to a line. "num-slaves\n1\n" is thus
    // a field name followed by the value 1, and the closing line break keeps 1 from matching 10.
    auto sentinelSays = [&](const std::vector<std::string>& command, const std::string& part) {
        std::string answer;
        return sentinel.command(command, &answer) && answer.find(part) != std::string::npos;
    };
    // A failover needs a replica that the sentinel has heard of and that is in step.
    ASSERT_TRUE(within(20, [&] { return sentinelSays({"SENTINEL", "master", "forgebound"}, "num-slaves\n1\n"); }));

    fb::RedisSettings settings = master.settings("alice");
    // Adds the sentinel to settings that still carry the first master's own address, the one that
    // stops answering below.
    settings.sentinels = {"127.0.0.1:" + std::to_string(sentinel.port())};
    ASSERT_EQ(settings.problem(), "");
    fb::RedisCloudStore cloud(settings, quietLog());
    CloudRecorder rec(cloud);
    cloud.start();
    cloud.setText("mergeGameSaveSGF2019!", "before");
    cloud.synchronise();
    settle(cloud);
    ASSERT_EQ(rec.events, (std::vector<std::string>{"started", "synchronised"}));
    // Redis replicates asynchronously: "synchronised" says that the master has the text, not the
    // replica. Killing the master before the replica holds it could lose the text.
    ASSERT_TRUE(within(10, [&] {
        std::string held;
        return replica.command({"HGET", fb::RedisCloudStore::hashKey("alice"), "mergeGameSaveSGF2019!"}, &held) &&
               held == "before";
    }));

    master.stop(SIGKILL);
    // The closing line break keeps a port such as 6380 from matching the start of 63801.
    const std::string promoted = std::to_string(replica.port()) + "\n";
    ASSERT_TRUE(within(30, [&] {
        return sentinelSays({"SENTINEL", "get-master-addr-by-name", "forgebound"}, promoted);
    })) << "the sentinel did not promote the replica";
    // The sentinel's word is not enough: a replica refuses writes by default until it has taken
    // the master's role itself. ROLE answers with the role first, so the text is compared at its
    // start.
    ASSERT_TRUE(within(10, [&] {
        std::string role;
        return replica.command({"ROLE"}, &role) && role.rfind("master", 0) == 0;
    }));

    // The first try may still meet the dead connection; the upload is kept for the next.
    cloud.setText("mergeGameSaveSGF2019!", "after");
    rec.events.clear();
    // Stops at the first upload that succeeds, after three tries at most. The allowed outcomes are
    // "synchronised" alone or one "sync failed" before it.
    for (int attempt = 0; attempt < 3 && (rec.events.empty() || rec.events.back() != "synchronised"); ++attempt) {
        cloud.synchronise();
        settle(cloud);
    }
    ASSERT_FALSE(rec.events.empty());
    EXPECT_EQ(rec.events.back(), "synchronised");
    EXPECT_LE(rec.events.size(), 2u) << "one try on the dead connection at most";
    std::string held;
    // Read from the promoted server directly, since the client would also give the text from its
    // own copy.
    ASSERT_TRUE(replica.command({"HGET", fb::RedisCloudStore::hashKey("alice"), "mergeGameSaveSGF2019!"}, &held));
    EXPECT_EQ(held, "after");
}

TEST(RedisSettings, SentinelsAreHostAndPortAndTheMasterNameIsPlain) {
    const struct {
        std::vector<std::string> sentinels;
        std::string master;
        bool sound;
    } cases[] = {
        {{}, "anything at all", true}, // no sentinels: the name is not used
        {{"127.0.0.1:26379", "sentinel-2.example:26380"}, "forgebound", true},
        {{"127.0.0.1"}, "forgebound", false},
        {{"127.0.0.1:0"}, "forgebound", false},
        {{":26379"}, "forgebound", false},
        {{"127.0.0.1:26379x"}, "forgebound", false},
        {{"127.0.0.1:26379"}, "bad name!", false},
    };
    for (const auto& c : cases) {
        fb::RedisSettings s;
        // An account is set so that a missing one cannot be the problem found; what remains is
        // down to the sentinels and the master's name.
        s.account = "alice";
        s.sentinels = c.sentinels;
        s.masterName = c.master;
        // problem() is empty for sound settings. The case without sentinels has no first element
        // to print, hence the check.
        EXPECT_EQ(s.problem().empty(), c.sound) << (c.sentinels.empty() ? "" : c.sentinels[0]) << " " << c.master;
    }
}

// What a server (or a player writing to it) may hold, and what the game makes of it.
TEST(RedisGameServices, WhateverTheServerHoldsScoresAreFiniteNamesFitAndOnlyKnownAchievementsCount) {
    START_REDIS(server);
    const std::string board = fb::RedisGameServices::leaderboardKey("HeroLevel");
    const std::string mine = fb::RedisGameServices::achievementsKey("alice");
    // Far longer than a name on the board may be: 15 letters and an ellipsis are left of it, 16
    // characters in all.
    const std::string longName(3000, 'W');
    struct Case {
        const char* name;
        std::vector<std::vector<std::string>> setup;
        std::vector<std::pair<std::string, int64_t>> top; // expected best players
        // Alice's own score, empty where she is not on the board.
        std::optional<int64_t> own;
        std::map<std::string, double> progress;
        bool loads = true;
    };
    // Scores beyond the range are brought to its ends: +inf and 1e300 become kMaxScore, -inf
    // becomes 0. Achievements are held between 0 and 100 in the same way, and names not given to
    // the constructor are left out. The name with line breaks is written as two literals because
    // "\x01c" would be read as one escape; its control characters and broken bytes vanish and
    // "abc" remains.
    const Case cases[] = {
        {"an infinite score", {{"ZADD", board, "+inf", "bob"}}, {{"bob", fb::kMaxScore}}, std::nullopt, {}},
        {"a huge score", {{"ZADD", board, "1e300", "alice"}}, {{"alice", fb::kMaxScore}}, fb::kMaxScore, {}},
        {"negative infinity", {{"ZADD", board, "-inf", "bob"}}, {{"bob", 0}}, std::nullopt, {}},
        {"a name of 3,000 letters",
         {{"ZADD", board, "5", longName}},
         {{std::string(15, 'W') + "\u2026", 5}},
         std::nullopt,
         {}},
        {"a name with line breaks and broken UTF-8",
         {{"ZADD", board, "5",
           "a\nb\r\x01"
           "c\xff\xc3"}},
         {{"abc", 5}},
         std::nullopt,
         {}},
        {"more players than asked for", {}, {}, std::nullopt, {}},
        {"unknown or huge achievements",
         {{"ZADD", mine, "1e300", "victoryInCity", "50", "somethingElse", "-inf", "weaponLevel5"}},
         {},
         std::nullopt,
         {{"victoryInCity", 100}, {"weaponLevel5", 0}}},
        {"a leaderboard of the wrong type", {{"SET", board, "text"}}, {}, std::nullopt, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one server, so what the last one stored is removed first.
        ASSERT_TRUE(server.command({"FLUSHALL"}));
        for (const auto& command : c.setup) ASSERT_TRUE(server.command(command));
        // The 50 players are added in a loop and not listed in the table. The case is recognised
        // by its name, so the two texts have to be changed together.
        const bool crowd = std::string(c.name) == "more players than asked for";
        for (int i = 0; crowd && i < 50; ++i)
            ASSERT_TRUE(server.command({"ZADD", board, std::to_string(i), "p" + std::to_string(i)}));
        fb::RedisGameServices alice(server.settings("alice"), quietLog(), {"HeroLevel"},
                                    {"victoryInCity", "weaponLevel5"});
        alice.signIn();
        settle(alice);
        ASSERT_TRUE(alice.isSignedIn());
        // Empty until the callback runs, which tells an answer that did not come from one that
        // reports a failure. The assertion below checks that there is an answer; the comparison
        // after it checks which.
        std::optional<bool> loaded;
        std::vector<fb::LeaderboardPage> pages;
        std::map<std::string, double> progress;
        fb::GameServiceEvents events;
        events.leaderboardsLoaded = [&](bool ok, const std::vector<fb::LeaderboardPage>& p) {
            loaded = ok;
            pages = p;
        };
        events.achievementsLoaded = [&](bool, const std::map<std::string, double>& p) { progress = p; };
        alice.setEvents(events);
        // Three of the 50 players in the crowded case, whose scores run from 0 to 49, so p49 comes
        // first.
        alice.loadLeaderboards(3);
        alice.loadAchievements();
        settle(alice);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(*loaded, c.loads);
        if (!c.loads) continue;
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(pages[0].playerScore, c.own);
        if (crowd) {
            ASSERT_EQ(pages[0].top.size(), 3u);
            EXPECT_EQ(pages[0].top[0].player, "p49");
        } else {
            std::vector<std::pair<std::string, int64_t>> top;
            for (const auto& e : pages[0].top) top.emplace_back(e.player, e.score);
            EXPECT_EQ(top, c.top);
        }
        EXPECT_EQ(progress, c.progress);
    }
}

TEST(RedisCloudStore, ACloudHashOfTheWrongTypeFailsTheStartWithoutHarm) {
    START_REDIS(server);
    // Makes the key a list, so that the hash commands of the client are answered with an error
    // instead of data.
    ASSERT_TRUE(server.command({"RPUSH", fb::RedisCloudStore::hashKey("alice"), "x"}));
    fb::RedisCloudStore cloud(server.settings("alice"), quietLog());
    CloudRecorder rec(cloud);
    cloud.start();
    settle(cloud);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"start failed"}));
    EXPECT_FALSE(cloud.isStarted());
}

// The replies as the client reads them off the socket, byte for byte.
TEST(RedisReplies, MalformedOrOversizedAnswersAreRefusedWithAReason) {
    struct Case {
        const char* name;
        std::string bytes;
        // Whole replies read from the bytes. None without an error means that the answer is not
        // complete yet and more bytes may follow, as with a bulk string of 10 bytes of which 3
        // have come.
        size_t replies;
        bool error;
    };
    // The nested case goes nine arrays deep. The last length is the greatest a signed 64-bit
    // number holds: it counts as an incomplete answer, so the reader has to cope with it without
    // adding to it or setting that much memory aside.
    const Case cases[] = {
        {"two good replies", "+OK\r\n:5\r\n", 2, false},
        {"an unknown type byte", "?what\r\n", 0, true},
        {"a bulk string cut short", "$10\r\nabc", 0, false},
        {"a negative bulk length other than nil", "$-5\r\n", 0, true},
        {"an array past the element limit", "*99999999\r\n", 0, true},
        {"an array of a negative length other than nil", "*-7\r\n", 0, true},
        {"nesting deeper than the reader goes", "*1\r\n*1\r\n*1\r\n*1\r\n*1\r\n*1\r\n*1\r\n*1\r\n*1\r\n:1\r\n", 0,
         true},
        {"a number that is not one", ":12x\r\n", 0, true},
        {"a huge bulk length", "$9223372036854775807\r\n", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        std::vector<fb::RedisReply> replies = fb::readRedisReplies(c.bytes, error);
        EXPECT_EQ(replies.size(), c.replies);
        EXPECT_EQ(!error.empty(), c.error) << error;
    }
}

// The ACL the README gives each player of a shared server: enough to play, nothing of the others'.
TEST(RedisBackend, TheReadmesPlayerAclLetsThePlayerPlayAndKeepsOtherAccountsAway) {
    START_REDIS(server);
    // Redis applies the rules from left to right, so "-@all" has to stand before the commands that
    // are granted. The first key pattern covers the player's own keys, the second the leaderboards
    // shared by everyone, to read and to write.
    auto acl = [&](const std::string& who) {
        return server.command({"ACL", "SETUSER", who, "on", ">pw-" + who, "resetkeys", "resetchannels", "-@all",
                               "+ping", "+hset", "+hgetall", "+zadd", "+zscore", "+zrange", "+zrevrange",
                               "~forgebound:{" + who + "}:*", "%RW~forgebound:leaderboard:*"});
    };
    ASSERT_TRUE(acl("alice"));
    ASSERT_TRUE(acl("bob"));
    fb::RedisCloudStore cloud(server.settings("alice", "pw-alice"), quietLog());
    CloudRecorder rec(cloud);
    cloud.start();
    cloud.setText("k", "v");
    cloud.synchronise();
    settle(cloud);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"started", "synchronised"}));
    fb::RedisGameServices services(server.settings("alice", "pw-alice"), quietLog(), {"HeroLevel"}, {"victoryInCity"});
    // Empty until the callback runs, so comparing with true also fails if an answer did not come.
    std::optional<bool> boards, achievements;
    fb::GameServiceEvents events;
    events.leaderboardsLoaded = [&](bool ok, const std::vector<fb::LeaderboardPage>&) { boards = ok; };
    events.achievementsLoaded = [&](bool ok, const std::map<std::string, double>&) { achievements = ok; };
    services.setEvents(events);
    services.signIn();
    settle(services);
    services.reportScore("HeroLevel", 3);
    services.reportAchievementProgress("victoryInCity", 100);
    services.loadLeaderboards(5);
    services.loadAchievements();
    settle(services);
    EXPECT_EQ(boards, true);
    EXPECT_EQ(achievements, true);
    EXPECT_FALSE(services.reconnect().lost());

    // Bob's own keys are out of Alice's reach, and so is every other command.
    fb::RedisSession alice(server.settings("alice", "pw-alice"));
    EXPECT_FALSE(alice.run({{"HGETALL", fb::RedisCloudStore::hashKey("bob")}}));
    EXPECT_FALSE(alice.run({{"HSET", fb::RedisCloudStore::hashKey("bob"), "k", "x"}}));
    EXPECT_FALSE(alice.run({{"ZADD", fb::RedisGameServices::achievementsKey("bob"), "100", "victoryInCity"}}));
    EXPECT_FALSE(alice.run({{"DEL", fb::RedisGameServices::leaderboardKey("HeroLevel")}}));
    EXPECT_FALSE(alice.run({{"KEYS", "*"}}));
    // What the ACL cannot stop (the README says so): a score written for another player.
    EXPECT_TRUE(alice.run({{"ZADD", fb::RedisGameServices::leaderboardKey("HeroLevel"), "0", "bob"}}));
}

TEST(RedisGameServices, WithoutAnAccountTheServiceIsUnavailable) {
    // Settings as they are made, with no account. No server is started, as signIn must not begin a
    // request: busy() stays false without a frame being run.
    fb::RedisSettings settings;
    fb::RedisGameServices services(settings, quietLog(), {}, {});
    EXPECT_FALSE(services.isAvailable());
    services.signIn();
    EXPECT_FALSE(services.busy());
    EXPECT_FALSE(services.isSignedIn());
}

} // namespace

/*
 * Tests the local backends for ads, analytics, cloud texts and game services, and the code that
 * chooses which of them an engine uses. The ads and cloud tests attach a recorder, make calls and
 * then step the object with update, because events are delivered there and not inside the calls.
 * Tests of stored data work in a temporary directory, so a second object opened on it shows what
 * was really written. The last tests go through a whole engine, whose step drives the services it
 * holds.
 */
#include "CloudRecorder.h"
#include "backends/services/ServiceChoice.h"

#include "backends/services/LocalAnalytics.h"
#include "backends/services/LocalCloudStore.h"
#include "backends/services/LocalGameServices.h"
#include "platform/Engine.h"
#include "platform/Error.h"
#include "platform/SaveFiles.h"
#include "platform/Services.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <random>

namespace fs = std::filesystem;

namespace {

// A temporary directory removed afterwards.
struct TempDir {
    // Only picks a random name and creates nothing, so a test that writes its own file there must
    // call create_directories first.
    TempDir() {
        std::random_device seed;
        path = fs::temp_directory_path() / ("fb-services-test-" + std::to_string(seed()));
    }
    // Removing a path that was never created does nothing. Objects declared after the TempDir are
    // destroyed before it, so the directory outlives them.
    ~TempDir() { fs::remove_all(path); }
    fs::path path;
};

// Records the ads' events in the order they arrive, with the frame they came in.
struct AdsRecorder {
    // The handlers hold this recorder's address, so it must stay where it is and the ads must not
    // be updated once it is gone.
    explicit AdsRecorder(fb::Ads& ads) {
        fb::AdsEvents e;
        e.rewardedAvailabilityChanged = [this](bool available) { note(available ? "available" : "unavailable"); };
        e.rewardedOpened = [this](const std::string& p) { note("opened " + p); };
        e.rewardedRewarded = [this](const std::string& p) { note("rewarded " + p); };
        e.rewardedClosed = [this](const std::string& p) { note("closed " + p); };
        e.rewardedShowFailed = [this](const std::string& p, const std::string&) { note("failed " + p); };
        e.interstitialReady = [this] { note("interstitial ready"); };
        e.interstitialClosed = [this](const std::string& p) { note("interstitial closed " + p); };
        ads.setEvents(std::move(e));
    }
    void note(const std::string& what) { events.push_back(std::to_string(frame) + ": " + what); }
    int frame = 0;
    std::vector<std::string> events;
};

// Steps the ads frame by frame for `seconds` of game time.
void run(fb::Ads& ads, AdsRecorder& recorder, double seconds, double dt = 0.25) {
    // The small margin absorbs rounding in the sum: ten steps of 0.1 add up to just under 1 and
    // would otherwise give an eleventh frame. The default step of 0.25 adds up exactly, so 2.5
    // seconds is 10 frames.
    for (double t = 0; t < seconds - 1e-9; t += dt) {
        // Counted before the update, so the first update's events are stamped 1. An event raised
        // inside a call between updates would carry the number of the frame already past.
        ++recorder.frame;
        ads.update(dt);
    }
}

// Shared by the tests that build a backend without an engine. Being static, it outlives the
// backends that are handed a reference to it.
fb::Log& quietLog() {
    static fb::Log log;
    log.setEcho(false);
    return log;
}

TEST(LocalAds, AWatchedVideoIsRewardedThenClosedOnALaterFrame) {
    fb::LocalAds ads({.loadSeconds = 1, .watchSeconds = 2}, quietLog());
    AdsRecorder rec(ads);
    ads.start("0123abcd");
    EXPECT_FALSE(ads.isRewardedVideoAvailable());
    run(ads, rec, 1);
    ASSERT_TRUE(ads.isRewardedVideoAvailable());
    ads.showRewardedVideo("rewardvideo201901");
    run(ads, rec, 2.5);
    // Loading takes 1 second, frames 1 to 4. The show call comes after frame 4, so the video opens
    // in frame 5, its 2 seconds fill frames 5 to 12, and the close follows one frame after the
    // reward.
    EXPECT_EQ(rec.events, (std::vector<std::string>{"4: available", "5: unavailable", "5: opened rewardvideo201901",
                                                    "12: rewarded rewardvideo201901", "13: closed rewardvideo201901"}));
    run(ads, rec, 1);
    EXPECT_TRUE(ads.isRewardedVideoAvailable()); // the next video has loaded
}

TEST(LocalAds, UnavailableOrFailingVideosReportAShowFailure) {
    struct Case {
        const char* name;
        fb::LocalAdsSettings settings;
        bool availableAfterLoad;
    };
    // Two ways to fail: no video is ever offered, or one is offered but does not play. Both must
    // end in the same failure event, so a caller needs to handle only that one.
    for (const Case& c : {Case{"unavailable", {.loadSeconds = 0.5, .videosAvailable = false}, false},
                          Case{"failing", {.loadSeconds = 0.5, .failToShow = true}, true}}) {
        SCOPED_TRACE(c.name);
        fb::LocalAds ads(c.settings, quietLog());
        AdsRecorder rec(ads);
        ads.start("0123abcd");
        run(ads, rec, 0.5);
        EXPECT_EQ(ads.isRewardedVideoAvailable(), c.availableAfterLoad);
        ads.showRewardedVideo("video");
        // The one event so far is the availability report from loading. The failure has to wait
        // for the next update, which is frame 3 after the two loading frames.
        EXPECT_EQ(rec.events.size(), 1u); // never inside the call
        run(ads, rec, 5);
        // Twenty more frames add just the failure: no opened, rewarded or closed event, and no
        // second failure.
        ASSERT_EQ(rec.events.size(), 2u);
        EXPECT_EQ(rec.events[1], "3: failed video");
    }
}

TEST(LocalAds, PauseHoldsTheVideoAndInterstitialsLoadAndClose) {
    fb::LocalAds ads({.loadSeconds = 1, .watchSeconds = 1}, quietLog());
    AdsRecorder rec(ads);
    ads.start("0123abcd");
    ads.loadInterstitial();
    run(ads, rec, 1);
    ASSERT_TRUE(ads.isInterstitialReady());
    ads.showInterstitial("video201901");
    ads.setPaused(true);
    // The recorder goes on counting while the ads are paused, so these 20 updates are frames 5 to
    // 24 although no watching time passes.
    run(ads, rec, 5);
    EXPECT_EQ(rec.events.back(), "4: interstitial ready");
    ads.setPaused(false);
    run(ads, rec, 1);
    // The 1 second of watching starts counting after the pause and fills frames 25 to 28. Had
    // paused time counted, the close would have come during the pause.
    EXPECT_EQ(rec.events.back(), "28: interstitial closed video201901");
    EXPECT_FALSE(ads.isInterstitialReady());
}

TEST(LocalAnalytics, EventsGoToTheFileAndStayInMemory) {
    TempDir dir;
    fb::LocalAnalytics analytics(dir.path / "analytics.jsonl", quietLog());
    analytics.start("appid", "channel");
    analytics.logEvent("ClickAdsRevive", {{"Times", 1}});
    analytics.logItemUse("revive", 20);
    analytics.failMission("city-3", "boss");
    // The start call is recorded too, which makes four records and puts the logged event at index
    // 1.
    ASSERT_EQ(analytics.recent().size(), 4u);
    // Comparing the dumped text also fixes the order of the keys, not just their values.
    EXPECT_EQ(analytics.recent()[1].dump(), R"({"type":"event","name":"ClickAdsRevive","params":{"Times":1}})");

    // Read while the analytics object is still alive, so each record must have reached the file
    // without waiting for the destructor.
    std::ifstream in(dir.path / "analytics.jsonl");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(fb::Json::parse(lines[3])["cause"], "boss");
}

TEST(LocalAnalytics, TheFileIsRotatedAtItsCapAndTheTwoStayUnderTwiceIt) {
    TempDir dir;
    constexpr uintmax_t kCap = 1000;
    fb::LocalAnalytics analytics(dir.path / "analytics.jsonl", quietLog(), kCap);
    // At roughly 50 bytes a record, 500 events come to many times the cap, so the file is rotated
    // again and again and the older file is replaced each time.
    for (int i = 0; i < 500; ++i) analytics.logEvent("Tick", {{"n", i}});
    uintmax_t now = std::filesystem::file_size(dir.path / "analytics.jsonl");
    uintmax_t older = std::filesystem::file_size(dir.path / "analytics.jsonl.1");
    EXPECT_LE(now, kCap);
    EXPECT_LE(older, kCap);
    // A rotated file must be more than half full, which catches a rotation that comes too early,
    // such as one on each write.
    EXPECT_GT(older, kCap / 2);
    // The newest events are in the new file, whole lines each.
    std::ifstream in(dir.path / "analytics.jsonl");
    std::string last;
    for (std::string line; std::getline(in, line);) last = line;
    EXPECT_EQ(fb::Json::parse(last)["params"]["n"], 499);
}

using cloudtest::CloudRecorder;

TEST(LocalCloudStore, TextsRoundTripThroughASynchronisation) {
    TempDir dir;
    {
        fb::LocalCloudStore cloud(dir.path, quietLog());
        CloudRecorder rec(cloud);
        cloud.start();
        cloud.setText("mergeGameSaveSGF2019!", R"({"zuvuZevorGameData201811":{}})");
        EXPECT_EQ(cloud.getText("mergeGameSaveSGF2019!"), R"({"zuvuZevorGameData201811":{}})");
        // Both the start and the synchronisation are queued: the recorder stays empty until
        // update, which then delivers them in the order of the calls.
        cloud.synchronise();
        EXPECT_TRUE(rec.events.empty());
        cloud.update(0.1);
        EXPECT_EQ(rec.events, (std::vector<std::string>{"started", "synchronised"}));
    }
    fb::LocalCloudStore other(dir.path, quietLog());
    // The first store is gone by now, so the text can come only from the directory. It is readable
    // straight after start, without an update.
    other.start();
    EXPECT_EQ(other.getText("mergeGameSaveSGF2019!"), R"({"zuvuZevorGameData201811":{}})");
    EXPECT_FALSE(other.getText("absent"));
}

TEST(LocalCloudStore, ChangesFromAnotherDeviceAreReportedAtTheNextSynchronisation) {
    TempDir dir;
    fb::LocalCloudStore phone(dir.path, quietLog());
    fb::LocalCloudStore tablet(dir.path, quietLog());
    CloudRecorder rec(phone);
    // Both devices start on an empty directory, so the phone can learn of the tablet's text only
    // when it synchronises.
    phone.start();
    tablet.start();
    tablet.setText("other", "from tablet");
    tablet.synchronise();
    phone.setText("main", "from phone");
    // This must merge and not overwrite: the tablet's text is already stored and the phone's own
    // change is added to it. Only the key changed elsewhere is reported, after the synchronisation
    // itself.
    phone.synchronise();
    phone.update(0.1);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"started", "synchronised", "changed other"}));
    EXPECT_EQ(phone.getText("other"), "from tablet");
    EXPECT_EQ(phone.getText("main"), "from phone");
}

TEST(LocalCloudStore, SynchronisingBeforeStartFails) {
    TempDir dir;
    fb::LocalCloudStore cloud(dir.path, quietLog());
    CloudRecorder rec(cloud);
    // The call neither throws nor starts the store. The failure arrives as an event at the next
    // update.
    cloud.synchronise();
    cloud.update(0.1);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"sync failed"}));
}

TEST(LocalGameServices, TheBestScoreAndProgressAreKeptAcrossRuns) {
    TempDir dir;
    fb::SaveFiles files(dir.path, quietLog());
    {
        fb::LocalGameServices services(files, quietLog(), {"HeroLevel"}, {"victoryInCity"});
        services.reportScore("HeroLevel", 5); // signed out: lost
        services.signIn();
        services.reportScore("HeroLevel", 12);
        // The lower reports, 7 after 12 and 40 after 100, must not replace the better values.
        services.reportScore("HeroLevel", 7);
        services.reportAchievementProgress("victoryInCity", 100);
        services.reportAchievementProgress("victoryInCity", 40);
        EXPECT_EQ(services.bestScore("HeroLevel"), 12);
        // One update as long as the commit interval makes the write due, so the file must exist
        // before the object is destroyed.
        services.update(fb::LocalGameServices::kCommitInterval);
        EXPECT_TRUE(files.fileExists(fb::LocalGameServices::kFile));
    }
    // Built with no ids and never signed in: stored values can be read without either.
    fb::LocalGameServices again(files, quietLog(), {}, {});
    EXPECT_EQ(again.bestScore("HeroLevel"), 12);
    EXPECT_EQ(again.achievementProgress("victoryInCity"), 100);
    EXPECT_FALSE(again.bestScore("maxMoney"));
}

// The local files are the player's to edit: whatever they hold, scores are finite and in range,
// progress is a percent and only the game's own achievements are listed.
TEST(LocalGameServices, WhateverItsFileHoldsScoresAndProgressStayInRange) {
    struct Case {
        const char* name;
        std::string file;
        std::optional<int64_t> score;
        std::map<std::string, double> progress;
    };
    // Numbers are clamped and values of the wrong type dropped. 1e308 does not fit an int64_t and
    // 18446744073709551615 would turn into -1 if simply cast, so the limit must be applied before
    // the conversion. Progress of 1e300 becomes 100, -3 becomes 0, and "elsewhere" is left out
    // because it is not among the ids given below.
    const Case cases[] = {
        {"a huge score", R"({"scores":{"HeroLevel":1e308},"achievements":{}})", fb::kMaxScore, {}},
        {"the largest unsigned number", R"({"scores":{"HeroLevel":18446744073709551615}})", fb::kMaxScore, {}},
        {"a negative score", R"({"scores":{"HeroLevel":-5}})", 0, {}},
        {"a score that is text", R"({"scores":{"HeroLevel":"12"}})", std::nullopt, {}},
        {"scores that are no object", R"({"scores":[1,2]})", std::nullopt, {}},
        {"huge, negative and unknown progress",
         R"({"achievements":{"victoryInCity":1e300,"weaponLevel5":-3,"elsewhere":50}})",
         std::nullopt,
         {{"victoryInCity", 100}, {"weaponLevel5", 0}}},
        {"not a file of the game", "\x01\x02 not json", std::nullopt, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        fs::create_directories(dir.path);
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the services read it.
        std::ofstream(dir.path / fb::LocalGameServices::kFile) << c.file;
        fb::SaveFiles files(dir.path, quietLog());
        fb::LocalGameServices services(files, quietLog(), {"HeroLevel"}, {"victoryInCity", "weaponLevel5"});
        EXPECT_EQ(services.bestScore("HeroLevel"), c.score);
        std::map<std::string, double> progress;
        fb::GameServiceEvents events;
        events.achievementsLoaded = [&](bool, const std::map<std::string, double>& p) { progress = p; };
        services.setEvents(events);
        services.loadAchievements();
        // A step of no time is enough to deliver the queued achievements event.
        services.update(0);
        EXPECT_EQ(progress, c.progress);
        // Scores reported while signed out are lost, so the sign-in has to come first. The limit
        // then applies to reported scores as it does to those from the file.
        services.signIn();
        services.reportScore("HeroLevel", std::numeric_limits<int64_t>::max());
        EXPECT_EQ(services.bestScore("HeroLevel"), fb::kMaxScore);
    }
}

TEST(LocalCloudStore, WhateverItsFileHoldsOnlyTextsAreTaken) {
    struct Case {
        const char* name;
        std::string file;
        bool starts;
        std::optional<std::string> text;
    };
    // Valid JSON of the wrong shape still starts the store, just without the unusable values. Only
    // text that does not parse makes the start fail.
    const Case cases[] = {
        {"a text", R"({"values":{"k":"v"}})", true, "v"},
        {"a number where a text goes", R"({"values":{"k":7}})", true, std::nullopt},
        {"values that are no object", R"({"values":"k"})", true, std::nullopt},
        {"not a file of the game", "{\"values\":", false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        fs::create_directories(dir.path);
        std::ofstream(dir.path / fb::LocalCloudStore::kFile) << c.file;
        fb::LocalCloudStore cloud(dir.path, quietLog());
        cloudtest::CloudRecorder rec(cloud);
        cloud.start();
        cloud.update(0);
        EXPECT_EQ(rec.events, std::vector<std::string>{c.starts ? "started" : "start failed"});
        EXPECT_EQ(cloud.getText("k"), c.text);
    }
}

TEST(LocalGameServices, AnUnavailableServiceNeitherSignsInNorKeepsScores) {
    TempDir dir;
    fb::SaveFiles files(dir.path, quietLog());
    fb::LocalGameServices services(files, quietLog(), {}, {});
    services.setAvailable(false);
    services.signIn();
    services.reportScore("HeroLevel", 3);
    EXPECT_FALSE(services.isSignedIn());
    EXPECT_FALSE(services.bestScore("HeroLevel"));
}

TEST(Services, EngineFramesDeliverTheEventsOfAReplacedSdk) {
    TempDir dir;
    fb::EngineConfig config;
    config.logToStderr = false;
    config.saveDir = dir.path;
    fb::Engine engine(config);
    fb::Services& services = engine.services();
    EXPECT_EQ(services.settings().adsAppKey.size(), 8u);
    // Replacing the ads comes before setEvents, since the handlers are given to the ads object and
    // not to the services.
    services.setAds(std::make_unique<fb::LocalAds>(fb::LocalAdsSettings{.loadSeconds = 0.1}, engine.log()));
    bool available = false;
    fb::AdsEvents events;
    events.rewardedAvailabilityChanged = [&](bool a) { available = a; };
    services.ads().setEvents(events);
    services.ads().start(services.settings().adsAppKey);
    // The step equals the loading time, so a single engine frame must both finish the load and
    // deliver the event.
    engine.step(0.1);
    EXPECT_TRUE(available);
    EXPECT_FALSE(engine.log().contains(services.settings().adsAppKey));
}

TEST(Services, AnSdkNeverSetIsReportedByNameWhileFramesStillRun) {
    fb::EngineConfig config;
    config.logToStderr = false;
    fb::Engine engine(config);
    // A frame with no services set must pass without an error. Only asking for the missing one
    // throws.
    engine.step(0.1);
    try {
        engine.services().cloud();
        FAIL() << "no cloud store was set";
    } catch (const fb::Error& e) {
        EXPECT_NE(std::string(e.what()).find("no cloud store"), std::string::npos) << e.what();
    }
}

// An engine on a data directory holding `servicesJson` as its services.json.
struct ChoiceWorld {
    explicit ChoiceWorld(const std::string& servicesJson) {
        fs::create_directories(dir.path);
        std::ofstream(dir.path / "services.json") << servicesJson;
        fb::EngineConfig config;
        config.logToStderr = false;
        config.dataDir = dir.path;
        config.saveDir = dir.path / "save";
        engine = std::make_unique<fb::Engine>(config);
    }
    // Declared before the engine, so it is destroyed after it and the directory still exists while
    // the engine shuts down.
    TempDir dir;
    std::unique_ptr<fb::Engine> engine;
};

TEST(ServiceChoice, SettingsComeFromTheDataDirectoryAndBadOnesAreReported) {
    // "watchSecs" is not a known setting. It is logged with its full path, while the other
    // settings in the file still take effect.
    ChoiceWorld world(R"({"adsAppKey": "89abcdef", "leaderboardIds": ["HeroLevel"], "localAds": {"watchSecs": 1}})");
    fb::Engine& engine = *world.engine;
    fb::chooseServices(engine);
    EXPECT_EQ(engine.services().settings().adsAppKey, "89abcdef");
    EXPECT_EQ(engine.services().gameServices().leaderboardIds(), std::vector<std::string>{"HeroLevel"});
    EXPECT_NE(dynamic_cast<fb::LocalAds*>(&engine.services().ads()), nullptr);
    EXPECT_NE(dynamic_cast<fb::LocalAnalytics*>(&engine.services().analytics()), nullptr);
    EXPECT_TRUE(engine.log().contains("localAds.watchSecs"));
}

TEST(ServiceChoice, TheNamedBackendSetsTheStoresAndAnUnknownOneFallsBackToTheLocalOnes) {
    struct Case {
        const char* backend;
        bool remote;       // the program's "remote" backend set the stores
        const char* error; // "" for none
    };
    for (const Case& c :
         {Case{"local", false, ""}, Case{"remote", true, ""},
          Case{"redis", false, R"(Unknown services backend "redis" (this build has "local", "remote"))"}}) {
        SCOPED_TRACE(c.backend);
        ChoiceWorld world(std::string(R"({"backend": ")") + c.backend + R"(", "leaderboardIds": ["HeroLevel"]})");
        fb::Engine& engine = *world.engine;
        // The remote stores are local ones on another directory, told apart by their leaderboards.
        fb::CloudBackend remote = [&](fb::Engine& e, const fb::ServiceChoice& choice) {
            EXPECT_EQ(choice.backend, "remote");
            e.services().setCloud(std::make_unique<fb::LocalCloudStore>(world.dir.path / "remote", e.log()));
            e.services().setGameServices(std::make_unique<fb::LocalGameServices>(
                e.saves(), e.log(), std::vector<std::string>{"Remote"}, std::vector<std::string>{}));
        };
        // The local backend is built in and only the others are passed, yet the error for "redis"
        // must list both names.
        fb::chooseServices(engine, {{"remote", remote}});
        EXPECT_EQ(engine.services().gameServices().leaderboardIds(),
                  std::vector<std::string>{c.remote ? "Remote" : "HeroLevel"});
        // Holds in all three cases, as the remote backend here also sets a local store. The
        // leaderboard check above is what tells them apart.
        EXPECT_NE(dynamic_cast<fb::LocalCloudStore*>(&engine.services().cloud()), nullptr);
        if (*c.error) {
            EXPECT_TRUE(engine.log().contains(c.error));
        } else {
            EXPECT_FALSE(engine.log().contains("Unknown services backend"));
        }
    }
}

} // namespace

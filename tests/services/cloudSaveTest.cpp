/*
 * Checks that a game travels through the cloud between two save directories without either game
 * being lost. A test usually starts a "phone" that uploads, then a "tablet" on the same backend
 * that downloads, and compares gold, level and file texts. Uploads finish over several frames, so
 * the tests wait on the summary's state instead of counting frames. Replacing a game destroys the
 * old controller and starts a new one, which is why the game is looked up again after each
 * replacement.
 */
#include "tests/services/CloudGame.h"

#include "app/AutoPlayer.h"
#include "core/GameProgress.h"
#include "core/GameReplacement.h"
#include "core/GameVersions.h"
#include "ui/CloudChoiceWindow.h"
#include "ui/CloudWindows.h"

#include "platform/Button.h"
#include "platform/CloudStore.h"
#include "platform/Services.h"

#include <gtest/gtest.h>

#include <memory>

namespace forgebound::test {
namespace {

constexpr const char* kMainFile = "zuvuZevorGameDataFile201811.sgf";
constexpr const char* kOtherFile = "SaveData.sgf";

// Runs each test on the local stores and on a Redis server of its own.
class CloudSave : public testing::TestWithParam<const char*> {
protected:
    // A skip or a failed ASSERT here keeps the test body from running, but TearDown still runs. It
    // therefore has to cope with a server that was not created or not started.
    void SetUp() override {
        backend_.name = GetParam();
        backend_.cloudDir = freshTestDir("services-cloud");
        if (backend_.name == "redis") {
            redis_ = std::make_unique<RedisServer>(backend_.cloudDir / "redis");
            if (!redis_->available()) GTEST_SKIP() << RedisServer::skipReason();
            ASSERT_TRUE(redis_->running());
            // A plain pointer into redis_, copied into the backend of each game. The games are
            // locals of the test body, so they are gone before TearDown destroys the server.
            backend_.redis = redis_.get();
        }
    }
    void TearDown() override {
        // The server's directory lies inside cloudDir, so the server has to stop before the
        // directory is removed.
        redis_.reset();
        std::filesystem::remove_all(backend_.cloudDir);
    }

    CloudBackend backend(const std::string& account = "alice") const {
        CloudBackend b = backend_;
        b.account = account;
        return b;
    }

    // A game whose cloud store has started.
    std::unique_ptr<CloudGame> startedGame(const std::string& name, double gold, int32_t level,
                                           const std::string& account = "alice") {
        auto g = std::make_unique<CloudGame>(backend(account), name, gold, level);
        // EXPECT and not ASSERT, because an ASSERT can only be used in a function that returns
        // void. After a timeout the caller still gets the game, with the failure recorded.
        EXPECT_TRUE(g->runUntil([&] { return g->cloud().isInitialized; }));
        return g;
    }

    static void upload(CloudGame& g) {
        g.cloud().saveFilesToCloud();
        // Waits only for the end of "pending", so "failed" or "asking" end it as well. Tests that
        // depend on success check for "ok" themselves. The first check comes before any frame, so
        // saveFilesToCloud must have left the previous result behind by the time it returns.
        EXPECT_TRUE(g.runUntil([&] { return g.summary()["cloud"]["lastUpload"] != "pending"; }));
    }

    CloudBackend backend_;
    std::unique_ptr<RedisServer> redis_;
};

TEST_P(CloudSave, UploadThenDownloadOnAnotherSaveDirectoryRestoresTheSameGameAndKeepsTheOldOneRestorable) {
    // Gold and level differ between the two games (1234 at level 7 against 5 at level 1), so
    // either value tells which game is running.
    auto phone = startedGame("phone", 1234, 7);
    upload(*phone);
    EXPECT_EQ(phone->summary()["cloud"]["lastUpload"], "ok");

    auto tablet = startedGame("tablet", 5, 1);
    ASSERT_TRUE(tablet->cloud().isCloudFileExist());
    tablet->cloud().loadFilesFromCloud();
    tablet->cloud().chooseCloudGame();
    // Outside a frame the replacement is done at once: nothing saves over the copy.
    EXPECT_EQ(tablet->engine().singleton<mergeGameController>(), nullptr);
    ASSERT_TRUE(tablet->runUntil([&] {
        // Between the two games there is no controller at all, so the null check has to come
        // before hasSaveData.
        auto* g = tablet->engine().singleton<mergeGameController>();
        return g && g->hasSaveData();
    })) <<
        [&] {
            // The message is built only when the assertion fails, and then holds the whole engine
            // log.
            std::string all;
            for (auto& l : tablet->engine().log().lines()) all += l + "\n";
            return all;
        }();
    EXPECT_EQ(tablet->hero().moneyNum, 1234);
    EXPECT_EQ(tablet->game().saveRecord().gameData.gameLevel, 7);
    EXPECT_EQ(tablet->engine().findComponent<mergeGameController>(true), &tablet->game());

    // The replaced game comes back on request.
    ASSERT_TRUE(tablet->cloud().hasLocalBackup());
    fb::Json versions = tablet->summary()["versions"];
    ASSERT_EQ(versions.size(), 1u);
    // A version is named by its sequence number and not by its place in the list, which shifts as
    // newer versions are put in front.
    ASSERT_TRUE(GameReplacement::restoreVersion(tablet->engine(), versions[0]["sequence"].get<int64_t>()));
    ASSERT_TRUE(tablet->runUntil([&] {
        auto* g = tablet->engine().singleton<mergeGameController>();
        return g && g->hasSaveData();
    }));
    EXPECT_EQ(tablet->hero().moneyNum, 5);
}

TEST_P(CloudSave, ACloudMainTextWithoutTheSaveEntryIsNeverRestored) {
    auto phone = startedGame("phone", 1234, 7);
    fb::CloudStore& cloud = phone->engine().services().cloud();
    // Both keys hold valid JSON and the second text is an ordinary one. What makes the copy
    // incomplete is the missing save entry in the main text. The texts go straight to the store,
    // because the controller would upload a real save.
    cloud.setText(mergeCloudServicesController::kMainSaveKey, R"({"someOtherGame":{}})");
    cloud.setText(mergeCloudServicesController::kOtherSaveKey, R"({"LeaveGameFlag":true})");
    cloud.synchronise();
    ASSERT_TRUE(phone->runUntil([&] { return phone->engine().log().contains("StoreDidSynchronise successs"); }));

    auto tablet = startedGame("tablet", 5, 1);
    const std::string mainBefore = tablet->fileText(kMainFile);
    const std::string otherBefore = tablet->fileText(kOtherFile);
    // A replacement would create a new controller, so the same pointer after the run shows that
    // the game was left alone.
    mergeGameController* before = &tablet->game();
    EXPECT_FALSE(tablet->cloud().isCloudFileExist());
    tablet->cloud().loadFilesFromCloud();
    tablet->run(3);
    EXPECT_EQ(&tablet->game(), before);
    EXPECT_EQ(tablet->fileText(kMainFile), mainBefore);
    EXPECT_EQ(tablet->fileText(kOtherFile), otherBefore);
    EXPECT_EQ(tablet->hero().moneyNum, 5);
    EXPECT_FALSE(tablet->cloud().hasLocalBackup());
    // "incomplete" sets this outcome apart from a download that was made or declined.
    EXPECT_EQ(tablet->summary()["cloud"]["lastDownload"], "incomplete");
}

TEST_P(CloudSave, UploadingTwiceWritesTheSameTextsAndSynchronisesTwice) {
    auto phone = startedGame("phone", 1234, 7);
    upload(*phone);
    upload(*phone);
    // The wait inside upload would also end on a question to the player. "ok" shows that sending
    // an equal copy again asks nothing.
    EXPECT_EQ(phone->summary()["cloud"]["lastUpload"], "ok");
    int synchronised = 0;
    // Counts over the whole log since the game started, so starting the store must not write this
    // line itself. The spelling has to match the log's.
    for (const std::string& line : phone->engine().log().lines())
        if (line.find("StoreDidSynchronise successs") != std::string::npos) ++synchronised;
    EXPECT_EQ(synchronised, 2);
    ASSERT_TRUE(phone->cloud().isCloudFileExist());
    EXPECT_EQ(phone->cloud().mainSaveStr, phone->fileText(kMainFile));
}

// The generator names the tests after their backend, such as ".../local", where the default would
// be an index. Test names must be unique and may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Backends, CloudSave, testing::Values("local", "redis"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// The Redis server's own failures.
class RedisCloudSave : public CloudSave {};

TEST_P(RedisCloudSave, TheServerDyingMidUploadLeavesTheLocalFilesAndReportsFailure) {
    auto phone = startedGame("phone", 1234, 7);
    // Writes wait on the paused server, so the upload is under way when it dies.
    ASSERT_TRUE(redis_->command({"CLIENT", "PAUSE", "5000", "WRITE"}));
    phone->cloud().saveFilesToCloud();
    // Read after saveFilesToCloud has been called, so these are the texts the failed upload must
    // leave untouched.
    const std::string mainAfterSave = phone->fileText(kMainFile);
    const std::string otherAfterSave = phone->fileText(kOtherFile);
    phone->run(0.2);
    EXPECT_EQ(phone->summary()["cloud"]["lastUpload"], "pending");
    // SIGKILL cannot be caught, so the server has no chance to finish the waiting writes or to
    // close down in order.
    redis_->stop(SIGKILL);
    ASSERT_TRUE(phone->runUntil([&] { return phone->summary()["cloud"]["lastUpload"] == "failed"; }));
    EXPECT_EQ(phone->fileText(kMainFile), mainAfterSave);
    EXPECT_EQ(phone->fileText(kOtherFile), otherAfterSave);
    // The game plays on and keeps saving.
    const int saves = phone->game().savesWritten();
    // One more than the autosave interval, so that at least one autosave falls into the run.
    phone->run(phone->game().autoSaveInterval() + 1);
    EXPECT_GT(phone->game().savesWritten(), saves);
}

TEST_P(RedisCloudSave, TwoAccountsNeverSeeEachOthersSaves) {
    auto alice = startedGame("alice", 1234, 7, "alice");
    upload(*alice);
    auto bob = startedGame("bob", 5, 1, "bob");
    EXPECT_FALSE(bob->cloud().isCloudFileExist());
    bob->cloud().loadFilesFromCloud();
    bob->run(3);
    EXPECT_EQ(bob->hero().moneyNum, 5);
    // The counter-check: a second game on alice's account does find the save, so bob's empty cloud
    // comes from the account and not from a lost upload.
    auto alicesTablet = startedGame("tablet", 5, 1, "alice");
    EXPECT_TRUE(alicesTablet->cloud().isCloudFileExist());
}

// These tests use redis_ directly, and SetUp creates it only for "redis". Adding "local" here
// would leave them with a null pointer.
INSTANTIATE_TEST_SUITE_P(Backend, RedisCloudSave, testing::Values("redis"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace
} // namespace forgebound::test

namespace forgebound::test {
namespace {

bool interactable(CloudGame& g, const std::string& path) {
    return g.at(path).getComponent<fb::Button>()->interactable();
}

TEST_P(CloudSave, TheOptionMenuOffersLoadingOnlyWhileTheCloudHoldsACompleteCopy) {
    auto phone = startedGame("phone", 1234, 7);
    phone->ui().openOptionMenu();
    // With nothing uploaded the load button is there but cannot be pressed, while the restore
    // button is hidden until a replaced game exists.
    EXPECT_FALSE(interactable(*phone, "Canvas/optionMenu/cloudLoadBtn"));
    EXPECT_FALSE(phone->shown("Canvas/optionMenu/cloudRestoreBtn"));
    CloudWindows& windows = phone->ui().window<CloudWindows>();
    windows.uploadToCloudOptionClick();
    EXPECT_TRUE(phone->shown("Canvas/cloudNoticeWindow/okSaveButton"));
    EXPECT_FALSE(phone->shown("Canvas/cloudNoticeWindow/okLoadButton"));
    windows.confirmUpload();
    ASSERT_TRUE(phone->runUntil([&] { return phone->shown("Canvas/saveCloundFinishedWindow"); }));
    EXPECT_FALSE(phone->shown("Canvas/cloudNoticeWindow"));
    // The menu has not been reopened since the upload, so the open menu must update its button by
    // itself.
    EXPECT_TRUE(interactable(*phone, "Canvas/optionMenu/cloudLoadBtn"));

    auto tablet = startedGame("tablet", 5, 1);
    tablet->ui().openOptionMenu();
    EXPECT_TRUE(interactable(*tablet, "Canvas/optionMenu/cloudLoadBtn"));
    tablet->ui().window<CloudWindows>().downloadFromCloudOptionClick();
    EXPECT_TRUE(tablet->shown("Canvas/cloudNoticeWindow/loadContent"));
    EXPECT_FALSE(tablet->shown("Canvas/cloudNoticeWindow/saveContent"));
    tablet->ui().window<CloudWindows>().confirmDownload();
    // Confirming the download replaces nothing yet. It opens the choice in the same call, without
    // a frame in between.
    ASSERT_TRUE(tablet->shown("Canvas/cloudChoiceWindow"));
    tablet->ui().window<CloudChoiceWindow>().chooseCloud();
    ASSERT_TRUE(tablet->runUntil([&] {
        auto* g = tablet->engine().singleton<mergeGameController>();
        return g && g->hasSaveData();
    }));
    tablet->ui().openOptionMenu();
    EXPECT_TRUE(tablet->shown("Canvas/optionMenu/cloudRestoreBtn"));
}

TEST_P(RedisCloudSave, AServerThatIsDownShowsTheFailureWindowAndTheGamePlaysOn) {
    redis_->stop(SIGKILL);
    // Built directly and not through startedGame, which expects the cloud store to initialise.
    // With the server down it cannot.
    CloudGame phone(backend(), "phone", 1234, 7);
    phone.run(1);
    EXPECT_FALSE(phone.cloud().isInitialized);
    phone.ui().openOptionMenu();
    CloudWindows& windows = phone.ui().window<CloudWindows>();
    windows.uploadToCloudOptionClick();
    windows.confirmUpload();
    // The store did not start, yet the upload must still end in a visible failure and not stay
    // pending.
    ASSERT_TRUE(phone.runUntil([&] { return phone.shown("Canvas/cloundFailedWindow"); }));
    EXPECT_EQ(phone.summary()["cloud"]["lastUpload"], "failed");
    windows.hideNotices();
    EXPECT_FALSE(phone.shown("Canvas/cloundFailedWindow"));
    EXPECT_EQ(phone.hero().moneyNum, 1234);
}

} // namespace
} // namespace forgebound::test

namespace forgebound::test {
namespace {

constexpr const char* kChoice = "Canvas/cloudChoiceWindow";

// Call this only once the old game is gone. While the old controller still exists and has its save
// data, the condition holds at once and nothing is waited for.
bool restarted(CloudGame& g) {
    return g.runUntil([&] {
        auto* c = g.engine().singleton<mergeGameController>();
        return c && c->hasSaveData();
    });
}

// The option menu's load button, its confirmation and the choice window's `column` button, each
// a tap on the screen.
void downloadByTaps(CloudGame& g, const std::string& column) {
    g.ui().openOptionMenu();
    g.tap("Canvas/optionMenu/cloudLoadBtn");
    g.tap("Canvas/cloudNoticeWindow/okLoadButton");
    // A failed ASSERT leaves only this function. The calling test goes on, with the failure
    // recorded.
    ASSERT_TRUE(g.shown(kChoice));
    g.tap(std::string(kChoice) + "/" + column + "/chooseButton");
}

TEST_P(CloudSave, ADownloadTappedDuringAFightReplacesTheGameBetweenFramesEveryTime) {
    auto phone = startedGame("phone", 1234, 7);
    upload(*phone);
    // Taken once, right after the upload, as the exact texts that the tablet's files must hold
    // later.
    const std::string cloudMain = phone->fileText(kMainFile), cloudOther = phone->fileText(kOtherFile);

    auto tablet = startedGame("tablet", 5, 1);
    // The tap lands at a different moment of the hero's and the monster's swings each time.
    for (int attempt = 0; attempt < 12; ++attempt) {
        SCOPED_TRACE("attempt " + std::to_string(attempt));
        // Each replacement brings a new scene with a new hero and monster, so the fight has to be
        // started again for every attempt.
        tablet->startFighting();
        // The tap comes after 30 frames on the first attempt, 37 on the second and 107 on the
        // twelfth.
        tablet->step(30 + attempt * 7);
        downloadByTaps(*tablet, "cloudColumn");
        // The frame of the tap has ended: the old game is gone and both files hold the cloud copy.
        EXPECT_EQ(tablet->engine().singleton<mergeGameController>(), nullptr);
        // Equal raw texts also show that the old game did not save over the copy on its way out.
        EXPECT_EQ(tablet->fileText(kMainFile), cloudMain);
        EXPECT_EQ(tablet->fileText(kOtherFile), cloudOther);
        ASSERT_TRUE(restarted(*tablet));
        EXPECT_EQ(tablet->hero().moneyNum, 1234);
        EXPECT_EQ(tablet->engine().findComponent<mergeGameController>(true), &tablet->game());
    }
    // Twelve replacements have to fill the list to its limit, one version each. If kVersionsKept
    // were raised above twelve, the loop would need more attempts.
    EXPECT_EQ(tablet->summary()["versions"].size(), static_cast<size_t>(GameVersions::kVersionsKept));
}

TEST_P(CloudSave, ALessAdvancedCloudCopyIsTakenOnlyByTheChoiceAndTheReplacedGameCanBeRestored) {
    auto phone = startedGame("phone", 40, 3);
    upload(*phone);
    auto tablet = startedGame("tablet", 90000, 19);
    const std::string mainBefore = tablet->fileText(kMainFile);

    // Both games side by side; keeping this one changes nothing.
    tablet->cloud().loadFilesFromCloud();
    ASSERT_TRUE(tablet->shown(kChoice));
    const CloudChoice choice = *tablet->cloud().pendingChoice();
    // The tablet is ahead in both respects, level 19 against 3 and 90000 gold against 40, so
    // exactly one of the two flags may be set.
    EXPECT_TRUE(choice.localIsMoreAdvanced);
    EXPECT_FALSE(choice.cloudIsMoreAdvanced);
    EXPECT_EQ(choice.local.level, 19);
    EXPECT_EQ(choice.cloud.level, 3);
    EXPECT_EQ(choice.cloud.gold, 40);
    // The same device name is expected from both backends, so it must not depend on the store.
    EXPECT_EQ(choice.cloud.device, "local-device");
    EXPECT_FALSE(choice.cloud.savedAt.empty());
    EXPECT_TRUE(tablet->shown(std::string(kChoice) + "/localColumn/moreAdvanced"));
    EXPECT_FALSE(tablet->shown(std::string(kChoice) + "/cloudColumn/moreAdvanced"));
    tablet->run(3); // an open choice takes nothing by itself
    EXPECT_EQ(tablet->hero().moneyNum, 90000);
    tablet->tap(std::string(kChoice) + "/localColumn/chooseButton");
    tablet->run(1);
    EXPECT_FALSE(tablet->shown(kChoice));
    EXPECT_EQ(tablet->hero().moneyNum, 90000);
    EXPECT_EQ(tablet->summary()["cloud"]["lastDownload"], "keptLocal");
    EXPECT_EQ(tablet->summary()["cloud"]["lastChoice"], "local");
    // Versions are made only when a game is replaced. Declining the cloud copy must not add one.
    EXPECT_TRUE(tablet->summary()["versions"].empty());

    // Taking it keeps the level-19 game as a version, which the option menu puts back.
    downloadByTaps(*tablet, "cloudColumn");
    ASSERT_TRUE(restarted(*tablet));
    EXPECT_EQ(tablet->game().saveRecord().gameData.gameLevel, 3);
    EXPECT_EQ(tablet->summary()["cloud"]["lastChoice"], "cloud");
    fb::Json versions = tablet->summary()["versions"];
    ASSERT_EQ(versions.size(), 1u);
    EXPECT_EQ(versions[0]["description"], "download");
    EXPECT_EQ(versions[0]["progress"]["level"], 19);
    tablet->ui().openOptionMenu();
    ASSERT_TRUE(tablet->shown("Canvas/optionMenu/cloudRestoreBtn"));
    tablet->tap("Canvas/optionMenu/cloudRestoreBtn");
    ASSERT_TRUE(tablet->shown("Canvas/gameVersionsWindow/row0"));
    // One version means one row. The rows beyond the list must stay hidden.
    EXPECT_FALSE(tablet->shown("Canvas/gameVersionsWindow/row1"));
    tablet->tap("Canvas/gameVersionsWindow/row0/restoreButton");
    ASSERT_TRUE(restarted(*tablet));
    EXPECT_EQ(tablet->hero().moneyNum, 90000);
    EXPECT_EQ(tablet->game().saveRecord().gameData.gameLevel, 19);
    // The level-3 game it replaced is kept too, newest first.
    versions = tablet->summary()["versions"];
    // Restoring does not use up the version it restores. The level-19 entry stays, and the
    // replaced level-3 game is added in front of it.
    ASSERT_EQ(versions.size(), 2u);
    EXPECT_EQ(versions[0]["description"], "restore");
    EXPECT_EQ(versions[0]["progress"]["level"], 3);
}

TEST_P(CloudSave, AnUploadOverAMoreAdvancedCloudCopyAsksAndKeepsTheCloudCopyWhenTold) {
    auto phone = startedGame("phone", 90000, 19);
    upload(*phone);
    const std::string advanced = phone->fileText(kMainFile);
    auto tablet = startedGame("tablet", 40, 3);
    // Called directly and not through upload, because the question must be open as soon as the
    // call returns, before any frame is stepped.
    tablet->cloud().saveFilesToCloud();
    ASSERT_TRUE(tablet->shown(kChoice));
    EXPECT_EQ(tablet->summary()["cloud"]["lastUpload"], "asking");
    EXPECT_TRUE(tablet->cloud().pendingChoice()->cloudIsMoreAdvanced);
    tablet->tap(std::string(kChoice) + "/cloudColumn/chooseButton");
    EXPECT_EQ(tablet->summary()["cloud"]["lastUpload"], "keptCloud");
    ASSERT_TRUE(tablet->cloud().isCloudFileExist());
    // The store still holds the phone's text byte for byte, so the tablet sent nothing before it
    // was answered.
    EXPECT_EQ(tablet->cloud().mainSaveStr, advanced);

    // Asked again, the player sends this game over it.
    tablet->cloud().saveFilesToCloud();
    tablet->tap(std::string(kChoice) + "/localColumn/chooseButton");
    ASSERT_TRUE(tablet->runUntil([&] { return tablet->summary()["cloud"]["lastUpload"] == "ok"; }));
    ASSERT_TRUE(tablet->cloud().isCloudFileExist());
    // The level is read out of the cloud texts themselves. Level 3 is the tablet's, so its game
    // has replaced the level-19 copy.
    EXPECT_EQ(GameProgress::of({tablet->cloud().mainSaveStr, tablet->cloud().otherSaveStr})->level, 3);
}

} // namespace
} // namespace forgebound::test

namespace forgebound::test {
namespace {

TEST_P(CloudSave, TheAutomaticPlayerAnswersTheChoiceByKeepingTheMoreAdvancedGame) {
    // The order of the cases matters, because both use the same cloud. The phone of the second
    // case uploads level 19 over the level 3 left by the first, which raises no question. The
    // other way round, its upload would stop at "asking".
    const struct {
        const char* what;
        int32_t cloudLevel, localLevel;
        const char* lastDownload;
        int32_t levelAfter;
    } cases[] = {
        {"an older cloud copy is left", 3, 19, "keptLocal", 19},
        {"a newer cloud copy is taken", 19, 3, "restored", 19},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Gold is 100 in both games, so the level alone decides which is more advanced. The
        // outcome in the name gives each case its own save directories.
        auto phone = startedGame(std::string("phone-") + c.lastDownload, 100, c.cloudLevel);
        upload(*phone);
        auto tablet = startedGame(std::string("tablet-") + c.lastDownload, 100, c.localLevel);
        tablet->cloud().loadFilesFromCloud();
        ASSERT_TRUE(tablet->shown(kChoice));
        AutoPlayer player;
        const std::string before = tablet->summary()["cloud"]["lastDownload"];
        // The player acts once before each frame. The limit of 600 frames turns a choice that is
        // not answered into a failure instead of an endless loop.
        for (int frame = 0; frame < 600 && tablet->shown(kChoice); ++frame) {
            player(tablet->engine());
            tablet->step();
        }
        EXPECT_FALSE(tablet->shown(kChoice));
        EXPECT_GT(player.taps(), 0);
        if (std::string(c.lastDownload) == "keptLocal") {
            EXPECT_EQ(tablet->summary()["cloud"]["lastDownload"], "keptLocal");
        } else {
            // Taking the cloud copy removes the running game, so the level can be read only after
            // the new one has loaded. Keeping the local game needs no such wait.
            ASSERT_TRUE(restarted(*tablet));
            EXPECT_EQ(tablet->summary()["cloud"]["lastChoice"], "cloud");
        }
        EXPECT_EQ(tablet->game().saveRecord().gameData.gameLevel, c.levelAfter);
        EXPECT_EQ(before, "asking");
    }
}

} // namespace
} // namespace forgebound::test

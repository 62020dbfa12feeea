#include "tests/services/CloudGame.h"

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
    void SetUp() override {
        backend_.name = GetParam();
        backend_.cloudDir = freshTestDir("services-cloud");
        if (backend_.name == "redis") {
            redis_ = std::make_unique<RedisServer>(backend_.cloudDir / "redis");
            if (!redis_->available()) GTEST_SKIP() << RedisServer::skipReason();
            ASSERT_TRUE(redis_->running());
            backend_.redis = redis_.get();
        }
    }
    void TearDown() override {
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
        EXPECT_TRUE(g->runUntil([&] { return g->cloud().isInitialized; }));
        return g;
    }

    static void upload(CloudGame& g) {
        g.cloud().saveFilesToCloud();
        EXPECT_TRUE(g.runUntil([&] { return g.summary()["cloud"]["lastUpload"] != "pending"; }));
    }

    CloudBackend backend_;
    std::unique_ptr<RedisServer> redis_;
};

TEST_P(CloudSave, UploadThenDownloadOnAnotherSaveDirectoryRestoresTheSameGameAndKeepsTheOldOneRestorable) {
    auto phone = startedGame("phone", 1234, 7);
    upload(*phone);
    EXPECT_EQ(phone->summary()["cloud"]["lastUpload"], "ok");

    auto tablet = startedGame("tablet", 5, 1);
    ASSERT_TRUE(tablet->cloud().isCloudFileExist());
    tablet->cloud().loadFilesFromCloud();
    EXPECT_EQ(tablet->engine().singleton<mergeGameController>(), nullptr); // nothing saves over the copy
    ASSERT_TRUE(tablet->runUntil([&] {
        auto* g = tablet->engine().singleton<mergeGameController>();
        return g && g->hasSaveData();
    })) <<
        [&] {
            std::string all;
            for (auto& l : tablet->engine().log().lines()) all += l + "\n";
            return all;
        }();
    EXPECT_EQ(tablet->hero().moneyNum, 1234);
    EXPECT_EQ(tablet->game().gameStutasData->gameData.gameLevel, 7);
    EXPECT_EQ(tablet->engine().findComponent<mergeGameController>(true), &tablet->game());

    // The replaced game comes back on request.
    ASSERT_TRUE(tablet->cloud().hasLocalBackup());
    tablet->cloud().restoreLocalBackup();
    ASSERT_TRUE(tablet->runUntil([&] {
        auto* g = tablet->engine().singleton<mergeGameController>();
        return g && g->hasSaveData();
    }));
    EXPECT_EQ(tablet->hero().moneyNum, 5);
}

TEST_P(CloudSave, ACloudMainTextWithoutTheSaveEntryIsNeverRestored) {
    auto phone = startedGame("phone", 1234, 7);
    fb::CloudStore& cloud = phone->engine().services().cloud();
    cloud.setText(mergeCloudServicesController::kMainSaveKey, R"({"someOtherGame":{}})");
    cloud.setText(mergeCloudServicesController::kOtherSaveKey, R"({"LeaveGameFlag":true})");
    cloud.synchronise();
    ASSERT_TRUE(phone->runUntil([&] { return phone->engine().log().contains("StoreDidSynchronise successs"); }));

    auto tablet = startedGame("tablet", 5, 1);
    const std::string mainBefore = tablet->fileText(kMainFile);
    const std::string otherBefore = tablet->fileText(kOtherFile);
    mergeGameController* before = &tablet->game();
    EXPECT_FALSE(tablet->cloud().isCloudFileExist());
    tablet->cloud().loadFilesFromCloud();
    tablet->run(3);
    EXPECT_EQ(&tablet->game(), before);
    EXPECT_EQ(tablet->fileText(kMainFile), mainBefore);
    EXPECT_EQ(tablet->fileText(kOtherFile), otherBefore);
    EXPECT_EQ(tablet->hero().moneyNum, 5);
    EXPECT_FALSE(tablet->cloud().hasLocalBackup());
    EXPECT_EQ(tablet->summary()["cloud"]["lastDownload"], "incomplete");
}

TEST_P(CloudSave, UploadingTwiceWritesTheSameTextsAndSynchronisesTwice) {
    auto phone = startedGame("phone", 1234, 7);
    upload(*phone);
    upload(*phone);
    EXPECT_EQ(phone->summary()["cloud"]["lastUpload"], "ok");
    int synchronised = 0;
    for (const std::string& line : phone->engine().log().lines())
        if (line.find("StoreDidSynchronise successs") != std::string::npos) ++synchronised;
    EXPECT_EQ(synchronised, 2);
    ASSERT_TRUE(phone->cloud().isCloudFileExist());
    EXPECT_EQ(phone->cloud().mainSaveStr, phone->fileText(kMainFile));
}

INSTANTIATE_TEST_SUITE_P(Backends, CloudSave, testing::Values("local", "redis"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// The Redis server's own failures.
class RedisCloudSave : public CloudSave {};

TEST_P(RedisCloudSave, TheServerDyingMidUploadLeavesTheLocalFilesAndReportsFailure) {
    auto phone = startedGame("phone", 1234, 7);
    // Writes wait on the paused server, so the upload is under way when it dies.
    ASSERT_TRUE(redis_->command({"CLIENT", "PAUSE", "5000", "WRITE"}));
    phone->cloud().saveFilesToCloud();
    const std::string mainAfterSave = phone->fileText(kMainFile);
    const std::string otherAfterSave = phone->fileText(kOtherFile);
    phone->run(0.2);
    EXPECT_EQ(phone->summary()["cloud"]["lastUpload"], "pending");
    redis_->stop(SIGKILL);
    ASSERT_TRUE(phone->runUntil([&] { return phone->summary()["cloud"]["lastUpload"] == "failed"; }));
    EXPECT_EQ(phone->fileText(kMainFile), mainAfterSave);
    EXPECT_EQ(phone->fileText(kOtherFile), otherAfterSave);
    // The game plays on and keeps saving.
    const int saves = phone->game().savesWritten();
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
    auto alicesTablet = startedGame("tablet", 5, 1, "alice");
    EXPECT_TRUE(alicesTablet->cloud().isCloudFileExist());
}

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
    EXPECT_FALSE(interactable(*phone, "Canvas/optionMenu/cloudLoadBtn"));
    EXPECT_FALSE(phone->shown("Canvas/optionMenu/cloudRestoreBtn"));
    CloudWindows& windows = phone->ui().window<CloudWindows>();
    windows.uploadToCloudOptionClick();
    EXPECT_TRUE(phone->shown("Canvas/cloudNoticeWindow/okSaveButton"));
    EXPECT_FALSE(phone->shown("Canvas/cloudNoticeWindow/okLoadButton"));
    windows.confirmUpload();
    ASSERT_TRUE(phone->runUntil([&] { return phone->shown("Canvas/saveCloundFinishedWindow"); }));
    EXPECT_FALSE(phone->shown("Canvas/cloudNoticeWindow"));
    EXPECT_TRUE(interactable(*phone, "Canvas/optionMenu/cloudLoadBtn"));

    auto tablet = startedGame("tablet", 5, 1);
    tablet->ui().openOptionMenu();
    EXPECT_TRUE(interactable(*tablet, "Canvas/optionMenu/cloudLoadBtn"));
    tablet->ui().window<CloudWindows>().downloadFromCloudOptionClick();
    EXPECT_TRUE(tablet->shown("Canvas/cloudNoticeWindow/loadContent"));
    EXPECT_FALSE(tablet->shown("Canvas/cloudNoticeWindow/saveContent"));
    tablet->ui().window<CloudWindows>().confirmDownload();
    ASSERT_TRUE(tablet->runUntil([&] {
        auto* g = tablet->engine().singleton<mergeGameController>();
        return g && g->hasSaveData();
    }));
    tablet->ui().openOptionMenu();
    EXPECT_TRUE(tablet->shown("Canvas/optionMenu/cloudRestoreBtn"));
}

TEST_P(RedisCloudSave, AServerThatIsDownShowsTheFailureWindowAndTheGamePlaysOn) {
    redis_->stop(SIGKILL);
    CloudGame phone(backend(), "phone", 1234, 7);
    phone.run(1);
    EXPECT_FALSE(phone.cloud().isInitialized);
    phone.ui().openOptionMenu();
    CloudWindows& windows = phone.ui().window<CloudWindows>();
    windows.uploadToCloudOptionClick();
    windows.confirmUpload();
    ASSERT_TRUE(phone.runUntil([&] { return phone.shown("Canvas/cloundFailedWindow"); }));
    EXPECT_EQ(phone.summary()["cloud"]["lastUpload"], "failed");
    windows.hideNotices();
    EXPECT_FALSE(phone.shown("Canvas/cloundFailedWindow"));
    EXPECT_EQ(phone.hero().moneyNum, 1234);
}

} // namespace
} // namespace forgebound::test

/*
 * Checks how two saved games are ranked and how copies of them are kept on disk. A GameSnapshot is
 * a pair of JSON texts; GameProgress reads the facts for the ranking from both, while GameVersions
 * numbers snapshots and stores them through SaveFiles. The disk tests share a fixture that gives
 * each one an empty directory.
 */
#include "core/GameVersions.h"
#include "core/GameProgress.h"
#include "core/defaultSaveEntries.h"
#include "core/gameSaveData.h"

#include "platform/DateTime.h"
#include "platform/Log.h"
#include "platform/SaveFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace forgebound {
namespace {

// A snapshot of a game at `level` of scene 0 with `gold`, wearing items of level `worn`, after
// `kills` monsters, saved on `device` at `savedAt` (ISO local time).
GameSnapshot gameAt(int32_t level, double gold, int32_t worn = 0, int64_t kills = 0, const char* device = "phone",
                    const char* savedAt = "2030-01-01T08:00:00") {
    // The main text carries level, gold, worn items and the time of saving; the device and the
    // kills go into the other text. Only the weapon slot is set from `worn`.
    gameSaveData save;
    save.initGameSaveData();
    save.gameData.gameLevel = save.gameData.gameLevel1 = level;
    save.gameData.heroGameAttri.moneyNum = gold;
    save.gameData.heroGameAttri.heroEquipment.weaponCurrUse.ID = worn;
    // The parsed time is used without a check, so `savedAt` has to be a valid ISO time.
    save.gameData.currGameOffTime = fb::DateTime::parseIso(savedAt)->toBinaryText();
    save.gameData.currGameSkillOffTime.reset();
    fb::Json main = {{kGameDataTag, save.toJson()}};
    fb::Json other = {{GameProgress::kDeviceKey, device}, {std::string(kMaxKillMonstersNumKey), kills}};
    return {main.dump(), other.dump()};
}

// Each rule counts only when those before it tie. With 778 kills on both sides, a phone save at
// 08:00:09 with 73 gold beats one at 08:00:02 with 93; if the earlier one comes from a tablet, the
// times are ignored and the 93 gold wins.
TEST(GameProgress,
     TheMoreAdvancedGameHasMoreLevelsThenBetterWornItemsThenMoreKillsThenIsLaterOnOneDeviceOrHasMoreGold) {
    const struct {
        const char* what;
        GameSnapshot a, b;
        bool aAhead, bAhead;
    } cases[] = {
        {"more levels beat more gold", gameAt(19, 5), gameAt(7, 1e9), true, false},
        {"equal levels, better worn items", gameAt(7, 5, 12), gameAt(7, 1e9, 3), true, false},
        {"equal levels and items, more gold", gameAt(7, 500), gameAt(7, 5), true, false},
        // Ten minutes later in one game: the same level and items, gold spent on the board.
        {"the later save of one game, with less gold", gameAt(29, 73, 10, 778), gameAt(29, 93, 10, 768), true, false},
        // Two saves of one device seconds apart, with nothing between them but gold spent.
        {"the later save of one device, with less gold", gameAt(29, 73, 10, 778, "phone", "2030-01-01T08:00:09"),
         gameAt(29, 93, 10, 778, "phone", "2030-01-01T08:00:02"), true, false},
        // Another device's clock says nothing about this one's: gold decides.
        {"two devices tied but for gold", gameAt(29, 73, 10, 778, "phone", "2030-01-01T08:00:09"),
         gameAt(29, 93, 10, 778, "tablet", "2030-01-01T08:00:02"), false, true},
        {"the same game is ahead of neither", gameAt(7, 5), gameAt(7, 5), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<GameProgress> a = GameProgress::of(c.a), b = GameProgress::of(c.b);
        ASSERT_TRUE(a && b);
        // Asked both ways, because a tie must be false in both directions and a win may never hold
        // for both.
        EXPECT_EQ(a->isMoreAdvancedThan(*b), c.aAhead);
        EXPECT_EQ(b->isMoreAdvancedThan(*a), c.bAhead);
    }
    std::optional<GameProgress> p = GameProgress::of(gameAt(19, 5, 4));
    EXPECT_EQ(p->level, 19);
    EXPECT_EQ(p->worn[0], 4);
    EXPECT_EQ(p->device, "phone");
    EXPECT_EQ(GameProgress::of(gameAt(3, 5, 0, 42))->kills, 42);
}

TEST(GameProgress, ATextThatHoldsNoSaneGameHasNoProgress) {
    // The second entry has a good main text, so a bad other text alone is enough to refuse. The
    // third is valid JSON but has a number where the game should be.
    for (const GameSnapshot& bad : {GameSnapshot{"", "{}"}, GameSnapshot{gameAt(3, 5).mainText, ""},
                                    GameSnapshot{R"({"zuvuZevorGameData201811": 7})", "{}"},
                                    GameSnapshot{"zuvuZevorGameData201811 not json", "{}"}})
        EXPECT_FALSE(GameProgress::of(bad)) << bad.mainText;
}

class GameVersionsTest : public testing::Test {
protected:
    void SetUp() override {
        // Named after the running test, so that two tests do not share files. It is cleared first
        // because a run that broke off may have left some behind.
        dir_ = std::filesystem::temp_directory_path() /
               ("fb-versions-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir_);
        log_.setEcho(false);
    }
    // Runs after the test body, when its SaveFiles objects are already gone.
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
    fb::Log log_;
};

TEST_F(GameVersionsTest, TheNewestVersionsAreKeptAndTheOldestGoFirst) {
    fb::SaveFiles files(dir_, log_);
    GameVersions versions(files);
    EXPECT_FALSE(versions.hasAny());
    // Two more than are kept, so numbers 1 and 2 must drop out. Level and sequence number are the
    // same here, which lets the loop below match each snapshot to its number.
    const int total = GameVersions::kVersionsKept + 2;
    for (int i = 1; i <= total; ++i)
        ASSERT_TRUE(
            versions.keep(gameAt(i, i * 10), i % 2 ? "download" : "restore", "2027-01-0" + std::to_string(i % 9)));
    std::vector<GameVersions::Version> kept = versions.list();
    ASSERT_EQ(kept.size(), static_cast<size_t>(GameVersions::kVersionsKept));
    EXPECT_GE(kept.size(), 5u);
    for (size_t i = 0; i < kept.size(); ++i) {
        // The list runs from newest to oldest without gaps: if six were kept, it would be 8, 7, 6,
        // 5, 4, 3.
        EXPECT_EQ(kept[i].sequence, total - static_cast<int64_t>(i));
        ASSERT_TRUE(kept[i].progress);
        EXPECT_EQ(kept[i].progress->level, kept[i].sequence);
    }
    // The newest has the number `total`, and even numbers are kept as "restore". This holds as
    // long as kVersionsKept is even.
    EXPECT_EQ(kept[0].description, "restore");
    EXPECT_FALSE(versions.load(1));
    std::optional<GameSnapshot> newest = versions.load(total);
    ASSERT_TRUE(newest);
    EXPECT_EQ(newest->mainText, gameAt(total, total * 10).mainText);
    // Another process on the same directory sees the same versions.
    fb::SaveFiles again(dir_, log_);
    EXPECT_EQ(GameVersions(again).list().size(), kept.size());
}

TEST_F(GameVersionsTest, BothLocalFilesAreWrittenAsAPairOrNeither) {
    fb::SaveFiles files(dir_, log_);
    // The second game is less advanced than the first; writing does not rank them, and the last
    // write below must succeed all the same.
    const GameSnapshot before = gameAt(19, 5), after = gameAt(3, 7);
    ASSERT_TRUE(before.writeLocal(files, kGameDataFile));
    // The default file's commit fails before its rename, as a full disk would make it.
    files.setBeforeReplace([](const std::filesystem::path& temp) {
        // Returning false stops the replacement. The game data file is let through, so its new
        // text must not remain once the other file has failed.
        return temp.filename().string().find(fb::SaveFiles::kDefaultFile) == std::string::npos;
    });
    EXPECT_FALSE(after.writeLocal(files, kGameDataFile));
    // Removes the hook, so that the same write can now succeed.
    files.setBeforeReplace({});
    std::optional<GameSnapshot> onDisk = GameSnapshot::readLocal(files, kGameDataFile);
    ASSERT_TRUE(onDisk);
    EXPECT_EQ(onDisk->mainText, before.mainText);
    EXPECT_EQ(onDisk->otherText, before.otherText);
    ASSERT_TRUE(after.writeLocal(files, kGameDataFile));
    EXPECT_EQ(GameSnapshot::readLocal(files, kGameDataFile)->mainText, after.mainText);
}

TEST_F(GameVersionsTest, TheLastCloudChoiceIsKeptBesideTheVersions) {
    fb::SaveFiles files(dir_, log_);
    GameVersions versions(files);
    EXPECT_EQ(versions.lastCloudChoice(), "");
    versions.setLastCloudChoice("local");
    // Read through a second GameVersions, which shows that the choice is stored with the files and
    // not in the object.
    EXPECT_EQ(GameVersions(files).lastCloudChoice(), "local");
}

} // namespace
} // namespace forgebound

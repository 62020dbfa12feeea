/*
 * Drives the save store from outside: values go in through setters or a writer, a commit puts them
 * on disk, and a second SaveFiles or a plain read of the file shows what survived. Tests damage
 * files by hand, or use the setBeforeReplace hook to stop or delay a commit before the file is
 * replaced, then check the main file, its .bak, the copies kept aside and the log. With background
 * commits on, commit() only queues, so the disk is looked at after waitForCommits(), a read
 * through the store or its destruction.
 */
#include "platform/SaveFiles.h"

#include "platform/Log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <fstream>
#include <functional>
#include <future>
#include <limits>
#include <random>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A fresh save directory under the system's temporary directory, removed afterwards.
class SaveFilesTest : public ::testing::Test {
protected:
    // Only picks the path and does not create the directory, because one test checks that the
    // store leaves it absent until a commit. writeFile() creates it when a test needs it earlier.
    SaveFilesTest() {
        std::random_device seed;
        dir = fs::temp_directory_path() / ("fb-save-test-" + std::to_string(seed()));
        log.setEcho(false);
    }
    ~SaveFilesTest() override { fs::remove_all(dir); }

    // Goes around SaveFiles, so it plays the part of a crash, a disk fault or another program. An
    // existing file is truncated, and binary mode keeps the bytes as given.
    void writeFile(const std::string& name, const std::string& text) {
        fs::create_directories(dir);
        std::ofstream(dir / name, std::ios::binary) << text;
    }
    // A file that cannot be opened reads as an empty string, so a comparison with the expected
    // text fails and nothing is thrown.
    std::string readFile(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Files in the directory whose name starts with `prefix`.
    std::vector<fs::path> filesStartingWith(const std::string& prefix) {
        // The iterator throws if the directory does not exist, so a file must have been written
        // first. The order of the result is unspecified. A prefix matches longer names too, which
        // is why callers pass "main.sgf.corrupt-" and not "main.sgf".
        std::vector<fs::path> out;
        for (auto& entry : fs::directory_iterator(dir))
            if (entry.path().filename().string().rfind(prefix, 0) == 0) out.push_back(entry.path());
        return out;
    }

    fs::path dir;
    fb::Log log;
};

// One fields() function serves both writeRecord() and readRecord(), and the order of its calls is
// the order of the fields in the file.
struct Hero {
    std::string name;
    int level = 0;
    std::vector<double> gold;
    void fields(fb::Fields& f) { f("name", name)("level", level)("gold", gold); }
};

TEST_F(SaveFilesTest, TypedValuesSurviveASaveAndANewProcess) {
    {
        // The inner scope destroys this store before the next one is made, so the values read
        // below can only come from the disk.
        fb::SaveFiles saves(dir, log);
        saves.setInt("kills", 42);
        // Five billion does not fit in 32 bits, so a value cut down to an int on the way would
        // show.
        saves.setLong("watched", 5'000'000'000);
        saves.setFloat("left", 12.5f);
        saves.setDouble("gold", 1.25e18);
        saves.setBool("tutorial", true);
        saves.setString("when", "638400000000000000");
        ASSERT_TRUE(saves.save());
    }
    fb::SaveFiles saves(dir, log);
    EXPECT_EQ(saves.defaultFileStatus(), fb::LoadStatus::Ok);
    EXPECT_EQ(saves.getInt("kills"), 42);
    EXPECT_EQ(saves.getLong("watched"), 5'000'000'000);
    EXPECT_EQ(saves.getFloat("left"), 12.5f);
    EXPECT_EQ(saves.getDouble("gold"), 1.25e18);
    EXPECT_TRUE(saves.getBool("tutorial"));
    EXPECT_EQ(saves.getString("when"), "638400000000000000");
    EXPECT_TRUE(fs::exists(dir / "SaveData.sgf"));
}

TEST_F(SaveFilesTest, AbsentOrMistypedValuesReadAsTheFallback) {
    fb::SaveFiles saves(dir, log);
    saves.setString("kills", "many");
    // The key holds a text, so the caller's 7 comes back. Reading it with the wrong type does not
    // remove it: hasKey() still finds it afterwards.
    EXPECT_EQ(saves.getInt("kills", 7), 7);
    EXPECT_EQ(saves.getInt("nothing", 3), 3);
    EXPECT_FALSE(saves.getBool("kills", false));
    EXPECT_TRUE(saves.hasKey("kills"));
    saves.deleteKey("kills");
    EXPECT_FALSE(saves.hasKey("kills"));
}

TEST_F(SaveFilesTest, ValuesNotSavedAreLostButEarlierSavesStay) {
    {
        fb::SaveFiles saves(dir, log);
        saves.setInt("kills", 1);
        ASSERT_TRUE(saves.save());
        saves.setInt("kills", 2); // the process ends without saving
    }
    fb::SaveFiles saves(dir, log);
    EXPECT_EQ(saves.getInt("kills"), 1);
}

TEST_F(SaveFilesTest, NothingTouchesTheDiskBeforeACommit) {
    fb::SaveFiles saves(dir, log);
    saves.setInt("kills", 1);
    EXPECT_EQ(saves.getInt("kills"), 1);
    // Not even the directory may exist yet: the value just read back lives in memory only.
    EXPECT_FALSE(fs::exists(dir));
}

TEST_F(SaveFilesTest, RecordsRoundTripAndKeepTheirFieldOrder) {
    fb::SaveFiles saves(dir, log);
    Hero hero{"oldman", 9, {1.5, 2e20}};
    auto writer = saves.writer("main.sgf");
    writer.writeRecord("hero", hero);
    // The keys z, a, m are out of alphabetical order on purpose, so a store that sorted them would
    // fail the comparison with the file's text.
    writer.write("zeta", fb::Json{{"z", 1}, {"a", 2}, {"m", 3}});
    ASSERT_TRUE(writer.commit());

    EXPECT_EQ(readFile(dir / "main.sgf"),
              R"({"hero":{"name":"oldman","level":9,"gold":[1.5,2e+20]},"zeta":{"z":1,"a":2,"m":3}})");
    auto reader = saves.reader("main.sgf");
    ASSERT_TRUE(reader.ok());
    Hero back;
    ASSERT_TRUE(reader.readRecord("hero", back));
    EXPECT_EQ(back.name, "oldman");
    EXPECT_EQ(back.level, 9);
    EXPECT_EQ(back.gold, hero.gold);
    // An absent key gives an empty result that tests as false. Dereferencing is only right for a
    // key known to be there.
    EXPECT_FALSE(reader.read("absent"));
}

TEST_F(SaveFilesTest, AWriterKeepsTheKeysItDoesNotWrite) {
    fb::SaveFiles saves(dir, log);
    auto first = saves.writer("main.sgf");
    first.write("a", 1);
    first.write("b", 2);
    ASSERT_TRUE(first.commit());
    // A commit replaces the whole file, so this writer has to start from the file's present
    // content. If it started empty, "b" would vanish with the commit.
    auto second = saves.writer("main.sgf");
    second.write("a", 10);
    ASSERT_TRUE(second.commit());
    auto reader = saves.reader("main.sgf");
    EXPECT_EQ(*reader.read("a"), 10);
    EXPECT_EQ(*reader.read("b"), 2);
}

TEST_F(SaveFilesTest, AMissingFileIsReportedAsMissing) {
    fb::SaveFiles saves(dir, log);
    EXPECT_FALSE(saves.fileExists("main.sgf"));
    auto reader = saves.reader("main.sgf");
    EXPECT_FALSE(reader.ok());
    EXPECT_EQ(reader.status(), fb::LoadStatus::Missing);
    EXPECT_FALSE(saves.rawText("main.sgf"));
}

TEST_F(SaveFilesTest, ACommitInterruptedBeforeItsRenameLeavesTheOldFile) {
    fb::SaveFiles saves(dir, log);
    auto writer = saves.writer("main.sgf");
    writer.write("gold", 100);
    ASSERT_TRUE(writer.commit());

    // Returning false from the hook stops the commit at the point where the new text is ready but
    // has not yet replaced the file, as if the process had ended there.
    saves.setBeforeReplace([](const fs::path&) { return false; });
    auto next = saves.writer("main.sgf");
    next.write("gold", 200);
    EXPECT_FALSE(next.commit());
    EXPECT_TRUE(log.contains("The previous version is unchanged"));

    // A second store has no memory of the failed commit, so what it reads is what the disk holds.
    fb::SaveFiles after(dir, log);
    auto reader = after.reader("main.sgf");
    EXPECT_EQ(reader.status(), fb::LoadStatus::Ok);
    EXPECT_EQ(*reader.read("gold"), 100);
}

TEST_F(SaveFilesTest, TheAfterCommitHookHearsOfEachReplacedFileAndNotOfAFailedCommit) {
    fb::SaveFiles saves(dir, log);
    std::vector<std::string> committed;
    // The hook receives the bare file name, without the directory, and in the order of the
    // commits. A save() of the default file counts as a commit like a writer's.
    saves.setAfterCommit([&](const std::string& file) { committed.push_back(file); });
    saves.setInt("coins", 3);
    ASSERT_TRUE(saves.save());
    auto writer = saves.writer("main.sgf");
    writer.write("gold", 100);
    ASSERT_TRUE(writer.commit());
    EXPECT_EQ(committed, (std::vector<std::string>{fb::SaveFiles::kDefaultFile, "main.sgf"}));

    // The after-commit hook stays installed, so the unchanged count of 2 shows that it was not
    // called for the commit that failed.
    saves.setBeforeReplace([](const fs::path&) { return false; });
    auto failing = saves.writer("main.sgf");
    failing.write("gold", 200);
    EXPECT_FALSE(failing.commit());
    EXPECT_EQ(committed.size(), 2u);
}

TEST_F(SaveFilesTest, AStrayTemporaryFileFromACrashIsIgnoredAndReplaced) {
    fb::SaveFiles saves(dir, log);
    auto writer = saves.writer("main.sgf");
    writer.write("gold", 100);
    ASSERT_TRUE(writer.commit());
    // This is the name a commit uses for its own temporary file. The reader must not look at it,
    // and the next commit must write over it and rename it away, so that it is gone at the end.
    writeFile("main.sgf.tmp", R"({"gold": 2)"); // torn by a power cut

    EXPECT_EQ(*saves.reader("main.sgf").read("gold"), 100);
    auto next = saves.writer("main.sgf");
    next.write("gold", 300);
    ASSERT_TRUE(next.commit());
    EXPECT_EQ(*saves.reader("main.sgf").read("gold"), 300);
    EXPECT_FALSE(fs::exists(dir / "main.sgf.tmp"));
}

TEST_F(SaveFilesTest, EachCommitKeepsThePreviousVersionAsBackup) {
    fb::SaveFiles saves(dir, log);
    // The second commit makes 1 the backup, and the third replaces that with 2. Only one earlier
    // version is kept.
    for (int gold : {1, 2, 3}) {
        auto writer = saves.writer("main.sgf");
        writer.write("gold", gold);
        ASSERT_TRUE(writer.commit());
    }
    EXPECT_EQ(readFile(dir / "main.sgf"), R"({"gold":3})");
    EXPECT_EQ(readFile(dir / "main.sgf.bak"), R"({"gold":2})");
}

TEST_F(SaveFilesTest, ACorruptFileIsMovedAsideAndItsBackupRestored) {
    // The main file breaks off inside an object while the backup is whole. Their gold differs, 3
    // against 2, so the value read tells which one was used.
    writeFile("main.sgf", R"({"gold": 3, "hero": {)");
    writeFile("main.sgf.bak", R"({"gold": 2})");
    fb::SaveFiles saves(dir, log);

    EXPECT_TRUE(saves.fileExists("main.sgf"));
    auto reader = saves.reader("main.sgf");
    EXPECT_TRUE(reader.ok());
    EXPECT_EQ(reader.status(), fb::LoadStatus::RestoredFromBackup);
    EXPECT_EQ(*reader.read("gold"), 2);
    EXPECT_NE(reader.error().find("restored from its backup"), std::string::npos);

    // The damaged text must survive byte for byte under a new name, so that something can still be
    // recovered from it by hand.
    auto aside = filesStartingWith("main.sgf.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readFile(aside[0]), R"({"gold": 3, "hero": {)");
    EXPECT_TRUE(log.contains((dir / "main.sgf").string() + " was unreadable"));
    EXPECT_TRUE(log.contains("kept as " + aside[0].string()));
    // The restored content is the file again, so the next start reads it normally.
    EXPECT_EQ(fb::SaveFiles(dir, log).reader("main.sgf").status(), fb::LoadStatus::Ok);
}

TEST_F(SaveFilesTest, ACorruptFileWithoutBackupIsKeptAsideAndReported) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // The first text does not parse at all. The second is valid JSON but its top level is an
    // array, and a save file must be an object.
    for (const Case& c : {Case{"{\"gold\": ", "parse error"}, Case{"[1, 2]", "not an object"}}) {
        SCOPED_TRACE(c.text);
        writeFile("SaveData.sgf", c.text);
        fb::SaveFiles saves(dir, log);
        EXPECT_EQ(saves.defaultFileStatus(), fb::LoadStatus::Corrupt);
        // With neither a main file nor a backup to use, the store starts empty and the getter
        // gives the fallback.
        EXPECT_EQ(saves.getInt("gold", -1), -1);
        EXPECT_TRUE(log.contains(c.reason));
        EXPECT_TRUE(log.contains("has no usable backup"));
        auto aside = filesStartingWith("SaveData.sgf.corrupt-");
        ASSERT_FALSE(aside.empty());
        // Saving anew never overwrites what was kept aside.
        saves.setInt("gold", 5);
        ASSERT_TRUE(saves.save());
        EXPECT_EQ(filesStartingWith("SaveData.sgf.corrupt-").size(), aside.size());
        // Clears the directory so that the next case does not find the copies this one left.
        fs::remove_all(dir);
    }
}

TEST_F(SaveFilesTest, TwoCorruptionsInOneSecondAreBothKept) {
    fb::SaveFiles saves(dir, log);
    writeFile("main.sgf", "broken one");
    EXPECT_EQ(saves.reader("main.sgf").status(), fb::LoadStatus::Corrupt);
    // The second damage follows at once, so a name made from the time in whole seconds would be
    // the same for both. Two files at the end show that neither copy overwrote the other.
    writeFile("main.sgf", "broken two");
    EXPECT_EQ(saves.reader("main.sgf").status(), fb::LoadStatus::Corrupt);
    EXPECT_EQ(filesStartingWith("main.sgf.corrupt-").size(), 2u);
}

TEST_F(SaveFilesTest, RawTextRoundTripsAndRefusesWhatIsNotASaveFile) {
    fb::SaveFiles saves(dir, log);
    // The keys are not in alphabetical order and the text has no spaces, so it can come back
    // character for character.
    const std::string text = R"({"zuvu":{"level":3},"b":[1,2]})";
    ASSERT_TRUE(saves.writeRawText("main.sgf", text));
    EXPECT_EQ(saves.rawText("main.sgf"), text);

    // Stands for a server's error page arriving in place of a save. The text has to be checked
    // before the file is touched, because the good version must still be there afterwards.
    EXPECT_FALSE(saves.writeRawText("main.sgf", "<html>quota exceeded</html>"));
    EXPECT_TRUE(log.contains("the file is unchanged"));
    EXPECT_EQ(saves.rawText("main.sgf"), text);
}

TEST_F(SaveFilesTest, TheDefaultFileAsRawTextIncludesValuesSetBeforehand) {
    fb::SaveFiles saves(dir, log);
    saves.setInt("kills", 4);
    // Nothing has been saved yet. The default file counts as existing, and its raw text is built
    // with the values held in memory.
    EXPECT_TRUE(saves.fileExists("SaveData.sgf"));
    EXPECT_EQ(saves.rawText("SaveData.sgf"), R"({"kills":4})");

    // Restoring the default file from elsewhere replaces the values in memory too.
    ASSERT_TRUE(saves.writeRawText("SaveData.sgf", R"({"kills":9})"));
    // The 4 set earlier must not outlive the new text, or the next save() would write it back over
    // the restored 9.
    EXPECT_EQ(saves.getInt("kills"), 9);
}

TEST_F(SaveFilesTest, TheDefaultFileNameCanBeChanged) {
    fb::SaveFiles saves(dir, log);
    saves.setDefaultFile("Other.sgf");
    saves.setBool("flag", true);
    ASSERT_TRUE(saves.save());
    EXPECT_TRUE(fs::exists(dir / "Other.sgf"));
    EXPECT_FALSE(fs::exists(dir / "SaveData.sgf"));
}

TEST_F(SaveFilesTest, NamesThatLeaveTheSaveDirectoryAreRefused) {
    // The save directory is one level below the fixture's, so a file that escaped through ".."
    // would land where the check below looks and where the destructor cleans up.
    fb::SaveFiles saves(dir / "inner", log);
    for (const char* name : {"../escape.sgf", "/tmp/escape.sgf", "sub/file.sgf", "..", ""}) {
        SCOPED_TRACE(name);
        // An empty path is the sign of a refused name. Reads as well as writes depend on it, so
        // the rule is checked here and through both ways of writing.
        EXPECT_TRUE(saves.pathOf(name).empty());
        EXPECT_FALSE(saves.writeRawText(name, "{}"));
        EXPECT_FALSE(saves.writer(name).commit());
    }
    EXPECT_FALSE(fs::exists(dir / "escape.sgf"));
    EXPECT_TRUE(log.contains("is not a plain file name"));
}

TEST_F(SaveFilesTest, AnUnwritableDirectoryIsLoggedNotFatal) {
    // A regular file in the middle of the path makes creating the directory fail for every user,
    // which permissions would not do for the superuser.
    writeFile("blocker", "a file where the directory should be");
    fb::SaveFiles saves(dir / "blocker" / "save", log);
    saves.setInt("kills", 1);
    EXPECT_FALSE(saves.save());
    EXPECT_TRUE(log.contains("Cannot create the save directory"));
    // A failed save leaves the values in memory, so the game can go on and try again.
    EXPECT_EQ(saves.getInt("kills"), 1);
}

// ---------------------------------------------------------------- background commits

TEST_F(SaveFilesTest, ABackgroundCommitReturnsWhileTheDiskIsStillBusy) {
    fb::SaveFiles saves(dir, log);
    saves.setBackgroundCommits(true);
    // The hook blocks on this future until the test sets it, so the checks after commit() do not
    // depend on timing. If commit() waited for the disk, the test would hang here.
    std::promise<void> diskDone;
    std::shared_future<void> disk = diskDone.get_future().share();
    // Atomic because the writer thread increments it while the test thread reads it.
    std::atomic<int> replaced = 0;
    saves.setBeforeReplace([&](const fs::path&) {
        disk.wait(); // a disk that takes its time
        ++replaced;
        return true;
    });
    auto writer = saves.writer("main.sgf");
    writer.write("gold", 100);
    ASSERT_TRUE(writer.commit());
    EXPECT_EQ(replaced, 0);
    EXPECT_TRUE(saves.fileExists("main.sgf")); // queued counts as written

    // Must come before waitForCommits(), which would otherwise wait for a hook that is itself
    // waiting for this promise.
    diskDone.set_value();
    saves.waitForCommits();
    EXPECT_EQ(replaced, 1);
    EXPECT_EQ(readFile(dir / "main.sgf"), R"({"gold":100})");
}

TEST_F(SaveFilesTest, BackgroundCommitsKeepBackupsAndReadsSeeTheNewestVersion) {
    fb::SaveFiles saves(dir, log);
    saves.setBackgroundCommits(true);
    for (int gold : {1, 2, 3}) {
        auto writer = saves.writer("main.sgf");
        writer.write("gold", gold);
        ASSERT_TRUE(writer.commit());
        // The read comes straight after the commit, with no wait in the test. The store itself has
        // to make sure that the version just queued is the one returned.
        EXPECT_EQ(*saves.reader("main.sgf").read("gold"), gold);
    }
    saves.setInt("kills", 7);
    ASSERT_TRUE(saves.save());
    EXPECT_EQ(saves.rawText("SaveData.sgf"), R"({"kills":7})");
    // A backup of 2 shows that all three versions reached the disk one after the other. Had 3
    // taken the place of a queued 2, the backup would be 1.
    EXPECT_EQ(readFile(dir / "main.sgf.bak"), R"({"gold":2})");
}

TEST_F(SaveFilesTest, QueuedCommitsReachTheDiskInTheOrderTheyWereMade) {
    fb::SaveFiles saves(dir, log);
    saves.setBackgroundCommits(true);
    std::promise<void> diskDone;
    std::shared_future<void> disk = diskDone.get_future().share();
    // Needs no lock: the writer thread fills it in the hook, and the test reads it only after
    // waitForCommits().
    std::vector<std::string> replaced; // read once the writer is idle
    saves.setBeforeReplace([&](const fs::path& temp) {
        disk.wait();
        // The hook is given the temporary file's path, and stem() takes off the last extension:
        // "a.sgf.tmp" becomes "a.sgf".
        replaced.push_back(temp.stem().string() + "=" + readFile(temp));
        return true;
    });
    auto commit = [&](const std::string& file, int gold) {
        auto writer = saves.writer(file);
        writer.write("gold", gold);
        ASSERT_TRUE(writer.commit());
    };
    auto b = saves.writer("b.sgf"); // made first: reading b would wait for the disk
    b.write("gold", 1);
    commit("a.sgf", 1); // the writer waits for the disk on it, or it is still queued: the same
    ASSERT_TRUE(b.commit());
    commit("a.sgf", 2); // after b's: kept, so a never moves ahead of b
    commit("a.sgf", 3); // replaces a=2, queued last and not started
    diskDone.set_value();
    saves.waitForCommits();
    // Four commits end as three replacements: a=1, then b=1, then a=3. The value a=2 never reaches
    // the disk, and b keeps its place between the two versions of a.
    EXPECT_EQ(replaced,
              (std::vector<std::string>{R"(a.sgf={"gold":1})", R"(b.sgf={"gold":1})", R"(a.sgf={"gold":3})"}));
}

TEST_F(SaveFilesTest, TheLastBackgroundCommitIsOnDiskWhenTheFilesAreClosed) {
    {
        fb::SaveFiles saves(dir, log);
        saves.setBackgroundCommits(true);
        // Commits may pile up faster than the disk takes them, and a later one may replace a
        // queued one. Only the last has to arrive, and the destructor has to wait for it.
        for (int gold = 1; gold <= 50; ++gold) {
            auto writer = saves.writer("main.sgf");
            writer.write("gold", gold);
            writer.write("keep", "me");
            ASSERT_TRUE(writer.commit());
        }
    }
    EXPECT_EQ(readFile(dir / "main.sgf"), R"({"gold":50,"keep":"me"})");
}

TEST_F(SaveFilesTest, AFailedBackgroundCommitIsLoggedAndTheNextWriterStartsFromTheDisk) {
    fb::SaveFiles saves(dir, log);
    saves.setBackgroundCommits(true);
    auto first = saves.writer("main.sgf");
    first.write("gold", 100);
    first.write("gems", 1);
    ASSERT_TRUE(first.commit());
    saves.waitForCommits();

    saves.setBeforeReplace([](const fs::path&) { return false; });
    auto failing = saves.writer("main.sgf");
    failing.write("gems", 2);
    // True means only that the commit was queued. A failure on the writer thread reaches the
    // caller through the log.
    EXPECT_TRUE(failing.commit()); // queued; the writer thread reports the failure
    saves.waitForCommits();
    EXPECT_TRUE(log.contains("The previous version is unchanged"));
    EXPECT_EQ(readFile(dir / "main.sgf"), R"({"gold":100,"gems":1})");

    saves.setBeforeReplace(nullptr);
    // This writer sets gold alone, so gems shows where it started: 1 is the version on disk, while
    // 2 would be the one whose commit failed.
    auto next = saves.writer("main.sgf");
    next.write("gold", 300);
    ASSERT_TRUE(next.commit());
    saves.waitForCommits();
    EXPECT_EQ(readFile(dir / "main.sgf"), R"({"gold":300,"gems":1})");
}

TEST_F(SaveFilesTest, AFileChangedByAnotherProgramIsReadAgainBeforeTheNextCommit) {
    fb::SaveFiles saves(dir, log);
    auto first = saves.writer("main.sgf");
    first.write("gold", 1);
    ASSERT_TRUE(first.commit());
    // Adds a key the store has never seen. If the next writer started from what the store
    // remembers of its last commit, gems would be lost.
    writeFile("main.sgf", R"({"gold": 1, "gems": 9})"); // restored by hand, say
    auto next = saves.writer("main.sgf");
    next.write("gold", 2);
    ASSERT_TRUE(next.commit());
    EXPECT_EQ(readFile(dir / "main.sgf"), R"({"gold":2,"gems":9})");

    // This writer is made while the file is still good, and the damage comes before its commit.
    // The commit therefore has to look at the file again before making it the backup.
    auto third = saves.writer("main.sgf");
    third.write("gold", 3);
    writeFile("main.sgf", "torn"); // broken meanwhile: it is kept aside, never made the backup
    ASSERT_TRUE(third.commit());
    // Still the text written by hand, spaces included, so the backup is the old file as it was and
    // not a rewritten copy. The torn file did not push it out.
    EXPECT_EQ(readFile(dir / "main.sgf.bak"), R"({"gold": 1, "gems": 9})");
    EXPECT_EQ(filesStartingWith("main.sgf.corrupt-").size(), 1u);
}

TEST_F(SaveFilesTest, AFileDamagedInPlaceToItsOwnSizeIsStillFoundBeforeTheNextCommit) {
    // A commit takes the version it wrote last for good without reading it; a change of the same
    // length must still be seen.
    for (bool background : {false, true}) {
        SCOPED_TRACE(background ? "writer thread" : "in place");
        // The second round needs an empty directory, or the copy kept aside in the first would be
        // counted again.
        fs::remove_all(dir);
        fs::create_directories(dir);
        fb::SaveFiles saves(dir, log);
        saves.setBackgroundCommits(background);
        for (int gold : {1, 2}) {
            auto writer = saves.writer("main.sgf");
            writer.write("gold", gold);
            ASSERT_TRUE(writer.commit());
            saves.waitForCommits();
        }
        const std::string good = readFile(dir / "main.sgf");
        // The good text {"gold":2} is 10 characters long and 10 of 'x' replace it, so comparing
        // sizes would not reveal the change.
        writeFile("main.sgf", std::string(good.size(), 'x'));
        auto writer = saves.writer("main.sgf");
        writer.write("gold", 3);
        ASSERT_TRUE(writer.commit());
        saves.waitForCommits();
        EXPECT_EQ(readFile(dir / "main.sgf"), R"({"gold":3})");
        // The 2 was overwritten before it could become a backup, so the last good version left is
        // the 1.
        EXPECT_EQ(readFile(dir / "main.sgf.bak"), R"({"gold":1})") << "the damaged file became the backup";
        EXPECT_EQ(filesStartingWith("main.sgf.corrupt-").size(), 1u);
    }
}

} // namespace

// A good backup beside a main file damaged in each way a disk or an editor can damage it.
TEST_F(SaveFilesTest, TheWriterThreadKeepsTheRulesForDamagedAndUnopenableFiles) {
    fb::SaveFiles saves(dir, log);
    saves.setBackgroundCommits(true);
    // Each change to the file in place comes after the writer read it and before its commit.
    auto commitGold = [&](int gold, const std::function<void()>& meanwhile = {}) {
        // The writer takes in the file here, then the change happens, then the commit runs. An
        // empty `meanwhile` tests as false and is skipped.
        auto writer = saves.writer("main.sgf");
        writer.write("gold", gold);
        if (meanwhile) meanwhile();
        // Keeps the result of queueing, which says nothing about the disk. The wait that follows
        // lets the caller inspect the files straight away.
        bool queued = writer.commit();
        saves.waitForCommits();
        return queued;
    };
    ASSERT_TRUE(commitGold(1));
    ASSERT_TRUE(commitGold(2));
    // The backup stays at 1: gold 2 was the main file until "torn" overwrote it, so it was never
    // copied, and the torn text itself is refused as a backup.
    ASSERT_TRUE(commitGold(3, [&] { writeFile("main.sgf", "torn"); })); // kept aside, never the backup
    EXPECT_EQ(readFile(dir / "main.sgf"), R"({"gold":3})");
    EXPECT_EQ(readFile(dir / "main.sgf.bak"), R"({"gold":1})");
    EXPECT_EQ(filesStartingWith("main.sgf.corrupt-").size(), 1u);

    // Puts something at the path that is neither missing nor damaged text. The store cannot tell
    // what it is for, so it may not move it aside or replace it.
    auto makeDirectory = [&] {
        fs::remove(dir / "main.sgf");
        fs::create_directory(dir / "main.sgf");
    };
    EXPECT_TRUE(commitGold(4, makeDirectory)); // queued; the writer thread leaves it alone
    EXPECT_TRUE(fs::is_directory(dir / "main.sgf"));
    EXPECT_TRUE(log.contains("is left alone"));
    EXPECT_FALSE(commitGold(5)); // found unopenable by the next read: refused at once from then on
    EXPECT_TRUE(fs::is_directory(dir / "main.sgf"));
}

TEST_F(SaveFilesTest, AfterBackgroundCommitsTheHookRunsOnTheCallersThreadForEachThatSucceeded) {
    fb::SaveFiles saves(dir, log);
    saves.setBackgroundCommits(true);
    std::vector<std::string> committed;
    // Records where each call ran. The hook may touch the caller's data without a lock only if
    // this is the caller's own thread.
    std::vector<std::thread::id> threads;
    saves.setAfterCommit([&](const std::string& file) {
        committed.push_back(file);
        threads.push_back(std::this_thread::get_id());
    });
    saves.setInt("coins", 3);
    ASSERT_TRUE(saves.save());
    auto writer = saves.writer("main.sgf");
    writer.write("gold", 100);
    ASSERT_TRUE(writer.commit());
    saves.waitForCommits();
    EXPECT_EQ(committed, (std::vector<std::string>{fb::SaveFiles::kDefaultFile, "main.sgf"}));
    // One entry for each of the two commits, both equal to the id of the thread running the test
    // and not the writer thread's.
    EXPECT_EQ(threads, std::vector<std::thread::id>(2, std::this_thread::get_id()));

    saves.setBeforeReplace([](const fs::path&) { return false; });
    auto failing = saves.writer("main.sgf");
    failing.write("gold", 200);
    EXPECT_TRUE(failing.commit());
    saves.waitForCommits();
    EXPECT_EQ(committed.size(), 2u);
}

TEST_F(SaveFilesTest, ADamagedMainFileOfAnyKindFallsBackToItsBackup) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> damage;
    };
    // Each entry damages a main file that was good a moment before. The random bytes are given
    // with their length of 5, since the zero in second place would otherwise end the string.
    const std::vector<Case> cases = {
        {"a number too big for a double",
         [](const fs::path& p) { std::ofstream(p) << R"({"gold": 0.635e43959236145})"; }},
        {"truncated", [](const fs::path& p) { std::ofstream(p) << R"({"gold": 3, "hero": {"na)"; }},
        {"random bytes",
         [](const fs::path& p) { std::ofstream(p, std::ios::binary) << std::string("\x7f\x00\xff{\x01", 5); }},
        {"nested 100,000 deep",
         [](const fs::path& p) {
             // The brackets are all closed, so this is well-formed JSON and only its depth can be
             // the reason to refuse it.
             std::ofstream(p) << "{\"a\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
         }},
        {"100 MB",
         [](const fs::path& p) {
             std::ofstream(p) << "{}";
             // Growing a file this way fills it with zero bytes, so 100 MB of them follow a valid
             // empty object.
             fs::resize_file(p, 100u << 20);
         }},
        {"missing", [](const fs::path& p) { fs::remove(p); }},
        {"a dangling link",
         [](const fs::path& p) {
             // A link cannot be created over an existing file, so that goes first. The link's
             // target does not exist: the name is there, but opening it finds nothing.
             fs::remove(p);
             fs::create_symlink("nowhere.sgf", p);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile("main.sgf", R"({"gold": 3})");
        writeFile("main.sgf.bak", R"({"gold": 2})");
        c.damage(dir / "main.sgf");
        {
            fb::SaveFiles saves(dir, log);
            auto reader = saves.reader("main.sgf");
            EXPECT_EQ(reader.status(), fb::LoadStatus::RestoredFromBackup);
            // value_or() gives 0 when the key is absent, so a failing case is reported and the
            // loop goes on, where a dereference would be undefined.
            EXPECT_EQ(reader.read("gold").value_or(0), 2);
        }
        // The restored copy is the main file now; the backup is still the good version.
        fb::SaveFiles again(dir, log);
        // Ok and not RestoredFromBackup: the first store wrote the restored content to the main
        // file, so the repair is not repeated at each start.
        EXPECT_EQ(again.reader("main.sgf").status(), fb::LoadStatus::Ok);
        EXPECT_EQ(readFile(dir / "main.sgf.bak"), R"({"gold": 2})");
        fs::remove_all(dir);
    }
}

TEST_F(SaveFilesTest, ARestoreInterruptedBeforeItsRenameLeavesTheBackupAndTheDamagedFileInPlace) {
    writeFile("main.sgf", "damaged");
    writeFile("main.sgf.bak", R"({"gold": 2})");
    {
        fb::SaveFiles saves(dir, log);
        // Stops the restore before its copy replaces the main file. The reader still delivers the
        // backup's content, because that was already read.
        saves.setBeforeReplace([](const fs::path&) { return false; });
        auto reader = saves.reader("main.sgf");
        EXPECT_EQ(reader.status(), fb::LoadStatus::RestoredFromBackup);
        EXPECT_EQ(*reader.read("gold"), 2);
    }
    // At that moment the start-up still finds the last good game, and the damaged text is kept.
    EXPECT_EQ(readFile(dir / "main.sgf.bak"), R"({"gold": 2})");
    ASSERT_FALSE(filesStartingWith("main.sgf.corrupt-").empty());
    EXPECT_EQ(readFile(filesStartingWith("main.sgf.corrupt-")[0]), "damaged");
    // Has no hook, so it stands for the next start after the interruption and must reach the same
    // gold from what was left on disk.
    fb::SaveFiles restart(dir, log);
    EXPECT_EQ(*restart.reader("main.sgf").read("gold"), 2);
}

TEST_F(SaveFilesTest, AFileTheCheckRefusesIsDamagedAndNeverBecomesTheBackup) {
    writeFile("main.sgf", R"({"gold": "lots"})");
    writeFile("main.sgf.bak", R"({"gold": 2})");
    // A check returns true to accept the document, or fills in `problem` and returns false. The
    // text then shows up in the reader's error. contains() comes first so that an absent key is
    // not looked up.
    auto goldIsANumber = [](const fb::Json& doc, std::string& problem) {
        if (doc.contains("gold") && doc["gold"].is_number()) return true;
        problem = "gold is not a number";
        return false;
    };
    fb::SaveFiles saves(dir, log);
    // The file parses and is an object, so without the check it would load as good. Refusing it
    // leads down the same path as damage: the file is kept aside and the backup restored.
    auto reader = saves.reader("main.sgf", goldIsANumber);
    EXPECT_EQ(reader.status(), fb::LoadStatus::RestoredFromBackup);
    EXPECT_EQ(*reader.read("gold"), 2);
    EXPECT_NE(reader.error().find("gold is not a number"), std::string::npos);
    EXPECT_EQ(readFile(dir / "main.sgf.bak"), R"({"gold": 2})");
    ASSERT_EQ(filesStartingWith("main.sgf.corrupt-").size(), 1u);
    EXPECT_EQ(readFile(filesStartingWith("main.sgf.corrupt-")[0]), R"({"gold": "lots"})");
}

TEST_F(SaveFilesTest, AMainFileThatCannotBeOpenedIsLeftAloneAndNeverWritten) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> place;
    };
    // Opening a FIFO for reading blocks until someone writes to it, and /dev/zero never ends. The
    // store has to find out what kind of file it has before reading, or the test would not finish.
    const std::vector<Case> cases = {
        {"a directory", [](const fs::path& p) { fs::create_directory(p); }},
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"a device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile("main.sgf.bak", R"({"gold": 2})");
        c.place(dir / "main.sgf");
        fb::SaveFiles saves(dir, log);
        auto reader = saves.reader("main.sgf");
        EXPECT_EQ(reader.status(), fb::LoadStatus::Inaccessible);
        EXPECT_NE(reader.error().find("left as it is"), std::string::npos);
        auto writer = saves.writer("main.sgf");
        writer.write("gold", 9);
        EXPECT_FALSE(writer.commit());
        // symlink_status() does not follow links, so in the device case it looks at the link
        // itself and would notice a regular file put in its place.
        EXPECT_EQ(fs::symlink_status(dir / "main.sgf").type() == fs::file_type::regular, false);
        EXPECT_EQ(readFile(dir / "main.sgf.bak"), R"({"gold": 2})");
        fs::remove_all(dir);
    }
}

TEST_F(SaveFilesTest, AFileUnreadableForItsPermissionsIsNotTakenForDamage) {
    // The superuser can read a file whatever its permission bits say, so the situation cannot be
    // set up.
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    writeFile("main.sgf", R"({"gold": 3})");
    writeFile("main.sgf.bak", R"({"gold": 2})");
    fs::permissions(dir / "main.sgf", fs::perms::none);
    fb::SaveFiles saves(dir, log);
    EXPECT_EQ(saves.reader("main.sgf").status(), fb::LoadStatus::Inaccessible);
    EXPECT_FALSE(saves.writer("main.sgf").commit());
    // Gives the test its own access back, to see that the content is untouched. A file that merely
    // cannot be read may hold a good save, so neither moving it aside nor restoring the older
    // backup would be right.
    fs::permissions(dir / "main.sgf", fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(readFile(dir / "main.sgf"), R"({"gold": 3})");
    EXPECT_TRUE(filesStartingWith("main.sgf.corrupt-").empty());
}

TEST_F(SaveFilesTest, NumbersOutOfRangeAreHeldAndInfinitiesStoredAsNumbers) {
    fb::SaveFiles saves(dir, log);
    saves.setDouble("far", std::numeric_limits<double>::infinity());
    saves.setFloat("nothing", std::nanf(""));
    ASSERT_TRUE(saves.save());
    // 1e39 is above the largest float, about 3.4e38. The two integers are the limits of a signed
    // 64-bit number and far outside an int.
    writeFile("other.sgf", R"({"big": 1e39, "wide": 9223372036854775807, "low": -9223372036854775808})");
    fb::SaveFiles after(dir, log);
    EXPECT_EQ(after.getDouble("far"), std::numeric_limits<double>::max());
    // The fallback is -1, so the 0 shows that the NaN was stored as a number and the key is not
    // merely absent.
    EXPECT_EQ(after.getFloat("nothing", -1), 0.f);
    // From here on the getters read other.sgf. A value out of range is held at the nearest limit
    // of the type asked for and does not wrap round or give the fallback.
    after.setDefaultFile("other.sgf");
    EXPECT_EQ(after.getFloat("big"), std::numeric_limits<float>::max());
    EXPECT_EQ(after.getInt("wide"), std::numeric_limits<int>::max());
    EXPECT_EQ(after.getInt("low"), std::numeric_limits<int>::min());
}

#include "platform/Log.h"
#include "tests/support/TestDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class LogFileTest : public ::testing::Test {
protected:
    ~LogFileTest() override { fs::remove_all(dir); }

    static std::vector<std::string> linesOf(const fs::path& path) {
        std::ifstream in(path);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    fs::path dir = forgebound::freshTestDir("log");
    std::string file = (dir / "game.log").string();
};

TEST_F(LogFileTest, AFullFileBecomesThePreviousOneAndTheNewestLinesFollowOnInANewFile) {
    constexpr uintmax_t kLimit = 100;
    fb::Log log;
    log.setEcho(false);
    ASSERT_TRUE(log.openFile(file));
    log.setFileLimit(kLimit);
    // Each line is "info: line NN" and its newline: 14 bytes, so seven fit in a file.
    for (int i = 10; i < 40; ++i) log.info("line " + std::to_string(i));

    EXPECT_LE(fs::file_size(file), kLimit);
    EXPECT_LE(fs::file_size(file + ".1"), kLimit);
    std::vector<std::string> older = linesOf(file + ".1"), newer = linesOf(file);
    ASSERT_FALSE(newer.empty());
    EXPECT_EQ(older.size(), 7u);
    EXPECT_EQ(newer.back(), "info: line 39");
    // No line is lost between the two files or cut in two.
    older.insert(older.end(), newer.begin(), newer.end());
    for (size_t i = 0; i < older.size(); ++i)
        EXPECT_EQ(older[i], "info: line " + std::to_string(40 - older.size() + i));
}

TEST_F(LogFileTest, AFileOpenedAgainCountsWhatItHeldAlready) {
    std::ofstream(file) << std::string(90, 'x') << "\n";
    fb::Log log;
    log.setEcho(false);
    ASSERT_TRUE(log.openFile(file));
    log.setFileLimit(100);
    log.info("line 10");
    EXPECT_EQ(linesOf(file + ".1").size(), 1u);
    EXPECT_EQ(linesOf(file), std::vector<std::string>{"info: line 10"});
}

TEST_F(LogFileTest, ARotationThatCannotHappenStopsTheFileAndSaysWhatToDo) {
    // A directory with something in it where the previous file goes: it cannot be replaced.
    fs::create_directories(file + ".1/inside");
    fb::Log log;
    log.setEcho(false);
    ASSERT_TRUE(log.openFile(file));
    log.setFileLimit(30);
    log.info("line 10");
    log.info("line 11");
    log.info("line 12");
    log.info("line 13");
    EXPECT_LE(fs::file_size(file), 30u);
    EXPECT_TRUE(log.contains("cannot rotate the log file " + file));
    EXPECT_TRUE(log.contains("Move " + file + ".1 out of the way"));
    // The lines are still kept (and go to stderr when echoed).
    EXPECT_TRUE(log.contains("line 13"));
}

} // namespace

/*
 * Checks which table a Localization reads, how it falls back and what it reports, through the
 * texts it returns and the lines it logs. The fixture owns a scratch directory and a log with its
 * echo off. A test that needs tables writes them before it constructs the Localization, and the
 * cache test rewrites them between two constructions. The last test does without the fixture and
 * loads the tables in the source tree's data directory.
 */
#include "platform/Localization.h"

#include "platform/DataCache.h"
#include "platform/Log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <random>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A data directory with its own localization tables, removed afterwards.
class LocalizationTest : public ::testing::Test {
protected:
    // The random suffix keeps test runs at the same time out of each other's directory. The
    // localization directory must exist before table() runs, since an ofstream does not create
    // directories and the text would be lost without an error.
    LocalizationTest() {
        std::random_device seed;
        dir = fs::temp_directory_path() / ("fb-loc-test-" + std::to_string(seed()));
        fs::create_directories(dir / "localization");
        log.setEcho(false);
    }
    ~LocalizationTest() override { fs::remove_all(dir); }
    // Replaces any earlier table of the same code. The stream is a temporary, so the file is
    // flushed and closed when the statement ends, before the next line can read it.
    void table(const std::string& code, const std::string& text) {
        std::ofstream(dir / "localization" / (code + ".json")) << text;
    }

    fs::path dir;
    fb::Log log;
};

TEST_F(LocalizationTest, ChineseLanguagesReadTheChineseTable) {
    table("en", R"({"ok": "OK"})");
    table("zh", R"({"ok": "确定"})");
    struct Case {
        const char* language;
        bool chinese;
    };
    // French has no table in the directory, yet it must show the English text and still report
    // French as its language.
    for (const Case& c : {Case{"ChineseSimplified", true}, Case{"ChineseTraditional", true}, Case{"Chinese", true},
                          Case{"English", false}, Case{"French", false}}) {
        SCOPED_TRACE(c.language);
        fb::Localization loc(dir, c.language, log);
        EXPECT_EQ(loc.isChinese(), c.chinese);
        EXPECT_EQ(loc.language(), c.language);
        EXPECT_EQ(loc.text("ok"), c.chinese ? "确定" : "OK");
    }
}

TEST_F(LocalizationTest, AMissingKeyFallsBackToEnglishThenToTheKeyLoggedOnce) {
    table("en", R"({"ok": "OK", "cancel": "Cancel"})");
    table("zh", R"({"ok": "确定"})");
    fb::Localization loc(dir, "ChineseSimplified", log);
    EXPECT_EQ(loc.text("cancel"), "Cancel");
    EXPECT_EQ(loc.text("nowhere"), "nowhere");
    EXPECT_EQ(loc.text("nowhere"), "nowhere");
    size_t reports = 0;
    // Each line that names the quoted key adds 1, so two lookups that both logged would give 2.
    for (const std::string& line : log.lines()) reports += line.find("\"nowhere\"") != std::string::npos;
    EXPECT_EQ(reports, 1u);
}

TEST_F(LocalizationTest, BrokenTablesAreReportedWithTheirPathAndTheGameRunsInEnglish) {
    table("en", R"({"ok": "OK", "count": 3})");
    // This text breaks off after a comma, so the whole table is unusable and "ok" comes from
    // English. In the English table the number spoils only its own key.
    table("zh", R"({"ok": "确定",)");
    fb::Localization loc(dir, "Chinese", log);
    EXPECT_EQ(loc.text("ok"), "OK");
    EXPECT_TRUE(log.contains((dir / "localization" / "zh.json").string() + " cannot be used (not valid JSON"));
    EXPECT_TRUE(log.contains("\"count\" must be a text"));
}

TEST_F(LocalizationTest, ASharedCacheKeepsOnlyTablesReadWithoutAProblem) {
    table("en", R"({"ok": "OK"})");
    table("zh", R"({"ok": "确定", "count": 3})");
    fb::DataCache cache;
    fb::Localization first(dir, "Chinese", log, &cache);
    // Both files change after the first load, so each text tells where it came from: "OK" can only
    // be the cached English table and "好" only a fresh read of the Chinese one.
    table("en", R"({"ok": "Okay"})");
    table("zh", R"({"ok": "好"})");
    fb::Log secondLog;
    secondLog.setEcho(false);
    fb::Localization second(dir, "Chinese", secondLog, &cache);
    // The rewritten Chinese table has no "count" and neither has the English one, so the key
    // itself comes back.
    EXPECT_EQ(second.text("count"), "count");
    EXPECT_EQ(second.text("ok"), "好") << "the table with a problem was read again";
    fb::Localization english(dir, "English", secondLog, &cache);
    EXPECT_EQ(english.text("ok"), "OK") << "the sound table was kept";
}

TEST_F(LocalizationTest, ATableThatCannotBeReadIsReportedNotFatal) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> place;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"a number too big for a double", [](const fs::path& p) { std::ofstream(p) << R"({"ok": 0.6e43959236145})"; },
         "not valid JSON"},
        {"a directory", [](const fs::path& p) { fs::create_directory(p); }, "it is a directory"},
        {"nested deep", [](const fs::path& p) { std::ofstream(p) << std::string(100000, '['); }, "it nests deeper"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path en = dir / "localization" / "en.json";
        // The previous case may have left a directory under this name, which an ofstream could not
        // open, so remove_all clears either kind.
        fs::remove_all(en);
        c.place(en);
        fb::Localization loc(dir, "English", log);
        EXPECT_EQ(loc.text("ok"), "ok");
        // The log is shared by the cases and the path is the same in each, so the differing reason
        // is what ties a line to its case.
        EXPECT_TRUE(log.contains(en.string() + " cannot be used (" + c.reason)) << c.reason;
    }
}

TEST_F(LocalizationTest, MissingTablesAreReportedAndKeysShown) {
    fb::Localization loc(dir / "nothing", "English", log);
    EXPECT_EQ(loc.text("engine.ok"), "engine.ok");
    EXPECT_TRUE(log.contains((dir / "nothing" / "localization" / "en.json").string() + " is missing"));
}

TEST(LocalizationTables, TheShippedTablesLoadCleanlyInBothLanguages) {
    fb::Log log;
    log.setEcho(false);
    fb::Localization english(fs::path(FB_SOURCE_DIR) / "data", "English", log);
    fb::Localization chinese(fs::path(FB_SOURCE_DIR) / "data", "Chinese", log);
    EXPECT_EQ(english.text("engine.ok"), "OK");
    EXPECT_EQ(chinese.text("engine.ok"), "确定");
    // A key absent from the Chinese table would fall back to the English text, so two differing
    // texts show that the Chinese table has its own entry.
    EXPECT_NE(chinese.text("engine.saveLost"), english.text("engine.saveLost"));
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

} // namespace

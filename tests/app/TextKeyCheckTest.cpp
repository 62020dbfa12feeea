/*
 * Checks the search for text keys, the dotted names that stand for translated texts: first
 * looksLikeTextKey and textKeysInSource on literals, then checkTextKeys on a small data folder,
 * then the game's own data and sources. In the fixture tests tables() writes the two language
 * files, and run() afterwards returns the number of problems and the printed report. The tests
 * that read under FB_SOURCE_DIR fail when the game itself lacks a translation.
 */
#include "app/TextKeyCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// The accepted keys start with a small letter and have two or more parts split by dots, none of
// them empty. "map.title." has an empty last part, which keeps out prefixes that code completes
// with a number. "cloud.json" has the shape of a key and is turned down for its ending.
TEST(TextKeyCheck, RecognisesKeysButNotFileNamesOrTexts) {
    struct Case {
        const char* text;
        bool key;
    } cases[] = {
        {"skill.0", true},       {"pet.name.3", true},  {"ability.ui.selectTitle", true},
        {"leaderboard.", false}, {"map.title.", false}, {"cloud.json", false},
        {"gameData.sgf", false}, {"Lv. 1", false},      {"Loading...", false},
        {"skill", false},        {"a..b", false},       {".a", false},
        {"Skill.0", false},      {"0.5", false},        {"mergeScene/ui.json", false},
    };
    for (const Case& c : cases) EXPECT_EQ(forgebound::looksLikeTextKey(c.text), c.key) << c.text;
}

TEST(TextKeyCheck, FindsKeyLiteralsOfASourceButNotThoseInComments) {
    // The '"' character must not open a string, or the quotes after it would pair up wrongly, and
    // the escaped quotes must not close one. "title" has no dot and the prefix ends in one, so two
    // keys remain, in the order of the source.
    std::string source = R"cpp(
        // "comment.key" is not a use
        setLabel(menu, "title", "ability.ui.selectTitle");
        char quote = '"';
        text("a \"quoted\" word"); show(texts.text("notice.notEnoughGold"));
        std::string prefix = "map.title." + index;
    )cpp";
    std::vector<std::string> keys = forgebound::textKeysInSource(source);
    EXPECT_EQ(keys, (std::vector<std::string>{"ability.ui.selectTitle", "notice.notEnoughGold"}));
}

// A small data directory: tables, a scene with a text key, a table of battle scenes.
struct KeyFixture : ::testing::Test {
    fs::path dir = fs::temp_directory_path() /
                   ("fb-textkeys-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // The scene's Text uses "quest.title" and the battle scene table uses "scene.name.0". The
    // language files are not written here, so a test has to call tables() before run().
    void SetUp() override {
        fs::create_directories(dir / "localization");
        fs::create_directories(dir / "scenes");
        fs::create_directories(dir / "tables");
        std::ofstream(dir / "tables" / "gameScenes.json") << R"({"gameScenes": [{"name": "scene.name.0"}]})";
        std::ofstream(dir / "scenes" / "s.json")
            << R"({"objects": [{"name": "t", "components": [{"type": "Text", "key": "quest.title", "text": "Quests"}]}]})";
    }
    void TearDown() override { fs::remove_all(dir); }
    void tables(const std::string& en, const std::string& zh) {
        std::ofstream(dir / "localization" / "en.json") << en;
        std::ofstream(dir / "localization" / "zh.json") << zh;
    }
    // Replaces what out held, so the report belongs to this run alone.
    int run(std::string& out) {
        std::ostringstream o;
        int n = forgebound::checkTextKeys(dir, o);
        out = o.str();
        return n;
    }
};

TEST_F(KeyFixture, PassesWhenEveryUsedKeyHasBothTexts) {
    tables(R"({"quest.title": "Quests", "scene.name.0": "Urban Ruins", "map.title.0": "Urban"})",
           R"({"quest.title": "任务", "scene.name.0": "城市废墟", "map.title.0": "城市"})");
    std::string out;
    EXPECT_EQ(run(out), 0) << out;
}

TEST_F(KeyFixture, AKeyWithoutItsChineseTextFailsWithFilePointerAndLanguage) {
    tables(R"({"quest.title": "Quests", "scene.name.0": "Urban Ruins", "map.title.0": "Urban"})",
           R"({"scene.name.0": "城市废墟", "map.title.0": "城市"})");
    std::string out;
    EXPECT_EQ(run(out), 2) << out; // the scene's use and the English-only entry
    // The place is a JSON pointer counted from 0: the first object, its first component, the "key"
    // field.
    EXPECT_NE(out.find((dir / "scenes" / "s.json").string() +
                       ": /objects/0/components/0/key: the text key \"quest.title\" has no Chinese text"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("\"quest.title\" has no Chinese text in zh.json"), std::string::npos) << out;
}

TEST_F(KeyFixture, AMapTitleIsNeededForEveryBattleScene) {
    // No file spells out "map.title.0": it follows from the entry's place, 0, in gameScenes. Both
    // tables lack it, so comparing them with each other would not show the gap.
    tables(R"({"quest.title": "Quests", "scene.name.0": "Urban Ruins"})",
           R"({"quest.title": "任务", "scene.name.0": "城市废墟"})");
    std::string out;
    EXPECT_EQ(run(out), 2) << out; // no English and no Chinese map title
    EXPECT_NE(out.find("\"map.title.0\" has no English text"), std::string::npos) << out;
}

TEST(TextKeyCheck, TheGamesDataHasEveryTextInBothLanguages) {
    std::ostringstream out;
    EXPECT_EQ(forgebound::checkTextKeys(fs::path(FB_SOURCE_DIR) / "data", out), 0) << out.str();
}

TEST(TextKeyCheck, EveryKeyTheCodeUsesHasBothTexts) {
    std::ostringstream out;
    int problems = 0;
    // load() gets the count by reference, so problems it meets in the tables add up with the
    // missing texts found below.
    forgebound::TextTables tables = forgebound::TextTables::load(fs::path(FB_SOURCE_DIR) / "data", out, problems);
    // Counts uses, not different keys: a key found in two files counts twice.
    size_t keys = 0;
    // The iterator throws if a folder does not exist, so a renamed folder fails the test instead
    // of dropping out of the scan. A new source folder has to be added to this list by hand.
    for (const char* folder : {"core", "board", "battle", "powerups", "rewards", "services", "ui", "app"}) {
        for (auto& entry : fs::recursive_directory_iterator(fs::path(FB_SOURCE_DIR) / folder)) {
            if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
            std::ifstream in(entry.path());
            // The extra brackets around the first argument keep this line from being read as the
            // declaration of a function.
            std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            for (const std::string& key : forgebound::textKeysInSource(source)) {
                ++keys;
                problems += forgebound::checkTranslated(tables, key, entry.path().string(), out);
            }
        }
    }
    // A scan that found nothing would leave the problems at 0 and pass, hence this lower bound.
    EXPECT_GT(keys, 20u); // the scan finds the code's keys at all
    EXPECT_EQ(problems, 0) << out.str();
}

} // namespace

/*
 * Runs checkData over a private copy of the game's data, first as it is and then damaged in one
 * way at a time. A case calls freshCopy, harms the copy by deleting, replacing or editing a file,
 * and then calls check, which gives back the number of problems and the text of the report. The
 * undamaged copy must give 0; a damaged one must give more than 0 and a message with the path of
 * the file at fault. The copy has to be made first, since the damage works on the files under
 * `data`.
 */
#include "app/DataCheck.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// A copy of the game's data in a directory of the test's own, which a case then damages.
struct DamagedData : ::testing::Test {
    // The test's name and the process id are part of the path, so tests running at the same time
    // in several processes do not delete each other's copies.
    fs::path root = fs::temp_directory_path() /
                    ("fb-datacheck-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                     "-" + std::to_string(::getpid()));
    // One level below `root`, so a case can put a file beside the data directory, outside it, and
    // TearDown still removes it. It must stay declared after `root`, as members are initialised in
    // that order.
    fs::path data = root / "data";

    void TearDown() override {
        // With an error code remove_all reports a failure there instead of throwing out of the
        // cleanup.
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    void freshCopy() {
        // The cases of one test share this directory. Without the removal the damage of the case
        // before would stay, and fs::copy would fail on files that already exist.
        fs::remove_all(root);
        fs::create_directories(root);
        fs::copy(FB_SOURCE_DIR "/data", data, fs::copy_options::recursive);
    }
    // Replaces the first `from` in a data file with `to`.
    void edit(const std::string& file, const std::string& from, const std::string& to) {
        std::ifstream in(data / file);
        std::stringstream text;
        text << in.rdbuf();
        std::string s = text.str();
        size_t at = s.find(from);
        // A fatal failure leaves edit before anything is written, so a pattern that no longer
        // matches the game's data shows up here and not as a puzzling report.
        ASSERT_NE(at, std::string::npos) << from << " is not in " << file;
        s.replace(at, from.size(), to);
        // The temporary stream is closed at the end of the statement, so the new text is on disk
        // before checkData reads it.
        std::ofstream(data / file) << s;
    }
    int check(std::string& out) {
        std::ostringstream report;
        int problems = forgebound::checkData(data, report);
        out = report.str();
        return problems;
    }
};

TEST_F(DamagedData, TheGamesOwnDataHasNoProblems) {
    freshCopy();
    std::string out;
    EXPECT_EQ(check(out), 0) << out;
    EXPECT_NE(out.find("no problems"), std::string::npos) << out;
}

TEST_F(DamagedData, EveryDamageIsFoundAndNamesItsFile) {
    const std::string ui = "scenes/mergeScene/ui.json";
    // Ends before the list's closing bracket, so the match holds whatever entries follow, and a
    // replacement has to end at the same point to keep the JSON whole.
    const std::string firstInclude = R"("include": ["ui/boardFields.json")";
    struct Case {
        const char* name;
        std::function<void()> damage;
        std::string file;     // the file the message must name, inside the copy
        std::string expected; // and what it must say
    } cases[] = {
        {"a rig file the hero needs is deleted", [&] { fs::remove(data / "rig/hero.json"); }, "rig/hero.json",
         "does not exist; the game needs it (mergeGameController.HeroSpriteCollection"},
        {"the boss gear rig is deleted", [&] { fs::remove(data / "rig/monsterBossGear.json"); },
         "rig/monsterBossGear.json", "mergeMonsterExtraBossSpriteCollection"},
        {"the monsters' rig is deleted", [&] { fs::remove(data / "rig/monsters.json"); }, "rig/monsters.json",
         "mergeMonsterSpriteCollection"},
        {"the pets' rig is deleted", [&] { fs::remove(data / "rig/pets.json"); }, "rig/pets.json",
         "petSpriteCollection"},
        {"the game scene is deleted", [&] { fs::remove(data / "scenes/mergeScene.json"); }, "scenes/mergeScene.json",
         "rudarOduvLoadingScene.sceneName"},
        {"the loading scene is deleted", [&] { fs::remove(data / "scenes/mergeLoadingScene.json"); },
         "scenes/mergeLoadingScene.json", "the game starts with this scene"},
        {"the service settings are a directory",
         [&] {
             // The file has to go first, because a directory cannot be created under a name that a
             // file holds.
             fs::remove(data / "services.json");
             fs::create_directory(data / "services.json");
         },
         "services.json", "it is a directory"},
        {"a tween has an empty ease",
         [&] { edit("scenes/mergeScene/ui/tutorial.json", R"("ease": "InOutSine")", R"("ease": "")"); },
         "scenes/mergeScene/ui/tutorial.json", "TweenAnimation.ease: unknown ease ''"},
        {"an include names no file", [&] { edit(ui, firstInclude, R"("include": ["ui/boardFieldz.json")"); }, ui,
         "include \"ui/boardFieldz.json\" names"},
        {"an include climbs out of the data directory",
         [&] {
             // From scenes/mergeScene three steps up lead to `root`, where this file does exist,
             // so the complaint has to be about the place and not about a missing file.
             std::ofstream(root / "outside.json") << "{}";
             edit(ui, firstInclude, R"("include": ["../../../outside.json")");
         },
         ui, "leads outside the data directory"},
        {"an include is an absolute path",
         [&] { edit(ui, firstInclude, R"("include": [")" + (data / "tables/pets.json").string() + "\""); }, ui,
         "is an absolute path"},
        {"an include goes through a link to outside",
         [&] {
             // The include's own text stays inside the data directory; only following the link
             // shows that its target lies in `root`.
             std::ofstream(root / "outside.json") << "{}";
             fs::create_symlink(root / "outside.json", data / "scenes/mergeScene/ui/link.json");
             edit(ui, firstInclude, R"("include": ["ui/link.json")");
         },
         ui, "leads outside the data directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshCopy();
        c.damage();
        std::string out;
        EXPECT_GT(check(out), 0) << out;
        const std::string line = (data / c.file).string() + ": ";
        size_t at = out.find(line);
        // Fatal, because `at` is the starting point of the search below: the expected words must
        // come after the file's name in the report.
        ASSERT_NE(at, std::string::npos) << "no message names " << line << " in:\n" << out;
        EXPECT_NE(out.find(c.expected, at), std::string::npos) << out;
        EXPECT_EQ(out.find("no problems"), std::string::npos) << out;
    }
}

} // namespace

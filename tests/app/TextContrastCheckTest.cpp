/*
 * Runs forgebound::checkTextContrast on small scenes in a temporary folder and compares the number
 * of problems it returns and, in two tests, the text it prints. window() writes the JSON of a
 * panel with a label; check() wraps such an object in a canvas, builds the scene with an engine
 * and passes the object tree on with the paths of the scene and the sprite file. SetUp() has to
 * write the sprites before check() runs, and the test with an included scene part writes that part
 * first.
 */
#include "app/TextContrastCheck.h"

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/SceneLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// A data directory with a few sprites and one scene file per test.
struct ContrastFixture : ::testing::Test {
    // The test's name is part of the path, so tests of this fixture that run at the same time in
    // separate processes keep their files apart.
    fs::path dir = fs::temp_directory_path() /
                   ("fb-contrast-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    void SetUp() override {
        fs::create_directories(dir / "scenes" / "parts");
        fs::create_directories(dir / "art");
        // The stream is a temporary, so it is closed and its text written out at the end of this
        // statement, before a test reads it. The panel is white, so a tint on it gives the tint's
        // own colour; the gradients have two ends to judge.
        std::ofstream(dir / "art" / "sprites.json") << R"({"sprites": {
            "panel": {"shape": "rounded", "color": "#ffffff"},
            "dark": {"shape": "gradient", "top": "#3a4a6a", "bottom": "#1e2638"},
            "light_button": {"shape": "gradient", "top": "#20305a", "bottom": "#f0f0f0"}}})";
    }
    void TearDown() override { fs::remove_all(dir); }

    // Checks a scene whose canvas holds `window` (an object written in the scene's JSON).
    std::string check(const std::string& window, int* problems = nullptr) {
        // Opening the file empties it, so a second check() in the same test replaces the earlier
        // scene.
        std::ofstream(dir / "scenes" / "s.json")
            << R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" << window
            << "]}]}";
        fb::EngineConfig c;
        c.dataDir = dir;
        c.saveDir = dir / "save";
        c.logToStderr = false;
        fb::Engine engine(c);
        auto roots = fb::SceneLoader::build(engine, dir / "scenes" / "s.json");
        std::ostringstream out;
        int n = forgebound::checkTextContrast(roots, dir / "scenes" / "s.json", dir / "art" / "sprites.json", out);
        // The roots go while the engine still lives, since it is a local that ends with this call.
        // The count and the printed text do not depend on either.
        for (fb::Object* root : roots) engine.destroyImmediate(*root);
        if (problems) *problems = n;
        return out.str();
    }
};

// textRect is pasted in front of the "components" key as it stands, so a caller that passes one
// must end it with a comma.
std::string window(const std::string& image, const std::string& textColor, const std::string& textRect = "") {
    return R"({"name": "w", "rect": {"size": [400, 200]}, "components": [)" + image +
           R"(], "children": [{"name": "label", )" + textRect +
           R"("components": [{"type": "Text", "text": "Hi", "color": ")" + textColor + R"("}]}]})";
}

TEST_F(ContrastFixture, WhiteTextOnAnUntintedLightPanelFailsWithFilePathAndBothColours) {
    int problems = 0;
    std::string out = check(window(R"({"type": "Image", "sprite": "panel"})", "#ffffff"), &problems);
    EXPECT_EQ(problems, 1);
    EXPECT_NE(out.find("s.json: Canvas/w/label: text colour #ffffff on #ffffff (panel Canvas/w)"), std::string::npos)
        << out;
}

TEST_F(ContrastFixture, JudgesTintsGradientEndsAndSeeThroughPanels) {
    struct Case {
        const char* image;
        const char* text;
        int problems;
    } cases[] = {
        {R"({"type": "Image", "sprite": "panel", "color": "#2c3e5c"})", "#ffffff", 0}, // tinted dark
        {R"({"type": "Image", "sprite": "dark"})", "#ffffff", 0},
        {R"({"type": "Image", "sprite": "dark"})", "#3a4a6a", 1},
        {R"({"type": "Image", "sprite": "light_button"})", "#ffffff", 1},         // its light end fails
        {R"({"type": "Image", "sprite": "", "color": "#000000"})", "#ffe070", 0}, // a plain rectangle
        // Faint black over an unknown world may show white behind.
        {R"({"type": "Image", "sprite": "", "color": "#00000030"})", "#ffffff", 1},
        {R"({"type": "Image", "sprite": "panel", "color": "#ffffff00"})", "#ffffff", 0}, // invisible: no panel
    };
    // The faint black has alpha 0x30, 48 of 255 or about 19 percent, so over white it leaves about
    // 207 of 255, too light for white text. The panel with alpha 00 does not count as a background
    // at all.
    for (const Case& c : cases) {
        // Starts at a value no case expects, so a count that was never written shows up as a
        // failure.
        int problems = -1;
        std::string out = check(window(c.image, c.text), &problems);
        EXPECT_EQ(problems, c.problems) << c.image << " / " << c.text << "\n" << out;
    }
}

// A parent is drawn before its children and these in their order, so "w" and "badge" come before
// the label. The badge is 40 wide and 150 aside, which leaves the dark window. Taking either white
// image for the background would give 1 problem.
TEST_F(ContrastFixture, ThePanelBehindIsTheLastDrawnImageHoldingTheTextsCentre) {
    // A dark backdrop, then a white badge to the side, then the label: the badge is not behind it.
    std::string scene =
        R"({"name": "w", "rect": {"size": [400, 200]}, "components": [{"type": "Image", "sprite": "dark"}],
        "children": [
          {"name": "badge", "position": [150, 0], "rect": {"size": [40, 40]}, "components": [{"type": "Image", "sprite": "panel"}]},
          {"name": "label", "rect": {"size": [100, 40]}, "components": [{"type": "Text", "text": "Hi", "color": "#ffffff"}]},
          {"name": "cover", "rect": {"size": [100, 40]}, "components": [{"type": "Image", "sprite": "panel"}]}]})";
    int problems = -1;
    std::string out = check(scene, &problems);
    EXPECT_EQ(problems, 0) << out; // "cover" is drawn after the label, so it is not behind it
}

TEST_F(ContrastFixture, NamesTheIncludedFileThatHoldsTheText) {
    // Written before check(), because building the scene reads the included file. The include path
    // starts from the folder of s.json.
    std::ofstream(dir / "scenes" / "parts" / "win.json")
        << window(R"({"type": "Image", "sprite": "panel"})", "#ffffff");
    std::string out = check(R"({"include": "parts/win.json"})");
    EXPECT_NE(out.find((dir / "scenes" / "parts" / "win.json").string() + ": Canvas/w/label"), std::string::npos)
        << out;
}

TEST_F(ContrastFixture, TextsOverTheBattleWorldAreNotJudged) {
    int problems = -1;
    // Neither the canvas nor "hud" has an image, so there is no panel to compare the white text
    // with, and it is passed over instead of being counted.
    check(R"({"name": "hud", "components": [{"type": "Text", "text": "BOSS", "color": "#ffffff"}]})", &problems);
    EXPECT_EQ(problems, 0);
}

} // namespace

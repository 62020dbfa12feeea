/*
 * Loads sprite mappings into a real atlas and checks the pictures by drawing them to the shared
 * window and reading pixels back, and the errors by their text. mapping() writes the JSON under
 * test to a file, a SpriteLibrary reads it together with the icon set that SetUp wrote, and
 * drawScaled() or loadError() shows the result. Tests of the icon set change or remove that file
 * before they build the library, since it is read during construction.
 */
#include "SdlFixture.h"

#include "backends/sdl/SpriteLibrary.h"
#include "platform/Error.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace {

namespace fs = std::filesystem;

class SpriteLibraryTest : public ::testing::Test {
protected:
    sdltest::Window& window = sdltest::sharedWindow();
    // Made from the window's renderer, so it is declared after the window. The libraries of a test
    // share this one atlas.
    fb::TextureAtlas atlas{window.renderer(), 1024, 1024};
    fs::path dir = fs::temp_directory_path() / ("fb-sprites-" + std::to_string(::getpid()));
    fs::path icons = dir / "icons.json";
    void SetUp() override {
        fs::create_directories(dir);
        std::ofstream(icons)
            << R"({"icons": {"coin": {"body": "<circle cx=\"256\" cy=\"256\" r=\"200\" fill=\"currentColor\"/>"}}})";
    }
    void TearDown() override { fs::remove_all(dir); }
    // Writes to the same file at each call, so a mapping lasts until the next one is written. The
    // stream closes at the end of its statement, before the path is handed to a library.
    fs::path mapping(const std::string& sprites) {
        fs::path file = dir / "sprites.json";
        std::ofstream(file) << R"({"sprites": )" << sprites << "}";
        return file;
    }
    // Clears the window to `background` and draws the sprite's atlas slot scaled into `square`.
    void drawScaled(const fb::SpriteLibrary::Sprite& sprite, SDL_Color background, SDL_Rect square) {
        SDL_SetRenderDrawColor(window.renderer(), background.r, background.g, background.b, 255);
        SDL_RenderClear(window.renderer());
        SDL_RenderCopy(window.renderer(), atlas.texture(sprite.slot.page), &sprite.slot.area, &square);
    }
    // Gives the message of the error that the load throws, or an empty text if it succeeds, in
    // which case the callers' searches for a mention fail. Exceptions of other types are not
    // caught here: they escape and fail the test, so a library exception that leaks out is
    // noticed.
    std::string loadError(const std::string& sprites) {
        try {
            fb::SpriteLibrary library(atlas, mapping(sprites), icons);
        } catch (const fb::Error& e) {
            return e.what();
        }
        return "";
    }
};

TEST_F(SpriteLibraryTest, EverySpriteOfTheGameLoadsFromTheInstalledIconSet) {
    fs::path data = FB_SOURCE_DIR "/data";
    fb::SpriteLibrary library(atlas, fb::SpriteLibrary::spritesFile(data), fb::SpriteLibrary::iconSetFile(data));
    for (const char* kind : {"weapon", "armor", "helmet"})
        for (int level = 0; level < 40; ++level) {
            char name[16];
            // Levels are padded to two digits, as in weapon_07. The longest name, helmet_39, has
            // nine characters and fits the buffer with its end mark.
            std::snprintf(name, sizeof name, "%s_%02d", kind, level);
            EXPECT_NE(library.find(name), nullptr) << name;
        }
    for (const char* name : {"gold", "gem", "box_supply", "box_shop", "box_boss_3", "btn_close", "lock", "pet_4",
                             "skill_4", "ammo_3", "bg_4", "monster_0", "hero_body", "panel"})
        EXPECT_NE(library.find(name), nullptr) << name;
}

TEST_F(SpriteLibraryTest, AnIconIsDrawnInItsMappedColourNotGrey) {
    fb::SpriteLibrary library(atlas, mapping(R"({"coin": {"icon": "coin", "color": "#ff0000", "size": [64, 64]}})"),
                              icons);
    const auto& coin = library.require("coin");
    EXPECT_EQ(coin.slot.area.w, 64);
    drawScaled(coin, {0, 0, 0, 255}, {0, 140, 360, 360});
    // The square starts at (0, 140) with a side of 360, so (180, 320) is its middle and (4, 144)
    // lies just inside its top left corner, beyond the circle.
    SDL_Color middle = window.pixel(180, 320), corner = window.pixel(4, 144);
    EXPECT_EQ(middle.r, 255);
    EXPECT_EQ(middle.g, 0);
    EXPECT_EQ(corner.r, 0) << "outside the circle stays transparent";
}

TEST_F(SpriteLibraryTest, ADrawingIsDrawnInItsOwnColoursWithoutTheIconSet) {
    // Without the file, a load that opened the icon set for a mapping with no icons would fail.
    fs::remove(icons);
    // A square on the left half in red, outlined in black; the right half stays clear.
    fb::SpriteLibrary library(
        atlas,
        mapping(
            R"({"part": {"svg": "<rect x='5' y='5' width='40' height='90' fill='#ff0000' stroke='#000000' stroke-width='4'/>", "size": [50, 50]}})"),
        icons);
    const auto& part = library.require("part");
    EXPECT_EQ(part.slot.area.w, 50);
    // A blue background tells clear from painted: blue comes through where the sprite is
    // transparent and is 0 under the opaque red.
    drawScaled(part, {0, 0, 255, 255}, {0, 0, 400, 400});
    // A drawing of 100 units over 400 pixels has 4 pixels to a unit. The stroke, 4 units wide
    // around x = 5, covers units 3 to 7, that is pixels 12 to 28, so column 20 hits it. Column 100
    // is unit 25, in the fill, and column 300 is unit 75, right of the square.
    SDL_Color inside = window.pixel(100, 200), edge = window.pixel(20, 200), outside = window.pixel(300, 200);
    EXPECT_EQ(inside.r, 255);
    EXPECT_EQ(inside.b, 0);
    EXPECT_LT(edge.r + edge.g, 60) << "the outline is dark";
    EXPECT_EQ(outside.b, 255) << "outside the drawing stays transparent";
}

TEST_F(SpriteLibraryTest, BadEntriesFailWithTheSpriteAndWhatIsWrong) {
    struct Case {
        const char* sprites;
        // Texts that must all occur in the message: the sprite's name first, so that a bad entry
        // can be found in a long mapping, then what is wrong with it.
        std::vector<const char*> mentions;
    } cases[] = {
        {R"({"sword": {"icon": "no-such-icon", "color": "#ffffff"}})",
         {"sword", "no-such-icon", "not in the game-icons set"}},
        {R"({"panel": {"shape": "star"}})", {"panel", "unknown shape \"star\""}},
        {R"({"tail": {"svg": 3}})", {"tail", "\"svg\" is the drawing's SVG elements"}},
        {R"({"tail": {"svg": "<path d='M0 0'/>", "size": [40, 60]}})", {"tail", "square"}},
        {R"({"coin": {"icon": "coin", "color": "gold"}})", {"coin", "#rrggbb"}},
        {R"({"coin": {"icon": "coin", "colour": "#ffffff"}})", {"coin", "unknown key \"colour\""}},
        {R"({"bar": {"shape": "rounded", "size": [10, 10], "slice": 6}})", {"bar", "slice"}},
        {R"({"bg": {"shape": "gradient", "size": [0, 10]}})", {"bg", "size"}},
        // Values of the wrong type or beyond range once escaped as library exceptions and aborted.
        {R"({"bar": {"shape": "rounded", "slice": "wide"}})", {"bar", "\"slice\" must be a whole number"}},
        {R"({"bar": {"shape": "rounded", "radius": "round"}})", {"bar", "\"radius\" must be a number"}},
        {R"({"bar": {"shape": "rounded", "radius": 1e300}})", {"bar", "\"radius\""}},
    };
    for (const Case& c : cases) {
        std::string error = loadError(c.sprites);
        for (const char* m : c.mentions) EXPECT_NE(error.find(m), std::string::npos) << c.sprites << " gave: " << error;
    }
}

TEST_F(SpriteLibraryTest, AnIconSetThatIsNotUsableFailsWithAMessage) {
    struct Case {
        const char* name;
        std::function<void()> damage;
        std::string mention;
    };
    // The functions capture the fixture by reference and do nothing until the loop below calls
    // them, one bad icon set at a time.
    const std::vector<Case> cases = {
        {"an icon set that is a list", [&] { std::ofstream(icons) << "[1, 2]"; }, "icons.json"},
        {"an icon whose body is a number", [&] { std::ofstream(icons) << R"({"icons": {"coin": {"body": 3}}})"; },
         "icon \"coin\""},
        {"an icon set that is a directory", [&] { fs::create_directory(icons); },
         "icons.json: cannot read the file: it is a directory"},
        {"a huge number in the icon set", [&] { std::ofstream(icons) << R"({"icons": {}, "n": 1e99999})"; },
         "icons.json: not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The path may hold a file or, after the directory case, a directory. remove_all clears
        // both; a stream could not open the path while a directory stands there.
        fs::remove_all(icons);
        c.damage();
        std::string error = loadError(R"({"coin": {"icon": "coin"}})");
        EXPECT_FALSE(error.empty());
        EXPECT_NE(error.find(c.mention), std::string::npos) << error;
    }
}

TEST_F(SpriteLibraryTest, AMissingIconSetSaysHowToInstallIt) {
    fs::remove(icons);
    std::string error = loadError(R"({"coin": {"icon": "coin"}})");
    EXPECT_NE(error.find("scripts/fetch-icons.sh"), std::string::npos) << error;
}

TEST_F(SpriteLibraryTest, ANameNotInTheMappingFailsWithItsName) {
    // The entry gives neither colour nor size and still loads: both may be left out for an icon.
    fb::SpriteLibrary library(atlas, mapping(R"({"coin": {"icon": "coin"}})"), icons);
    EXPECT_EQ(library.find("gem"), nullptr);
    try {
        library.require("gem");
        // Reached if require returns; without it a lookup that does not throw would pass
        // unnoticed.
        FAIL() << "no error";
    } catch (const fb::Error& e) {
        EXPECT_NE(std::string(e.what()).find("\"gem\""), std::string::npos) << e.what();
    }
}

} // namespace

/*
 * Checks when the sprite library takes its pictures from the cache file and when it draws them
 * anew. A test writes a mapping and an icon set into a directory of its own, calls load() several
 * times with a change in between, and looks at fromCache, at the coin's place in the atlas and at
 * a pixel read back from the window. The state that passes from one load to the next is on disk,
 * since a load builds a new atlas and library; what an earlier load wrote therefore decides the
 * result of the next.
 */
#include "SdlFixture.h"

#include "backends/sdl/SpriteLibrary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace {

namespace fs = std::filesystem;

const char* kSprites = R"({"coin": {"icon": "coin", "color": "#ff0000", "size": [64, 64]},
                          "panel": {"shape": "rounded", "color": "#00ff00", "size": [48, 32], "radius": 8, "slice": 8}})";

class SpriteCacheTest : public ::testing::Test {
protected:
    sdltest::Window& window = sdltest::sharedWindow();
    // The process id keeps test processes that run at the same time out of each other's files. The
    // paths below are built from this one, so it has to be declared before them.
    fs::path dir = fs::temp_directory_path() / ("fb-sprite-cache-" + std::to_string(::getpid()));
    fs::path icons = dir / "icons.json";
    fs::path sprites = dir / "sprites.json";
    // SetUp does not create this subdirectory: where a test does not either, the library has to do
    // so before a later load can come from the cache.
    fs::path cache = dir / "cache" / "sprites.bin";
    void SetUp() override {
        fs::create_directories(dir);
        std::ofstream(icons)
            << R"({"icons": {"coin": {"body": "<circle cx=\"256\" cy=\"256\" r=\"200\" fill=\"currentColor\"/>"}}})";
        writeSprites(kSprites);
    }
    void TearDown() override { fs::remove_all(dir); }
    // The stream is a temporary, closed at the end of the statement, so the whole file is on disk
    // before a library reads it. Opening it replaces the former mapping.
    void writeSprites(const std::string& entries) { std::ofstream(sprites) << R"({"sprites": )" << entries << "}"; }

    // A library on an atlas of its own, and the colour at the middle of a sprite drawn large.
    struct Loaded {
        bool fromCache;
        SDL_Rect coin;
        SDL_Color middle;
    };
    // The result holds plain values, because the atlas and the library end with this call. The
    // sprite is stretched over a square from (0, 140) of side 360, whose middle is the pixel (180,
    // 320) read at the end. The panel's slice is checked on both paths, so the cache has to carry
    // it along with the pixels.
    Loaded load(float iconScale = 1) {
        fb::TextureAtlas atlas(window.renderer(), 1024, 256);
        fb::SpriteLibrary library(atlas, sprites, icons, cache, iconScale);
        const auto& coin = library.require("coin");
        EXPECT_EQ(library.require("panel").slice, 8);
        SDL_SetRenderDrawColor(window.renderer(), 0, 0, 0, 255);
        SDL_RenderClear(window.renderer());
        SDL_Rect square{0, 140, 360, 360};
        SDL_RenderCopy(window.renderer(), atlas.texture(coin.slot.page), &coin.slot.area, &square);
        return {library.fromCache(), coin.slot.area, window.pixel(180, 320)};
    }
};

TEST_F(SpriteCacheTest, TheSecondStartReadsThePicturesTheFirstDrew) {
    fs::create_directories(cache.parent_path());
    std::ofstream(cache.string() + ".tmp1") << "left by a start that crashed while writing";
    Loaded first = load();
    EXPECT_FALSE(first.fromCache);
    ASSERT_TRUE(fs::exists(cache));
    Loaded second = load();
    EXPECT_TRUE(second.fromCache);
    EXPECT_TRUE(SDL_RectEquals(&first.coin, &second.coin)) << "the atlas is packed the same way";
    EXPECT_EQ(second.middle.r, 255);
    EXPECT_EQ(second.middle.g, 0);
    for (const auto& entry : fs::directory_iterator(cache.parent_path()))
        EXPECT_EQ(entry.path(), cache) << "no temporary file, new or stale, is left beside the cache";
}

TEST_F(SpriteCacheTest, IconsOfAnotherScaleAreDrawnAtThatScaleNotReadFromTheCache) {
    Loaded full = load();
    EXPECT_EQ(full.coin.w, 64);
    Loaded half = load(0.5f);
    EXPECT_FALSE(half.fromCache) << "the cache holds the icons at their mapped size";
    // 64 * 0.5 = 32. This load also replaces the cache file, which is why the same scale is read
    // from it next.
    EXPECT_EQ(half.coin.w, 32);
    EXPECT_EQ(half.coin.h, 32);
    EXPECT_EQ(half.middle.r, 255) << "drawn in its colour at the smaller size too";
    Loaded halfAgain = load(0.5f);
    EXPECT_TRUE(halfAgain.fromCache);
    EXPECT_EQ(halfAgain.coin.w, 32);
}

TEST_F(SpriteCacheTest, AChangedMappingOrIconSetDrawsThePicturesAnew) {
    load();
    writeSprites(R"({"coin": {"icon": "coin", "color": "#0000ff", "size": [64, 64]},
                     "panel": {"shape": "flat", "color": "#00ff00", "size": [48, 32], "slice": 8}})");
    Loaded recoloured = load();
    EXPECT_FALSE(recoloured.fromCache);
    EXPECT_EQ(recoloured.middle.b, 255) << "the new colour, not the cached one";
    EXPECT_TRUE(load().fromCache);

    // A line break after the JSON leaves its meaning as it was but makes the file one byte longer,
    // which is enough to make the cache stale.
    std::ofstream(icons, std::ios::app) << "\n";
    EXPECT_FALSE(load().fromCache) << "the icon set's size changed";
}

TEST_F(SpriteCacheTest, ADamagedCacheIsIgnoredAndWrittenAgain) {
    struct Case {
        const char* what;
        std::function<void(std::string&)> damage;
    } cases[] = {
        {"empty", [](std::string& bytes) { bytes.clear(); }},
        {"truncated", [](std::string& bytes) { bytes.resize(bytes.size() / 2); }},
        {"one pixel changed", [](std::string& bytes) { bytes[bytes.size() / 2] ^= 0x10; }},
        {"checksum changed", [](std::string& bytes) { bytes.back() ^= 0x01; }},
        {"not a cache", [](std::string& bytes) { bytes = "{\"sprites\": {}}"; }},
    };
    for (const Case& c : cases) {
        // Puts a good cache in place before the damage. The functions that change a single byte
        // index into the contents and need them not to be empty.
        load();
        std::string bytes;
        {
            std::ifstream in(cache, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        c.damage(bytes);
        std::ofstream(cache, std::ios::binary | std::ios::trunc) << bytes;
        Loaded damaged = load();
        EXPECT_FALSE(damaged.fromCache) << c.what;
        EXPECT_EQ(damaged.middle.r, 255) << c.what;
        // The load above drew the pictures and replaced the damaged file, so this one finds a good
        // cache again.
        EXPECT_TRUE(load().fromCache) << c.what << ": the cache is written again";
    }
}

TEST_F(SpriteCacheTest, ACacheThatCannotBeWrittenOnlyCostsTime) {
    // The cache's directory is a file: nothing can be written there.
    std::ofstream(dir / "cache") << "in the way";
    // Both loads draw: the failed write neither throws nor leaves something that the second could
    // read.
    EXPECT_FALSE(load().fromCache);
    Loaded again = load();
    EXPECT_FALSE(again.fromCache);
    EXPECT_EQ(again.middle.r, 255);
}

} // namespace

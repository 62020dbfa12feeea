/*
 * Fills a small atlas with rendered texts, frame after frame, to check how the text cache reuses
 * room. frame() starts a new frame, asks for texts with consecutive numbers and returns where they
 * lie; the tests compare those places and the number of pages. Texts of the current frame must
 * keep their places until it ends, while those of earlier frames may give theirs up.
 */
#include "SdlFixture.h"

#include "backends/sdl/TextCache.h"
#include "backends/sdl/TextureAtlas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Edges that touch do not count: a picture at x 0 with width 10 and one at x 10 share no pixel.
// Places on different pages cannot overlap.
bool overlap(const fb::AtlasPicture& p, const fb::AtlasPicture& q) {
    return p.page == q.page && p.x < q.x + q.w && q.x < p.x + p.w && p.y < q.y + q.h && q.y < p.y + p.h;
}

class TextCacheTest : public ::testing::Test {
protected:
    sdltest::Window& window = sdltest::sharedWindow();
    // Pages small enough that a screen of texts does not fit on one.
    fb::TextureAtlas atlas{window.renderer(), 256, 128};
    // Refers to the atlas, so it is declared after it and destroyed before it.
    fb::TextCache texts{atlas, FB_SOURCE_DIR "/data/fonts.json"};

    std::vector<fb::AtlasPicture> frame(int first, int count) {
        texts.beginFrame();
        std::vector<fb::AtlasPicture> slots;
        for (int i = first; i < first + count; ++i) {
            const fb::AtlasPicture* slot = texts.get({"Attack +" + std::to_string(i) + "%", 24, false, 0, 1});
            EXPECT_NE(slot, nullptr);
            // Copied, so the comparison does not depend on what the pointer refers to once later
            // texts have moved in.
            if (slot) slots.push_back(*slot);
        }
        return slots;
    }
};

TEST_F(TextCacheTest, TextsOfOneFrameNeverShareRoomEvenWhenThePagesOverflow) {
    for (int round = 0; round < 4; ++round) {
        // Each frame brings 40 new texts: older ones must make room, never those of the frame.
        std::vector<fb::AtlasPicture> slots = frame(round * 40, 40);
        ASSERT_EQ(slots.size(), 40u);
        for (size_t i = 0; i < slots.size(); ++i)
            for (size_t j = i + 1; j < slots.size(); ++j)
                ASSERT_FALSE(overlap(slots[i], slots[j])) << "round " << round << ": " << i << ", " << j;
    }
    // Taken once the first four rounds have filled the pages; the 36 rounds after it bring 1440
    // new texts and must not add a page.
    size_t pages = atlas.pageCount();
    EXPECT_GT(pages, 1u) << "40 texts do not fit on one small page";
    for (int round = 4; round < 40; ++round) frame(round * 40, 40);
    EXPECT_EQ(atlas.pageCount(), pages) << "the room of earlier frames is used again";
}

} // namespace

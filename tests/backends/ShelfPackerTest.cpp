/*
 * Checks the packer that hands out boxes on a fixed-size page, by its results alone. A long random
 * run keeps its own list of live boxes to compare against, and two small pages pin down reuse of a
 * gap and merging of empty shelves.
 */
#include "backends/sdl/ShelfPacker.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using Box = fb::ShelfPacker::Box;

bool overlap(const Box& a, const Box& b) {
    // Edges are half open, so boxes that merely touch do not overlap.
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(ShelfPacker, BoxesOfTextsThatComeAndGoNeverOverlapAndAllRoomComesBack) {
    fb::ShelfPacker packer(512, 256);
    // A fixed seed repeats the same sequence on each run, so a reported step can be reproduced.
    std::mt19937 random(7);
    std::vector<Box> live;
    int placed = 0;
    for (int step = 0; step < 4000; ++step) {
        // Releases about one time in three, and without exception above 60 live boxes, so the page
        // stays crowded but keeps changing.
        if (!live.empty() && (random() % 3 == 0 || live.size() > 60)) {
            size_t gone = random() % live.size();
            packer.release(live[gone]);
            live.erase(live.begin() + static_cast<long>(gone));
            continue;
        }
        int w = 8 + static_cast<int>(random() % 120), h = 10 + static_cast<int>(random() % 30);
        auto box = packer.allocate(w, h);
        // A full page is an expected answer here; a later release makes room.
        if (!box) continue;
        ++placed;
        ASSERT_EQ(box->w, w);
        ASSERT_EQ(box->h, h);
        ASSERT_TRUE(box->x >= 0 && box->y >= 0 && box->x + w <= 512 && box->y + h <= 256) << box->x << "," << box->y;
        for (const Box& other : live) ASSERT_FALSE(overlap(*box, other)) << "step " << step;
        live.push_back(*box);
    }
    EXPECT_GT(placed, 1000) << "released room is used again (a page holds about 70)";
    for (const Box& b : live) packer.release(b);
    EXPECT_TRUE(packer.empty());
    EXPECT_EQ(packer.allocate(512, 256), (Box{0, 0, 512, 256})) << "the whole page is free again";
}

TEST(ShelfPacker, AFullPageTakesABoxWhereOneOfItsSizeWasReleased) {
    fb::ShelfPacker packer(100, 48);
    std::vector<Box> boxes;
    while (auto box = packer.allocate(25, 20)) boxes.push_back(*box);
    // Four boxes of 25 fill the width of 100, and two such rows fit into 48.
    ASSERT_EQ(boxes.size(), 8u);
    EXPECT_FALSE(packer.allocate(1, 1));
    packer.release(boxes[5]);
    EXPECT_FALSE(packer.allocate(26, 20)) << "wider than the gap";
    EXPECT_EQ(packer.allocate(25, 20), boxes[5]);
}

TEST(ShelfPacker, EmptyShelvesMergeSoATallerBoxFitsInTheirPlace) {
    fb::ShelfPacker packer(64, 48);
    auto top = packer.allocate(64, 16), middle = packer.allocate(64, 16), bottom = packer.allocate(64, 16);
    ASSERT_TRUE(top && middle && bottom);
    packer.release(*top);
    packer.release(*middle);
    // The freed shelves are neighbours, 16 + 16 = 32 high, while the bottom one is still taken.
    EXPECT_EQ(packer.allocate(64, 32), (Box{0, 0, 64, 32}));
}

} // namespace

/*
 * Checks which rectangles FrameDamage asks to have drawn again when one frame follows another.
 * TestFrame collects draw commands together with a footprint for each, damage() hands two such
 * frames to FrameDamage::between and sorts the answer, and same() and show() compare and print it.
 * The tests go from small edits with known answers to many scattered changes, frames with nothing
 * in common and random frames measured against a longest common subsequence. The last one calls
 * the merging step directly.
 */
#include "backends/sdl/FrameDamage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using fb::FrameDamage;

// The whole window. It is the clip of a command that names no other, and also the single rectangle
// expected when everything is to be drawn again.
constexpr SDL_Rect kOutput{0, 0, 540, 960};

std::string named(const char* prefix, int number) {
    std::string name = prefix;
    name += std::to_string(number);
    return name;
}

// A frame of sprites, each painting the rectangle given with it.
struct TestFrame {
    std::vector<fb::DrawCommand> commands;
    std::vector<FrameDamage::Footprint> footprints;

    TestFrame& add(const std::string& sprite, SDL_Rect area, SDL_Rect clip = kOutput, float rotation = 0) {
        fb::DrawCommand c;
        c.kind = fb::DrawCommand::Kind::Sprite;
        c.sprite = sprite;
        c.rect = {static_cast<float>(area.x), static_cast<float>(area.y), static_cast<float>(area.w),
                  static_cast<float>(area.h)};
        c.rotation = rotation;
        return add(c, area, clip);
    }
    // A command with a footprint of the test's choosing.
    TestFrame& add(const fb::DrawCommand& c, SDL_Rect area, SDL_Rect clip = kOutput) {
        commands.push_back(c);
        // The footprint points at its command by index, so the command must be pushed first. The
        // key is made from the command and the clip but not from `area`, which lets a test give
        // two commands the same key and different places.
        footprints.push_back({commands.size() - 1, clip, area, FrameDamage::keyOf(c, clip)});
        return *this;
    }
    FrameDamage::Frame frame() const { return {commands, footprints}; }
};

std::vector<SDL_Rect> damage(const TestFrame& before, const TestFrame& after) {
    std::vector<SDL_Rect> areas = FrameDamage::between(before.frame(), after.frame(), kOutput);
    // Sorted by y and then x, so that the expected lists do not depend on the order in which
    // between returns its areas.
    std::sort(areas.begin(), areas.end(),
              [](const SDL_Rect& a, const SDL_Rect& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    return areas;
}

bool same(const std::vector<SDL_Rect>& a, const std::vector<SDL_Rect>& b) {
    // SDL_Rect has no comparison operator of its own, hence the predicate. The sizes are compared
    // first because this form of std::equal would read past the end of a shorter `b`.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const SDL_Rect& x, const SDL_Rect& y) {
               return SDL_RectEquals(&x, &y);
           });
}

std::string show(const std::vector<SDL_Rect>& areas) {
    std::ostringstream out;
    for (const SDL_Rect& a : areas) out << "{" << a.x << "," << a.y << " " << a.w << "x" << a.h << "} ";
    return out.str();
}

TEST(FrameDamage, OnlyWhatChangedIsDrawnAgain) {
    // Moving `b` from x 100 to 110 touches x 100 to 150, so one area 50 wide is expected. `b` lies
    // wholly inside `clipped`, yet the new clip alone makes it count as changed. The large sky
    // covers 540 x 700 of 540 x 960, about 73 percent, and there the whole window is expected
    // instead of the sky's own rectangle.
    SDL_Rect a{0, 0, 540, 400}, b{100, 100, 40, 40}, c{300, 500, 60, 60}, x{400, 800, 30, 30};
    SDL_Rect clipped{0, 0, 540, 300};
    struct Case {
        const char* what;
        TestFrame before, after;
        std::vector<SDL_Rect> areas;
    } cases[] = {
        {"nothing changed", TestFrame().add("sky", a).add("b", b), TestFrame().add("sky", a).add("b", b), {}},
        {"a sprite moved: where it was and where it is, as one",
         TestFrame().add("sky", a).add("b", b).add("c", c),
         TestFrame().add("sky", a).add("b", {110, 100, 40, 40}).add("c", c),
         {{100, 100, 50, 40}}},
        {"a sprite inserted between others: only its place",
         TestFrame().add("sky", a).add("b", b).add("c", c),
         TestFrame().add("sky", a).add("b", b).add("x", x).add("c", c),
         {x}},
        {"a sprite removed from between others: only its place",
         TestFrame().add("sky", a).add("x", x).add("b", b).add("c", c),
         TestFrame().add("sky", a).add("b", b).add("c", c),
         {x}},
        {"the same sprite in another clip",
         TestFrame().add("sky", a).add("b", b),
         TestFrame().add("sky", a).add("b", b, clipped),
         {b}},
        {"a turn of minus zero is no turn",
         TestFrame().add("b", b, kOutput, 0.0f),
         TestFrame().add("b", b, kOutput, -0.0f),
         {}},
        {"the sky changed, most of the window: all of it",
         TestFrame().add("sky", {0, 0, 540, 700}).add("b", b),
         TestFrame().add("sky2", {0, 0, 540, 700}).add("b", b),
         {kOutput}},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(same(damage(c.before, c.after), c.areas))
            << c.what << ": " << show(damage(c.before, c.after)) << "instead of " << show(c.areas);
}

TEST(FrameDamage, ScatteredChangesComeBackAsAFewRectangles) {
    TestFrame before, after;
    for (int i = 0; i < 20; ++i) {
        // Five columns 100 apart and four rows 200 apart: spot 7 is in column 2 of row 1, at (200,
        // 200). Each one moves 5 to the right, so old and new place together are 15 x 10, far from
        // the neighbours, and 20 separate changes have to be brought down to kMaxAreas.
        SDL_Rect spot{(i % 5) * 100, (i / 5) * 200, 10, 10};
        before.add(named("spot", i), spot);
        after.add(named("spot", i), {spot.x + 5, spot.y, 10, 10});
    }
    std::vector<SDL_Rect> areas = damage(before, after);
    ASSERT_LE(areas.size(), FrameDamage::kMaxAreas);
    ASSERT_FALSE(areas.empty());
    // Every changed pixel is inside a rectangle.
    for (const TestFrame* frame : {&before, &after})
        for (const FrameDamage::Footprint& f : frame->footprints)
            for (int y = f.area.y; y < f.area.y + f.area.h; ++y)
                for (int x = f.area.x; x < f.area.x + f.area.w; ++x) {
                    // SDL_PointInRect leaves out the right and bottom edges, just as the loops
                    // over the footprint do, so the check is exact to the pixel.
                    SDL_Point p{x, y};
                    EXPECT_TRUE(std::any_of(areas.begin(), areas.end(),
                                            [&](const SDL_Rect& r) { return SDL_PointInRect(&p, &r); }))
                        << x << "," << y;
                }
}

TEST(FrameDamage, FramesTooDifferentToLineUpAreDrawnWhole) {
    TestFrame before, after;
    for (int i = 0; i < 400; ++i) {
        // A grid of 20 x 20 spots spread over the window. The names differ between the frames, so
        // no command has a partner, and although the spots paint only 1,600 pixels in each frame
        // the answer must be the whole window.
        SDL_Rect spot{(i % 20) * 27, (i / 20) * 48, 2, 2};
        before.add(named("a", i), spot);
        after.add(named("b", i), spot);
    }
    EXPECT_TRUE(same(damage(before, after), {kOutput}));
}

TEST(FrameDamage, TheCommandsLeftOverAreAsFewAsTheFramesAllow) {
    // Against the longest common subsequence, on short random frames of a few kinds of sprite,
    // each painting a pixel of its own so that every one left over is a rectangle of its own.
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        auto frameOf = [&](int length, int x0) {
            TestFrame f;
            std::vector<int> kinds;
            for (int i = 0; i < length; ++i) {
                int kind = static_cast<int>(random() % 3);
                kinds.push_back(kind);
                // The command's rectangle is left at its default, so two commands of one kind have
                // equal keys although their footprints lie apart. A matched pair therefore leaves
                // no damage, whatever its places.
                fb::DrawCommand c;
                c.sprite = named("k", kind);
                f.add(c, {x0 + 20 * i, 20 * round % 900, 1, 1});
            }
            return std::pair{f, kinds};
        };
        // Lengths run from 0 to 4, so empty frames occur too. One frame paints at x 0 to 60 and
        // the other at 200 to 260, in steps of 20, so no two pixels touch and join.
        auto [before, a] = frameOf(static_cast<int>(random() % 5), 0);
        auto [after, b] = frameOf(static_cast<int>(random() % 5), 200);
        // lcs[i][j] is the longest common subsequence of the first i kinds of one frame and the
        // first j of the other. Row and column 0 stay zero and stand for an empty frame.
        std::vector<std::vector<int>> lcs(a.size() + 1, std::vector<int>(b.size() + 1, 0));
        for (size_t i = 1; i <= a.size(); ++i)
            for (size_t j = 1; j <= b.size(); ++j)
                lcs[i][j] = a[i - 1] == b[j - 1] ? lcs[i - 1][j - 1] + 1 : std::max(lcs[i - 1][j], lcs[i][j - 1]);
        // A matched pair takes one command out of both frames, hence the factor 2. Kinds 0,1,2
        // against 0,2 share two, so 3 + 2 - 4 = 1 is left over.
        size_t left = a.size() + b.size() - 2 * static_cast<size_t>(lcs[a.size()][b.size()]);
        EXPECT_EQ(damage(before, after).size(), left) << "round " << round;
    }
}

TEST(FrameDamage, MergingJoinsOverlapsAndThenTheClosestPairs) {
    std::vector<SDL_Rect> areas = {
        {0, 0, 10, 10}, {5, 5, 10, 10}, {100, 0, 10, 10}, {112, 0, 10, 10}, {400, 400, 5, 5}};
    // The first two overlap and become {0,0 15x15}. The next two, 2 pixels apart, become {100,0
    // 22x10}. Three areas are still one too many, so these two join into {0,0 122x15}, and the far
    // one stays as it was.
    FrameDamage::merge(areas, 2);
    std::sort(areas.begin(), areas.end(), [](const SDL_Rect& a, const SDL_Rect& b) { return a.x < b.x; });
    EXPECT_TRUE(same(areas, {{0, 0, 122, 15}, {400, 400, 5, 5}})) << show(areas);
}

} // namespace

#include "backends/sdl/OpaqueCovers.h"

#include <gtest/gtest.h>

namespace {

TEST(OpaqueCovers, ALaterCoverTrimsTheEndItSpansAndNothingElse) {
    const fb::Rect area{0, 100, 400, 300};
    struct Case {
        const char* what;
        fb::Rect cover;
        size_t coverIndex;
        fb::Rect left;
    } cases[] = {
        // Covers lose the pixel at each edge: (-10, 0, 420, 200) counts as (-9, 1) to (409, 199).
        {"across the top", {-10, 0, 420, 200}, 5, {0, 199, 400, 201}},
        {"across the bottom", {-10, 300, 420, 200}, 5, {0, 100, 400, 201}},
        {"down the left side", {-10, 50, 110, 400}, 5, {99, 100, 301, 300}},
        {"down the right side", {300, 50, 200, 400}, 5, {0, 100, 301, 300}},
        {"over all of it", {-10, 50, 500, 400}, 5, {0, 100, 0, 0}},
        {"across the middle: two parts would be left", {-10, 200, 420, 50}, 5, area},
        {"over a corner only", {-10, 0, 200, 200}, 5, area},
        {"drawn before it", {-10, 50, 500, 400}, 1, area},
        {"too small to count", {-10, 392, 420, 10}, 5, area},
        {"nowhere near", {500, 500, 200, 200}, 5, area},
    };
    for (const Case& c : cases) {
        fb::OpaqueCovers covers;
        covers.add(c.coverIndex, c.cover, {-1000, -1000, 3000, 3000});
        EXPECT_EQ(covers.uncovered(3, area), c.left) << c.what;
    }
}

TEST(OpaqueCovers, TheClipCutsACoverAtItsOwnEdgeAndCoversAddUp) {
    const fb::Rect area{0, 100, 400, 300}; // a background inside the clip below
    const fb::Rect clip{0, 100, 400, 300};
    fb::OpaqueCovers covers;
    // A sky reaching above the clip: its quad's own top edge is out of sight, so the clip's
    // sharp edge is where it starts covering.
    covers.add(4, {-50, 20.5f, 500, 180.2f}, clip); // inside the quad: (-49, 22) to (449, 199)
    covers.add(6, {-20, 330.5f, 440, 200}, clip);   // the ground: from 332 down
    EXPECT_EQ(covers.uncovered(2, area), (fb::Rect{0, 199, 400, 133}));
    EXPECT_EQ(covers.uncovered(5, area), (fb::Rect{0, 100, 400, 232})) << "only the covers after it";
}

} // namespace

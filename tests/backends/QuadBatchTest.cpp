/*
 * Checks how QuadBatch turns draw commands into vertices, indices and runs, without a renderer.
 * The fixture gives the batch a made-up sprite lookup and a callback that keeps a copy of each
 * submission; draw() takes a list of commands through a whole pass, and the tests then look at
 * what was kept. They cover where runs end, the limit of 16-bit indices, quads left out under an
 * opaque panel, and sprites that the lookup does not know.
 */
#include "backends/sdl/QuadBatch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Kind = fb::DrawCommand::Kind;

// Two sprites on two atlas pages of 256 x 256 and a white square on the first; the canvas is drawn
// at its own size, 720 x 1280.
class QuadBatchTest : public ::testing::Test {
protected:
    // What the batch held at the moment of one submission. The runs are copied, since the batch
    // goes on using its own lists afterwards.
    struct Submitted {
        std::vector<fb::QuadBatch::Run> runs;
        size_t vertices = 0;
        uint16_t largestIndex = 0;
    };
    // Declared before `batch`, whose callback appends to it, so it is built earlier and destroyed
    // later than the batch.
    std::vector<Submitted> submitted;
    fb::QuadBatch batch{[](const std::string& name) -> std::optional<fb::AtlasSprite> {
                            if (name == "gold") return fb::AtlasSprite{{0, 10, 10, 64, 64, 256, 256}, 0, false};
                            // The panel is on the other page, so drawing it between two things
                            // from page 0 splits a run. Its last two values differ from those of
                            // "gold": it is drawn as nine quads and can hide what lies under it.
                            if (name == "panel") return fb::AtlasSprite{{1, 10, 10, 64, 64, 256, 256}, 16, true};
                            return std::nullopt;
                        },
                        {0, 100, 100, 4, 4, 256, 256},
                        [this](const fb::QuadBatch& b) {
                            Submitted s{b.runs(), b.vertices().size(), 0};
                            for (uint16_t i : b.indices()) s.largestIndex = std::max(s.largestIndex, i);
                            submitted.push_back(s);
                        }};

    void draw(const std::vector<fb::DrawCommand>& commands) {
        batch.setLetterbox(fb::Letterbox(720, 1280));
        // Covers are looked for in the complete list before the first add, because what hides a
        // command comes later in the list. The index given to add must be the command's place in
        // this same list.
        batch.findCovers(commands);
        batch.beginPass({0, 0, 720, 1280});
        for (size_t i = 0; i < commands.size(); ++i) batch.add(commands[i], i, nullptr);
        // Hands over what is still collected; the callback would otherwise not see the last
        // commands.
        batch.flush();
    }
};

fb::DrawCommand command(Kind kind, fb::Rect r, const char* sprite = "") {
    fb::DrawCommand c;
    c.kind = kind;
    c.rect = r;
    c.sprite = sprite;
    return c;
}

TEST_F(QuadBatchTest, ARunEndsWhereThePageOrTheClipChangesAndGoesOnUnderTheSameClipAgain) {
    struct Case {
        const char* what;
        std::vector<fb::DrawCommand> commands;
        std::vector<int> runPages;
    };
    // A plain rectangle is painted from the white square on page 0, so it shares a run with "gold"
    // but not with "panel". A clip with nothing drawn inside it must not split the run around it.
    fb::Rect r{10, 10, 50, 50};
    fb::Rect clip{0, 0, 360, 640};
    const std::vector<Case> cases = {
        {"one page", {command(Kind::Sprite, r, "gold"), command(Kind::Rect, r)}, {0}},
        {"page, other page, page",
         {command(Kind::Sprite, r, "gold"), command(Kind::Sprite, r, "panel"), command(Kind::Rect, r)},
         {0, 1, 0}},
        {"a clip in between",
         {command(Kind::Rect, r), command(Kind::PushClip, clip), command(Kind::Rect, r), command(Kind::PopClip, {}),
          command(Kind::Rect, r)},
         {0, 0, 0}},
        {"an empty clip in between",
         {command(Kind::Rect, r), command(Kind::PushClip, clip), command(Kind::PopClip, {}), command(Kind::Rect, r)},
         {0}},
    };
    for (const Case& c : cases) {
        submitted.clear();
        draw(c.commands);
        ASSERT_EQ(submitted.size(), 1u) << c.what;
        std::vector<int> pages;
        uint32_t next = 0;
        for (const fb::QuadBatch::Run& run : submitted[0].runs) {
            pages.push_back(run.page);
            // `next` is the sum of the index counts so far, so the runs have to start at 0 and
            // follow one another without a gap or an overlap.
            EXPECT_EQ(run.firstIndex, next) << c.what << ": the runs follow each other";
            next += run.indexCount;
        }
        EXPECT_EQ(pages, c.runPages) << c.what;
        EXPECT_EQ(batch.drawCalls(), static_cast<int>(c.runPages.size())) << c.what;
        // One batch serves all the cases and its draw calls add up, so they are set back before
        // the next case compares them.
        batch.resetCounts();
    }
}

TEST_F(QuadBatchTest, AFrameOfMoreVerticesThan16BitIndicesReachIsDrawnInPartsThatEachIndexTheirOwn) {
    // Four vertices for each rectangle make 80,000. At most 16,383 whole quads fit into 65,535
    // vertices, so two parts are the fewest that can hold them.
    std::vector<fb::DrawCommand> commands(20000, command(Kind::Rect, {10, 10, 50, 50}));
    draw(commands);
    ASSERT_EQ(submitted.size(), 2u) << "80,000 vertices need two parts";
    size_t vertices = 0;
    for (const Submitted& s : submitted) {
        EXPECT_LE(s.vertices, 65535u);
        // Indices count from the start of their own part. If the second part went on counting from
        // the first, its largest index would reach beyond its vertices.
        EXPECT_LT(s.largestIndex, s.vertices) << "an index never reaches past its part's vertices";
        vertices += s.vertices;
    }
    EXPECT_EQ(vertices, 80000u);
    EXPECT_EQ(batch.quads(), 20000);
}

TEST_F(QuadBatchTest, AnOpaquePanelLeavesOutTheQuadsItHidesAndAMissingSpriteIsMagentaWithOneWarning) {
    std::vector<std::string> warnings;
    // This lookup knows no sprite at all, so both commands take the path for a missing one. They
    // share a name, and the name must be reported once, not once for each use.
    fb::QuadBatch warned{[](const std::string&) { return std::nullopt; },
                         {0, 100, 100, 4, 4, 256, 256},
                         [](const fb::QuadBatch& b) {
                             // Two quads of four vertices: a missing sprite is still drawn, in
                             // full red and blue without green, so that it stands out on the
                             // screen.
                             ASSERT_EQ(b.vertices().size(), 8u);
                             EXPECT_EQ(b.vertices()[0].r, 255);
                             EXPECT_EQ(b.vertices()[0].g, 0);
                             EXPECT_EQ(b.vertices()[0].b, 255);
                         },
                         [&](const std::string& line) { warnings.push_back(line); }};
    warned.setLetterbox(fb::Letterbox(720, 1280));
    std::vector<fb::DrawCommand> twice{command(Kind::Sprite, {0, 0, 100, 100}, "lost"),
                                       command(Kind::Sprite, {200, 0, 100, 100}, "lost")};
    warned.findCovers(twice);
    warned.beginPass({0, 0, 720, 1280});
    for (size_t i = 0; i < twice.size(); ++i) warned.add(twice[i], i, nullptr);
    warned.flush();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("\"lost\""), std::string::npos);

    // A rectangle under a sliced opaque panel that covers it whole draws nothing.
    draw({command(Kind::Rect, {200, 200, 100, 100}), command(Kind::Sprite, {100, 100, 400, 400}, "panel")});
    // Only the draw just above is counted here, as `warned` has a callback of its own and adds
    // nothing to `submitted`.
    ASSERT_EQ(submitted.size(), 1u);
    ASSERT_EQ(submitted[0].runs.size(), 1u);
    EXPECT_EQ(submitted[0].runs[0].page, 1) << "only the panel's page is drawn from";
    // Nine quads for the sliced panel make 36 vertices. The rectangle from 200 to 300 lies inside
    // the panel's 100 to 500; had it been drawn, there would be 40.
    EXPECT_EQ(submitted[0].vertices, 9u * 4);
}

} // namespace

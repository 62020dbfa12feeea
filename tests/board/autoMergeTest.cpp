/*
 * Runs automatic merge passes on a prepared board and checks what they leave in the cells, in the
 * saved records and in the UI's drag slot. Each test lists its items through putItems before the
 * boards are built and adds the AutoMergeController once they stand. It then starts a pass and
 * steps the engine until the flying item has landed. The test for the armor board selects that
 * board first, since a pass serves the board the UI has open.
 */
#include "BoardFixture.h"

#include "board/AutoMergeController.h"

namespace forgebound {
namespace {

using namespace boardtest;

// The automatic merge's board component on an object of its own.
AutoMergeController& autoMerge(BoardGame& g) {
    return g.engine().createObject("autoMerge").addComponent<AutoMergeController>();
}

// Starting a pass only launches the flight; the merge happens in the frames run here, so the cells
// can be read once this returns.
void pass(BoardGame& g, AutoMergeController& m) {
    m.autoMergeItems();
    g.run(AutoMergeController::kFlightSeconds + 0.1);
}

TEST(AutoMerge, PairsMergeInCellOrderOnePerPass) {
    BoardGame g(tempDir(), [](mergeGameController& game) { putItems(game, 0, {{0, 3}, {1, 5}, {2, 3}, {3, 5}}); });
    AutoMergeController& m = autoMerge(g);
    pass(g, m);
    EXPECT_EQ(g.levelIn(0, 0), 4);
    EXPECT_EQ(g.levelIn(0, 2), -1);
    EXPECT_EQ(g.levelIn(0, 1), 5);
    pass(g, m);
    EXPECT_EQ(g.levelIn(0, 1), 6);
    EXPECT_EQ(g.levelIn(0, 3), -1);
    EXPECT_EQ(g.board(0).items.size(), 2u);
    EXPECT_EQ(m.autoMergesDone(), 2);
    EXPECT_TRUE(g.ui().dragingItem.empty());
}

TEST(AutoMerge, WithoutAPairItBuysWhileTheGoldLasts) {
    BoardGame g(tempDir(), [](mergeGameController& game) { putItems(game, 0, {{0, 3}}); });
    AutoMergeController& m = autoMerge(g);
    g.hero().moneyNum = g.board(0).buyCostNum;
    pass(g, m);
    EXPECT_EQ(g.board(0).items.size(), 2u);
    g.hero().moneyNum = 0;
    pass(g, m);
    EXPECT_EQ(g.board(0).items.size(), 2u);
}

TEST(AutoMerge, TwoTopLevelItemsLeaveOneTopLevelItem) {
    BoardGame g(tempDir(), [](mergeGameController& game) {
        // Levels count from 0, so the last one is the table size less one. No level lies above it,
        // and the merged item stays there.
        int top = static_cast<int>(game.equipTable(1).size()) - 1;
        putItems(game, 1, {{1, top}, {3, top}});
    });
    g.ui().changeEquipWindow(1);
    AutoMergeController& m = autoMerge(g);
    pass(g, m);
    EXPECT_EQ(g.board(1).items.size(), 1u);
    EXPECT_EQ(g.levelIn(1, 1), static_cast<int>(g.game().equipTable(1).size()) - 1);
}

TEST(AutoMerge, AFlightWhoseReceivingItemHasGoneReturnsHome) {
    BoardGame g(tempDir(), [](mergeGameController& game) { putItems(game, 0, {{0, 2}, {2, 2}}); });
    AutoMergeController& m = autoMerge(g);
    m.autoMergeItems();
    // No frame has run since the pass began, so the item is still on its way when the receiving
    // record changes.
    ASSERT_TRUE(m.isFlying());
    // The receiving item leaves its level under the flight (as another merge would change it).
    g.board(0).items[0].ID = 6;
    g.cellController(0, 0).item()->showLevel(6);
    g.run(AutoMergeController::kFlightSeconds + mergeItemController::kReturnSeconds + 0.2);
    EXPECT_EQ(g.levelIn(0, 2), 2);
    EXPECT_EQ(g.levelIn(0, 0), 6);
    EXPECT_EQ(g.board(0).items.size(), 2u);
    EXPECT_TRUE(g.ui().dragingItem.empty());
}

TEST(AutoMerge, APassWhileThePlayerHoldsAnItemLeavesTheDragAlone) {
    BoardGame g(tempDir(), [](mergeGameController& game) { putItems(game, 0, {{0, 1}, {1, 1}, {2, 4}}); });
    AutoMergeController& m = autoMerge(g);
    g.press(g.centre(g.cellPath(0, 2)), g.centre(g.cellPath(0, 3)));
    // Kept to compare after the pass: the same object must still be held, and the equal pair in
    // cells 0 and 1 must wait, leaving three records.
    const fb::ObjectRef held = g.ui().dragingItem;
    ASSERT_FALSE(held.empty());
    pass(g, m);
    EXPECT_EQ(g.ui().dragingItem, held);
    EXPECT_EQ(g.board(0).items.size(), 3u);
    g.release(g.centre(g.cellPath(0, 3)));
    EXPECT_EQ(g.levelIn(0, 3), 4);
    pass(g, m);
    EXPECT_EQ(g.levelIn(0, 0), 2);
}

} // namespace
} // namespace forgebound

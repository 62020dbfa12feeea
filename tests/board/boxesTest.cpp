/*
 * Follows supply and shop boxes from the drop on a free cell to the item they open into. A waiting
 * box is listed in the status's boardBoxes and shown as a child of its cell, but it gets no item
 * record until it opens. Supply boxes open by a tap or after a wait, and they also drop on a timer
 * of their own. The tests move game time with run, so the order of taps, tab switches and runs
 * decides which of these paths is taken.
 */
#include "BoardFixture.h"

#include "board/mergePresentBoxController.h"
#include "board/mergeShopBoxController.h"
#include "ui/BoardBoxes.h"

namespace forgebound {
namespace {

using namespace boardtest;

TEST(Boxes, ASupplyBoxOpensIntoTheSupplyLevelOnATapOrByItself) {
    BoardGame g(tempDir(), [](mergeGameController& game) {
        game.currentHeroAttribute().heroEquipment.currPresentWeaponItemID = 2;
    });
    g.ui().addNewSupply();
    // Two boxes for two paths: cell 1 is opened by the tap, while cell 2 is left to the timer.
    g.ui().addNewSupply();
    ASSERT_TRUE(g.cellController(0, 1).isChildShown("boxItem"));
    g.tap(g.cellPath(0, 1) + "/boxItem");
    EXPECT_FALSE(g.cellController(0, 1).hasBox());
    EXPECT_EQ(g.levelIn(0, 1), 2);
    // A level of -1 means the cell shows no item; the tap must not open the neighbouring box.
    EXPECT_EQ(g.levelIn(0, 2), -1);
    g.run(g.game().supplyAutoOpenInterval + 1.0);
    EXPECT_EQ(g.levelIn(0, 2), 2) << "opened by itself after its show-up and the interval";
    EXPECT_TRUE(g.status().boardBoxes.empty());
    EXPECT_EQ(g.ui().window<BoardBoxes>().boardBoxesOpened(), 2);
}

TEST(Boxes, AShopBoxOpensIntoItsLevel) {
    BoardGame g(tempDir());
    g.ui().addNewShopSupply(6);
    g.tap(g.cellPath(0, 1) + "/shopboxItem");
    EXPECT_EQ(g.levelIn(0, 1), 6);
    EXPECT_EQ(g.board(0).items.back().type, g.game().equipTable(0)[6].type);
}

TEST(Boxes, ABoxOnABoardSwitchedAwayWaitsForATap) {
    BoardGame g(tempDir());
    g.ui().addNewSupply();
    g.tap("Canvas/Board/armorTab");
    // The full wait passes once with the board hidden and once after the return. Switching away
    // therefore cancels the opening by itself instead of merely delaying it.
    g.run(g.game().supplyAutoOpenInterval + 2.0);
    g.tap("Canvas/Board/weaponTab");
    g.run(g.game().supplyAutoOpenInterval + 2.0);
    EXPECT_TRUE(g.cellController(0, 1).isChildShown("boxItem"));
    EXPECT_EQ(g.levelIn(0, 1), -1);
}

TEST(Boxes, ABoxNeverLandsOnABusyCellAndAFullBoardLosesTheDrop) {
    // Items in cells 0 and 2 leave 1 and 3 for the first two boxes. The third drop finds no place
    // and must not be listed either.
    BoardGame g(tempDir(), [](mergeGameController& game) { putItems(game, 0, {{0, 0}, {2, 0}}); });
    g.ui().addNewSupply();
    g.ui().addNewShopSupply(1);
    g.ui().addNewSupply();
    EXPECT_TRUE(g.cellController(0, 1).isChildShown("boxItem"));
    EXPECT_TRUE(g.cellController(0, 3).isChildShown("shopboxItem"));
    EXPECT_EQ(g.status().boardBoxes.size(), 2u);
    EXPECT_EQ(g.levelIn(0, 0), 0);
    EXPECT_EQ(g.levelIn(0, 2), 0);
}

TEST(Boxes, WaitingBoxesSurviveASaveAndARestartAsBoxes) {
    BoardGame g(tempDir(), [](mergeGameController& game) {
        game.currentHeroAttribute().heroEquipment.currWeaponCellNum = 5;
        game.currentHeroAttribute().heroEquipment.currPresentWeaponItemID = 1;
    });
    g.ui().addNewSupply();
    g.ui().addNewShopSupply(4);
    g.tap("Canvas/Board/armorTab");
    g.ui().addNewSupply();
    g.saveAndRestart();
    EXPECT_TRUE(g.cellController(0, 1).isChildShown("boxItem"));
    EXPECT_TRUE(g.cellController(0, 2).isChildShown("shopboxItem"));
    EXPECT_TRUE(g.cellController(1, 1).isChildShown("boxItem"));
    EXPECT_EQ(g.levelIn(0, 1), -1);
    EXPECT_EQ(g.board(0).items.size(), 1u) << "a box is not an item until it opens";
    g.tap(g.cellPath(0, 2) + "/shopboxItem");
    EXPECT_EQ(g.levelIn(0, 2), 4);
    // The second restart shows that an opened box comes back as an item. Three boxes less the
    // opened one leaves two in the list.
    g.saveAndRestart();
    EXPECT_EQ(g.levelIn(0, 2), 4);
    EXPECT_FALSE(g.cellController(0, 2).hasBox());
    EXPECT_EQ(g.status().boardBoxes.size(), 2u);
}

TEST(Boxes, SupplyBoxesDropOnTheirTimerOnceTheTutorialIsOver) {
    BoardGame g(tempDir());
    const double interval = g.game().supplyDropInterval;
    g.run(interval * 2);
    EXPECT_TRUE(g.status().boardBoxes.empty()) << "no drop before the tutorial ends";
    g.game().finishTutorial();
    // Time spent in the tutorial does not count: one second short of a full interval there is
    // still no box, and the next run goes half a second past it.
    g.run(interval - 1);
    EXPECT_TRUE(g.status().boardBoxes.empty());
    g.run(1.5);
    EXPECT_TRUE(g.cellController(0, 1).isChildShown("boxItem"));
}

} // namespace
} // namespace forgebound

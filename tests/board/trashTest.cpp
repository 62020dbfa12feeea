/*
 * Plays the trash of the merge boards through pointer input and checks which items it sells, at
 * what price, and when it and its outline are visible. Each test starts a game in a temporary
 * directory with a callback that sets up items and money, then drags items and compares the cells,
 * the hero's money and the sale counter.
 */
#include "BoardFixture.h"

#include "board/mergeTrashController.h"

namespace forgebound {
namespace {

using namespace boardtest;

const char* const kTrash = "Canvas/Board/itemTrash";

// Lifts the item of a cell and lets it go over the trash.
void dropOnTrash(BoardGame& g, int b, int cell) {
    fb::Vec2 from = g.centre(g.cellPath(b, cell));
    g.press(from, {from.x + 30, from.y});
    g.release(g.centre(kTrash));
    // A refused item needs kReturnSeconds to fly back, so the cell is only read after that time
    // plus a small margin.
    g.run(mergeItemController::kReturnSeconds + 0.1);
}

TEST(Trash, TheLastBoardCopyOfTheWornLevelIsRefusedASecondCopySells) {
    BoardGame g(tempDir(), [](mergeGameController& game) {
        wear(game, 5, 0, 0);
        // Pairs are cell and level. Level 5 pays 32 and level 3 pays 8, so the money goes 0, 32,
        // 32 (refused), 40.
        putItems(game, 0, {{0, 5}, {1, 5}, {2, 3}});
        game.currentHeroAttribute().moneyNum = 0;
    });
    dropOnTrash(g, 0, 0);
    EXPECT_EQ(g.levelIn(0, 0), -1);
    EXPECT_DOUBLE_EQ(g.hero().moneyNum, 32);
    dropOnTrash(g, 0, 1);
    EXPECT_EQ(g.levelIn(0, 1), 5) << "the only copy of the worn level flies back";
    EXPECT_EQ(g.board(0).items.size(), 2u);
    EXPECT_DOUBLE_EQ(g.hero().moneyNum, 32);
    dropOnTrash(g, 0, 2);
    EXPECT_EQ(g.levelIn(0, 2), -1);
    EXPECT_DOUBLE_EQ(g.hero().moneyNum, 40);
    EXPECT_EQ(g.at(kTrash).getComponent<mergeTrashController>()->itemsSold(), 2);
}

TEST(Trash, WithoutABoardCopyOfTheWornLevelAnyItemSells) {
    BoardGame g(tempDir(), [](mergeGameController& game) {
        wear(game, 4, 0, 0);
        putItems(game, 0, {{0, 2}, {1, 6}});
    });
    dropOnTrash(g, 0, 0);
    dropOnTrash(g, 0, 1);
    EXPECT_TRUE(g.board(0).items.empty());
}

TEST(Trash, PricesFollowTheKindAndLevel) {
    struct Case {
        int board, level;
    };
    for (Case c : {Case{0, 0}, Case{0, 10}, Case{1, 3}, Case{2, 7}}) {
        BoardGame g(tempDir(), [c](mergeGameController& game) {
            // Two copies of the level, so the sold one is never the last copy of a worn level,
            // which the trash would refuse.
            putItems(game, c.board, {{0, c.level}, {1, c.level}});
            game.currentHeroAttribute().moneyNum = 0;
        });
        if (c.board != 0) g.tap(c.board == 1 ? "Canvas/Board/armorTab" : "Canvas/Board/helmetTab");
        dropOnTrash(g, c.board, 0);
        const STGDataController& formulas = g.game().data();
        // Board 0 pays by the selling formula, the other two by the shop price with nothing bought
        // yet.
        double price = c.board == 0 ? formulas.caculateRudarOduvSellItemCost(c.level, 0)
                                    : formulas.caculateRudarOduvShopBuyItemCost(c.level, 0);
        EXPECT_DOUBLE_EQ(g.hero().moneyNum, price) << "board " << c.board << " level " << c.level;
    }
    EXPECT_DOUBLE_EQ(STGDataController().caculateRudarOduvSellItemCost(10, 0), 1024);
}

TEST(Trash, ShowsOnADragAndHidesFiveSecondsAfterTheLast) {
    BoardGame g(tempDir(), [](mergeGameController& game) { putItems(game, 0, {{0, 1}, {1, 1}, {2, 2}, {3, 2}}); });
    EXPECT_FALSE(g.shown(kTrash));
    g.dragCell(0, 0, 1); // a merge: the trash showed with the drag
    EXPECT_TRUE(g.shown(kTrash));
    g.run(3);
    g.dragCell(0, 2, 3); // a new drag within the five seconds keeps it
    g.run(3);
    EXPECT_TRUE(g.shown(kTrash));
    // The check above came 6 seconds after the first drag but 3 after the second; now 3 + 2.5
    // seconds have passed since the second, which is over the limit of five.
    g.run(2.5);
    EXPECT_FALSE(g.shown(kTrash));
}

TEST(Trash, HoverShowsTheOutlineOnlyDuringADrag) {
    BoardGame g(tempDir(), [](mergeGameController& game) { putItems(game, 0, {{0, 1}, {1, 1}}); });
    fb::Vec2 from = g.centre(g.cellPath(0, 0));
    // The pointer is still down over the trash after this call, so the outline has to be checked
    // before the release sells the item.
    g.press(from, g.centre(kTrash));
    EXPECT_TRUE(g.shown("Canvas/Board/itemTrash/trashOutline"));
    g.release(g.centre(kTrash));
    EXPECT_FALSE(g.shown("Canvas/Board/itemTrash/trashOutline"));
    EXPECT_TRUE(g.shown("Canvas/Board/itemTrash/money_effect"));
    auto* trash = g.at(kTrash).getComponent<mergeTrashController>();
    trash->OnPointerEnter(); // no drag: no outline
    EXPECT_FALSE(g.shown("Canvas/Board/itemTrash/trashOutline"));
    trash->OnDrop(nullptr); // nothing dragged: nothing sold
    EXPECT_EQ(trash->itemsSold(), 1);
}

} // namespace
} // namespace forgebound

/*
 * Drives the boards through 3000 random steps of drags, purchases, tab changes, boxes, interrupted
 * gestures and automatic passes, and checks after each step that the saved records and the items
 * in the cells agree. One generator with a fixed seed feeds the choices, so a failing step can be
 * reached again. expectBoardsAgree uses fatal assertions, which leave only that function, so the
 * loop asks HasFatalFailure after each call and stops at the first broken state. The counts at the
 * end make sure that the walk really merged.
 */
#include "BoardFixture.h"

#include "board/AutoMergeController.h"
#include "ui/BoardWindow.h"

#include "platform/Image.h"

#include <random>
#include <set>

namespace forgebound {
namespace {

using namespace boardtest;

// Every item has exactly one record, in its cell, at its level; every record has its item. The
// one item that may be on its way (dragged or flying back) belongs to the cell it came from.
void expectBoardsAgree(BoardGame& g, int step) {
    SCOPED_TRACE("after step " + std::to_string(step));
    fb::Object* dragGroup = g.engine().get(g.ui().mergeDragGroup);
    ASSERT_NE(dragGroup, nullptr);
    fb::Object* inFlight = nullptr;
    // Children that are destroyed, inactive or without an item controller do not count as items on
    // their way. At most one may remain.
    for (fb::Object* child : dragGroup->children())
        if (!child->isDestroyed() && child->activeSelf() && child->getComponent<mergeItemController>()) {
            ASSERT_EQ(inFlight, nullptr) << "two items on their way";
            inFlight = child;
        }
    for (int b = 0; b < 3; ++b) {
        BoardRecords records = g.board(b);
        const auto& table = g.game().equipTable(b);
        // The UI keeps its own cell count beside the saved one. They must match, because the
        // checks below use the saved count as the range of cell numbers.
        ASSERT_EQ(records.cellNum, g.ui().equipUIStatus[static_cast<size_t>(b)].currCellNum);
        std::set<int> cells;
        for (const auto& r : records.items) {
            ASSERT_TRUE(r.belongedToCellID >= 0 && r.belongedToCellID < records.cellNum) << r.belongedToCellID;
            // The second value of insert is false when the cell number is already in the set, so
            // two records for one cell fail here.
            ASSERT_TRUE(cells.insert(r.belongedToCellID).second) << "two records in cell " << r.belongedToCellID;
            // Has to be fatal, because the lines below index the table with this level.
            ASSERT_TRUE(r.ID >= 0 && static_cast<size_t>(r.ID) < table.size());
            ASSERT_EQ(r.type, table[static_cast<size_t>(r.ID)].type);
            fb::Object& cell = g.cell(b, r.belongedToCellID);
            mergeItemController* item = cell.getComponent<mergeCellController>()->item();
            // An item on its way hangs under the drag group, so its cell looks empty. Its
            // oriParent still names the cell it left, which is where the record places it.
            if (!item && inFlight && inFlight->getComponent<mergeItemController>()->oriParent == cell.ref())
                item = inFlight->getComponent<mergeItemController>();
            ASSERT_NE(item, nullptr) << "board " << b << " cell " << r.belongedToCellID << " lost its item";
            // Compares the picture with the record, which catches a level that changed without the
            // item being redrawn.
            EXPECT_EQ(item->object().getComponent<fb::Image>()->sprite(), table[static_cast<size_t>(r.ID)].equipSprite);
        }
        // The other direction, from cells to records: an item in cell 2 without a record gives 1
        // against 0. The item on its way counts for the cell it left.
        for (int c = 0; c < records.cellNum; ++c) {
            int items = 0;
            for (fb::Object* child : g.cell(b, c).children())
                if (child->name() == mergeCellController::kItemName) ++items;
            if (inFlight && inFlight->getComponent<mergeItemController>()->oriParent == g.cell(b, c).ref()) ++items;
            ASSERT_LE(items, 1) << "board " << b << " cell " << c;
            ASSERT_EQ(items, static_cast<int>(cells.count(c))) << "board " << b << " cell " << c << " has no record";
        }
    }
    ASSERT_GE(g.hero().moneyNum, 0);
}

TEST(BoardProperty, TheSavedListAndTheCellsAgreeThroughThousandsOfGestures) {
    BoardGame g(tempDir(), [](mergeGameController& game) { game.currentHeroAttribute().moneyNum = 50; });
    std::mt19937 rng(20190101);
    // Gives 0 to n - 1, so roll(8) == 0 holds about once in eight. n must not be 0, which is why
    // the item list is tested for empty before a roll on its size.
    auto roll = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    auto& autoMerge = g.engine().createObject("autoMerge").addComponent<AutoMergeController>();
    int merges = 0;
    for (int step = 0; step < 3000; ++step) {
        if (roll(8) == 0) {
            // An automatic pass, now and then while the player holds an item or just let it go,
            // and with gestures cut into its flight.
            int board = g.ui().window<BoardWindow>().activeBoard();
            int cells = g.ui().equipUIStatus[static_cast<size_t>(board)].currCellNum;
            bool holding = roll(3) == 0;
            if (holding) g.press(g.centre(g.cellPath(board, roll(cells))), g.centre(g.cellPath(board, roll(cells))));
            autoMerge.autoMergeItems();
            g.engine().step(roll(2) == 0 ? 0.1 : 0.35);
            if (holding)
                g.release(g.centre(g.cellPath(board, roll(cells))));
            else if (roll(2) == 0)
                g.dragCell(board, roll(cells), roll(cells));
            expectBoardsAgree(g, step);
            if (HasFatalFailure()) return;
        }
        int board = g.ui().window<BoardWindow>().activeBoard();
        int cells = g.ui().equipUIStatus[static_cast<size_t>(board)].currCellNum;
        size_t before = g.board(board).items.size();
        // Out of 100 rolls about 60 are drags, 20 item purchases, 6 tab changes, 4 cell purchases,
        // 4 supply drops, 3 box openings, 2 interrupted gestures and 1 a tap on the description.
        int action = roll(100);
        if (action < 60) {
            // Mostly items onto their equals, else onto any cell or anywhere on the screen.
            const auto items = g.board(board).items;
            int from = roll(cells), to = roll(cells);
            if (!items.empty() && roll(5) != 0) {
                const auto& picked = items[static_cast<size_t>(roll(static_cast<int>(items.size())))];
                from = picked.belongedToCellID;
                // The last equal item that wins its coin toss becomes the target. If none does,
                // the random cell drawn above stays.
                for (const auto& other : items)
                    if (other.ID == picked.ID && other.belongedToCellID != from && roll(2) == 0)
                        to = other.belongedToCellID;
            }
            fb::Vec2 target = roll(8) == 0 ? fb::Vec2{static_cast<float>(roll(720)), static_cast<float>(roll(1280))}
                                           : g.centre(g.cellPath(board, to));
            // Now and then the next gesture starts while the item still flies back.
            g.drag(g.centre(g.cellPath(board, from)), target, false);
            if (roll(3) != 0) g.engine().step(0.35);
            // A move or a swap keeps the number of records, so a smaller number after the gesture
            // is counted as a merge.
            if (g.board(board).items.size() < before) ++merges;
        } else if (action < 80) {
            // Half of the taps get the price added first and can pay; the others must do with the
            // gold that is left.
            if (roll(2) == 0) g.hero().moneyNum += g.board(board).buyCostNum;
            g.tap("Canvas/Board/addNewItemBtn");
        } else if (action < 86) {
            const char* tabs[] = {"Canvas/Board/weaponTab", "Canvas/Board/armorTab", "Canvas/Board/helmetTab"};
            g.tap(tabs[roll(3)]);
        } else if (action < 90) {
            g.hero().moneyNum += 5000;
            if (g.shown(std::string(kGroups[board]) + "/addCellBtn"))
                g.tap(std::string(kGroups[board]) + "/addCellBtn");
            // Each button is looked up just before its tap, because a purchase can close the
            // window and hide the rest. closeButton comes last, for a window that is still open.
            for (const char* b : {"buyButton", "coinButton", "closeButton"})
                if (g.shown(std::string("Canvas/Board/buyCellWindow/") + b))
                    g.tap(std::string("Canvas/Board/buyCellWindow/") + b);
        } else if (action < 94) {
            g.ui().addNewSupply();
        } else if (action < 97) {
            // A box opens (its content is another issue's): the cell is free again.
            for (int c = 0; c < cells; ++c) g.cell(board, c).find("boxItem")->setActive(false);
        } else if (action < 99) {
            // A gesture cut short by the application going to the background.
            g.press(g.centre(g.cellPath(board, roll(cells))), g.centre(g.cellPath(board, roll(cells))));
            g.engine().setApplicationPaused(true);
            g.engine().setApplicationPaused(false);
            // Lifts the pointer after the pause, so that the next gesture begins with no press
            // left over.
            g.release({0, 0});
        } else {
            g.tap("Canvas/Board/EquipDesNotice"); // closes a description a tap may have opened
        }
        expectBoardsAgree(g, step);
        if (HasFatalFailure()) return;
    }
    // The last gesture may have left an item in the air; this gives it time to land before the
    // drag slot is expected to be empty.
    g.engine().step(0.35);
    expectBoardsAgree(g, 3000);
    EXPECT_TRUE(g.ui().dragingItem.empty());
    EXPECT_GT(merges, 300) << "the walk should merge a good deal";
    EXPECT_GT(autoMerge.autoMergesDone(), 20) << "the automatic passes should merge too";
}

} // namespace
} // namespace forgebound

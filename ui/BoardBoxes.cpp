/*
 * Puts supply boxes and shop boxes on board cells and turns an opened box into an item. The drop
 * timer, shop purchases and the restoring of a saved game all end in placeBox, which records the
 * box and shows it; a shop index of -1 stands for a supply box throughout. Opening either kind
 * goes through openBoxInto, which places the resulting item and redraws the game state.
 */
#include "ui/BoardBoxes.h"

#include "board/BoardContents.h"
#include "board/BoardKinds.h"
#include "board/BoxController.h"
#include "board/mergeCellController.h"
#include "board/mergeShopBoxController.h"
#include "core/mergeGameController.h"
#include "ui/BoardWindow.h"
#include "ui/mergeUIController.h"

#include "platform/Engine.h"

#include <algorithm>

namespace forgebound {
namespace {

// Both boxes are children that each cell is expected to have already; placing one switches it on
// instead of creating it.
constexpr const char* kSupplyBox = "boxItem";
constexpr const char* kShopBox = "shopboxItem";

} // namespace

void BoardBoxes::methods(UiWindowMethods& m) { m.add<&BoardBoxes::addNewSupply>("addNewSupply"); }

void BoardBoxes::startGame(bool newGame) {
    // Schedules no drop itself; startInvokePresentSupply later takes its first delay from
    // supplyWait_.
    if (mergeGameController* g = game()) supplyWait_.start(ui(), engine().saves(), g->events(), !newGame);
}

void BoardBoxes::startInvokePresentSupply() {
    mergeGameController* g = game();
    if (!g) return;
    // Cancelling first keeps a single timer however often this is called; two would drop boxes at
    // twice the rate.
    ui().cancelInvoke("addNewSupply");
    // An interval of 0 or less becomes 1, so the timer cannot repeat without a pause.
    const double interval = std::max(1, g->supplyDropInterval);
    ui().invokeRepeating("addNewSupply", supplyWait_.firstWait(interval), interval);
}

void BoardBoxes::restartSupplyDrop() {
    // Cancelled before the tutorial test, so an unfinished tutorial also stops a timer that was
    // already running.
    ui().cancelInvoke("addNewSupply");
    // A board switch starts the countdown over; before the first tutorial ends no box drops.
    if (mergeGameController* g = game(); g && g->isTutorialFinished()) startInvokePresentSupply();
}

void BoardBoxes::addNewSupply() {
    const int board = ui().window<BoardWindow>().activeBoard();
    // A drop into a full board is lost.
    if (fb::Object* cell = ui().window<BoardWindow>().firstFreeCell(board)) placeBox(board, *cell, -1);
}

void BoardBoxes::addNewShopSupply(int32_t shopBuyItemIndex) {
    const int board = ui().window<BoardWindow>().activeBoard();
    fb::Object* cell = ui().window<BoardWindow>().firstFreeCell(board);
    if (!cell) {
        // The index counts from zero, so index 4 is logged as level 5.
        engine().log().warning("No free cell for a shop item of level " + std::to_string(shopBuyItemIndex + 1) + ".");
        return;
    }
    placeBox(board, *cell, shopBuyItemIndex);
}

void BoardBoxes::placeBox(int board, fb::Object& cell, int32_t shopItemIndex) {
    mergeGameController* g = game();
    auto* c = cell.getComponent<mergeCellController>();
    fb::Object* box = cell.find(shopItemIndex < 0 ? kSupplyBox : kShopBox);
    // All checks come before the first change, so a failed placement leaves neither a record nor a
    // visible box.
    if (!g || !g->hasSaveData() || !c || !box) return;
    // Set before the box is activated, so it never appears with the index of an earlier purchase.
    if (auto* shopBox = box->getComponent<mergeShopBoxController>()) shopBox->shopItemIndex = shopItemIndex;
    keepBox(*g, board, c->index(), shopItemIndex);
    box->setAsLastSibling(); // drawn over the cell's badge and markers
    box->setActive(true);
    if (auto* b = box->getComponent<BoxController>()) b->showUp();
}

void BoardBoxes::restoreBoxes() {
    mergeGameController* g = game();
    if (!g || !g->hasSaveData()) return;
    for (const gameSaveData::boardBoxAttribute& box : takeBoxes(*g)) {
        // Tested before the number is used as an index into equipUIStatus; a box with an unknown
        // board is skipped.
        if (box.board < 0 || box.board >= kBoardCount) continue;
        fb::Object* group = engine().get(ui().equipUIStatus[static_cast<size_t>(box.board)].mergeGroup);
        fb::Object* cell = group ? group->find("cell" + std::to_string(box.belongedToCellID)) : nullptr;
        // A cell that cannot be found counts as taken too, and the replacement is sought on the
        // same board.
        auto* c = cell ? cell->getComponent<mergeCellController>() : nullptr;
        // A damaged save may put a box where an item is: it takes the first free cell instead.
        if (!c || !c->isFree()) cell = ui().window<BoardWindow>().firstFreeCell(box.board);
        if (!cell) {
            engine().log().warning("Board " + std::to_string(box.board) +
                                   ": no cell left for a saved box; it is dropped.");
            // Goes on with the rest, since boxes of other boards may still find room.
            continue;
        }
        // Records the box under the cell it really got, which may differ from the saved one.
        placeBox(box.board, *cell, box.shopItemIndex);
    }
}

void BoardBoxes::openSupplyBox(fb::Object& cell) { openBoxInto(cell, 0, true); }

void BoardBoxes::openShopBox(fb::Object& cell, int32_t shopItemIndex) { openBoxInto(cell, shopItemIndex, false); }

void BoardBoxes::openBoxInto(fb::Object& cell, int32_t ID, bool supplyLevel) {
    playButtonSound();
    mergeGameController* g = game();
    // The board comes from the cell, not from the active board.
    const int board = ui().window<BoardWindow>().boardOfCell(cell);
    auto* c = cell.getComponent<mergeCellController>();
    if (!g || !g->hasSaveData() || board < 0 || !c) {
        ui().refreshGameStatusIndicatorUI();
        return;
    }
    // Whether the cell holds an item is read before placeItem changes that. Without a level
    // nothing is placed or counted, but the redraw below still runs.
    if (std::optional<int32_t> level = openBox(*g, board, c->index(), ID, supplyLevel, c->item() != nullptr)) {
        ui().window<BoardWindow>().placeItem(board, cell, *level);
        ++boardBoxesOpened_;
    }
    ui().refreshGameStatusIndicatorUI();
}

} // namespace forgebound

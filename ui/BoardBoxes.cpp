#include "ui/BoardBoxes.h"

#include "board/boardKinds.h"
#include "board/mergeBoxController.h"
#include "board/mergeCellController.h"
#include "board/mergeShopBoxController.h"
#include "core/mergeGameController.h"
#include "ui/BoardWindow.h"
#include "ui/mergeUIController.h"

#include "platform/Engine.h"

#include <algorithm>

namespace forgebound {
namespace {

constexpr const char* kSupplyBox = "boxItem";
constexpr const char* kShopBox = "shopboxItem";

bool sameBox(const gameSaveData::boardBoxAttribute& box, int board, int32_t cell) {
    return box.board == board && box.belongedToCellID == cell;
}

} // namespace

void BoardBoxes::methods(UiWindowMethods& m) { m.add<&BoardBoxes::addNewSupply>("addNewSupply"); }

void BoardBoxes::startInvokePresentSupply() {
    mergeGameController* g = game();
    if (!g) return;
    ui().cancelInvoke("addNewSupply");
    const double interval = std::max(1, g->supplyDropInterval);
    ui().invokeRepeating("addNewSupply", interval, interval);
}

void BoardBoxes::restartSupplyDrop() {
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
        engine().log().warning("No free cell for a shop item of level " + std::to_string(shopBuyItemIndex + 1) + ".");
        return;
    }
    placeBox(board, *cell, shopBuyItemIndex);
}

void BoardBoxes::placeBox(int board, fb::Object& cell, int32_t shopItemIndex) {
    mergeGameController* g = game();
    auto* c = cell.getComponent<mergeCellController>();
    fb::Object* box = cell.find(shopItemIndex < 0 ? kSupplyBox : kShopBox);
    if (!g || !g->hasSaveData() || !c || !box) return;
    if (auto* shopBox = box->getComponent<mergeShopBoxController>()) shopBox->shopItemIndex = shopItemIndex;
    std::vector<gameSaveData::boardBoxAttribute>& saved = g->gameStutasData->gameData.boardBoxes;
    std::erase_if(saved, [&](const gameSaveData::boardBoxAttribute& b) { return sameBox(b, board, c->index()); });
    saved.push_back({board, c->index(), shopItemIndex});
    box->setAsLastSibling(); // drawn over the cell's badge and markers
    box->setActive(true);
    if (auto* b = box->getComponent<mergeBoxController>()) b->showUp();
}

void BoardBoxes::restoreBoxes() {
    mergeGameController* g = game();
    if (!g || !g->hasSaveData()) return;
    std::vector<gameSaveData::boardBoxAttribute> saved = std::move(g->gameStutasData->gameData.boardBoxes);
    g->gameStutasData->gameData.boardBoxes.clear();
    for (const gameSaveData::boardBoxAttribute& box : saved) {
        if (box.board < 0 || box.board >= kBoardCount) continue;
        fb::Object* group = engine().get(ui().equipUIStatus[static_cast<size_t>(box.board)].mergeGroup);
        fb::Object* cell = group ? group->find("cell" + std::to_string(box.belongedToCellID)) : nullptr;
        auto* c = cell ? cell->getComponent<mergeCellController>() : nullptr;
        // A damaged save may put a box where an item is: it takes the first free cell instead.
        if (!c || !c->isFree()) cell = ui().window<BoardWindow>().firstFreeCell(box.board);
        if (!cell) {
            engine().log().warning("Board " + std::to_string(box.board) +
                                   ": no cell left for a saved box; it is dropped.");
            continue;
        }
        placeBox(box.board, *cell, box.shopItemIndex);
    }
}

void BoardBoxes::openSupplyBox(fb::Object& cell) { openBoxInto(cell, 0, true); }

void BoardBoxes::openShopBox(fb::Object& cell, int32_t shopItemIndex) { openBoxInto(cell, shopItemIndex, false); }

void BoardBoxes::openBoxInto(fb::Object& cell, int32_t ID, bool supplyLevel) {
    playButtonSound();
    mergeGameController* g = game();
    const int board = ui().window<BoardWindow>().boardOfCell(cell);
    auto* c = cell.getComponent<mergeCellController>();
    if (!g || !g->hasSaveData() || board < 0 || !c) {
        ui().refreshGameStatusIndicatorUI();
        return;
    }
    boardRecords records = boardOf(*g, board);
    std::erase_if(g->gameStutasData->gameData.boardBoxes,
                  [&](const gameSaveData::boardBoxAttribute& b) { return sameBox(b, board, c->index()); });
    const std::vector<mergeGameController::equipPrefab>& table = g->equipTable(board);
    // A cell that holds an item already keeps it: the box never replaces one.
    if (!table.empty() && !c->item()) {
        if (supplyLevel) ID = records.presentItemID;
        ID = std::clamp<int32_t>(ID, 0, static_cast<int32_t>(table.size()) - 1);
        records.items.push_back({ID, table[static_cast<size_t>(ID)].type, EQUIPMENT_CLASS::NORMAL, c->index()});
        ui().window<BoardWindow>().placeItem(board, cell, ID);
        ++boardBoxesOpened_;
    }
    ui().refreshGameStatusIndicatorUI();
}

} // namespace forgebound

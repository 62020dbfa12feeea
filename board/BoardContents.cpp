/*
 * Repairs and edits the board records in place, through references into the game's save data, so a
 * change here is a change to the save. The settle functions bring loaded values within the limits
 * of the board and the item table. Boxes of all boards share one list and are told apart by board
 * and cell; keepBox and openBox both clear the cell's entry first, which keeps a cell to one box.
 */
#include "board/BoardContents.h"

#include "board/BoardKinds.h"
#include "core/mergeGameController.h"

#include "platform/Engine.h"
#include "platform/Log.h"

#include <algorithm>
#include <string>

namespace forgebound {

namespace {

bool sameBox(const gameSaveData::boardBoxAttribute& box, int board, int32_t cell) {
    return box.board == board && box.belongedToCellID == cell;
}

void forgetBox(gameSaveData::gameSaveStatus& status, int board, int32_t cell) {
    std::erase_if(status.boardBoxes, [&](const gameSaveData::boardBoxAttribute& b) { return sameBox(b, board, cell); });
}

} // namespace

int32_t settleCellCount(mergeGameController& game, int board, int32_t maxCells) {
    // A reference, so the clamped count is written back to the record: with maxCells 12, a saved
    // 20 becomes 12 and a saved -1 becomes 0.
    int32_t& cells = boardOf(game.boardRecords(), board).cellNum;
    cells = std::clamp(cells, 0, maxCells);
    return cells;
}

// Works in two passes, so an item already in a valid cell is not displaced by a homeless one
// listed before it. With 4 cells and items saved in cells 0, 0 and 9, the first keeps cell 0, the
// second moves to 1 and the third to 2.
void settleItems(mergeGameController& game, int board, size_t cellCount) {
    BoardRecords records = boardOf(game.boardRecords(), board);
    const std::vector<mergeGameController::equipPrefab>& table = game.equipTable(board);
    // Without a table there is no valid level to clamp to, so the records are left untouched.
    if (table.empty()) return;
    std::vector<bool> taken(cellCount, false);
    // These pointers lead into records.items, so nothing may be added to or erased from that list
    // until the loop over them is done.
    std::vector<gameSaveData::equipNormalAttribute*> homeless;
    for (gameSaveData::equipNormalAttribute& r : records.items) {
        r.ID = std::clamp<int32_t>(r.ID, 0, static_cast<int32_t>(table.size()) - 1);
        r.type = table[static_cast<size_t>(r.ID)].type;
        const size_t cell = static_cast<size_t>(r.belongedToCellID);
        if (r.belongedToCellID >= 0 && cell < cellCount && !taken[cell])
            taken[cell] = true;
        else
            homeless.push_back(&r);
    }
    for (gameSaveData::equipNormalAttribute* r : homeless) {
        auto free = std::find(taken.begin(), taken.end(), false);
        if (free == taken.end()) {
            game.engine().log().warning("Board " + std::to_string(board) + ": no cell left for a saved item of level " +
                                        std::to_string(r->ID + 1) + "; it is dropped.");
            // Only marks the record; the erase at the end removes it once the pointers are no
            // longer needed.
            r->belongedToCellID = -1;
            continue;
        }
        *free = true;
        r->belongedToCellID = static_cast<int32_t>(free - taken.begin());
    }
    std::erase_if(records.items, [](const gameSaveData::equipNormalAttribute& r) { return r.belongedToCellID < 0; });
}

void keepBox(mergeGameController& game, int board, int32_t cell, int32_t shopItemIndex) {
    gameSaveData::gameSaveStatus& status = game.boardRecords();
    forgetBox(status, board, cell);
    status.boardBoxes.push_back({board, cell, shopItemIndex});
}

std::vector<gameSaveData::boardBoxAttribute> takeBoxes(mergeGameController& game) {
    std::vector<gameSaveData::boardBoxAttribute> saved = std::move(game.boardRecords().boardBoxes);
    // A moved-from vector has no guaranteed content, so it is cleared explicitly before boxes are
    // kept again.
    game.boardRecords().boardBoxes.clear();
    return saved;
}

std::optional<int32_t> openBox(mergeGameController& game, int board, int32_t cell, int32_t ID, bool supplyLevel,
                               bool cellHoldsItem) {
    gameSaveData::gameSaveStatus& status = game.boardRecords();
    BoardRecords records = boardOf(status, board);
    // Done before the checks below, so the box leaves the record even when no item comes out of
    // it.
    forgetBox(status, board, cell);
    const std::vector<mergeGameController::equipPrefab>& table = game.equipTable(board);
    // A cell that holds an item already keeps it: the box never replaces one.
    if (table.empty() || cellHoldsItem) return std::nullopt;
    if (supplyLevel) ID = records.presentItemID;
    ID = std::clamp<int32_t>(ID, 0, static_cast<int32_t>(table.size()) - 1);
    records.items.push_back({ID, table[static_cast<size_t>(ID)].type, EQUIPMENT_CLASS::NORMAL, cell});
    return ID;
}

} // namespace forgebound

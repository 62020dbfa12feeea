// What the boards' save records hold, and the rules that keep them sound: the cell count within
// the board's limit, every item in a cell of its own, and the boxes that wait in cells until they
// are opened. The board window builds the cells and draws the items and boxes from these records;
// it calls these when it builds a board, places a box or opens one.
#pragma once

#include "core/gameSaveData.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace forgebound {

class mergeGameController;

// The saved cell count of `board`, held to 0..maxCells (a save may claim more).
int32_t settleCellCount(mergeGameController& game, int board, int32_t maxCells);

// Makes the saved items of `board` fit a board of cellCount cells: each level within the item
// table, each type that of its level, and each item in a cell of its own. An item outside the
// board or sharing a cell moves to the first free cell, or is dropped (with a warning in the log)
// when none is left.
void settleItems(mergeGameController& game, int board, size_t cellCount);

// Keeps a box waiting in cell `cell` of `board` (shopItemIndex -1 for a supply box), replacing a
// box kept there before.
void keepBox(mergeGameController& game, int board, int32_t cell, int32_t shopItemIndex);

// Takes the waiting boxes out of the save record (they are kept again as they are placed).
std::vector<gameSaveData::boardBoxAttribute> takeBoxes(mergeGameController& game);

// The box in cell `cell` of `board` is opened: it leaves the record, and when the cell is empty
// (cellHoldsItem false) an item joins the board's records there, of the supply level (supplyLevel)
// or of level ID, held to the table. Returns the level of the new item, or nothing.
std::optional<int32_t> openBox(mergeGameController& game, int board, int32_t cell, int32_t ID, bool supplyLevel,
                               bool cellHoldsItem);

} // namespace forgebound

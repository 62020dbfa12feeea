// What the boards sell: an item from the add-new-item button, an equipment row of the shop, and an
// extra cell. Each purchase checks its offer, pays through the wallet and updates the saved
// board; the board window and the shop window call these on a tap and then draw what came of it
// (the new item or box or cell, or the "not enough" and "cell is full" notices).
#pragma once

#include "core/Money.h"

#include <cstdint>

namespace forgebound {

class mergeGameController;

// Buys the add-new-item button's level of `board` into cell `cellIndex` (-1 when no cell is free):
// gold at the offer's price; the item joins the board's records and the offer's price rises.
Purchase buyBoardItem(mergeGameController& game, int board, int32_t cellIndex);

// Prices shop row `level` of `board`, an open level at least two below the worn one: two or three
// below for gems, four below for a video when one can be shown (videoAvailable), else for gold at
// the row's cost level. The row is unlocked from then on.
void priceShopRow(mergeGameController& game, int board, int32_t level, bool videoAvailable);

// Buys shop row `level` of `board` (an unlocked level up to the worn one) for gold or gems, as the
// row is priced; roomOnBoard tells whether a cell is free for the box it drops. A gold row raises
// its own cost level and the add-new-item button's price; every purchase is published as
// ItemBought. A video row is not bought here (Unavailable).
Purchase buyShopRow(mergeGameController& game, int board, int32_t level, bool roomOnBoard);

// Buys the next cell of `board`, which holds cellsNow cells, for gold (or for a watched video,
// byVideo): the saved cell count becomes cellsNow + 1.
Purchase buyBoardCell(mergeGameController& game, int board, int32_t cellsNow, bool byVideo);

// The videos that win the next cell of a board holding cellsNow cells (at least one).
int32_t cellVideosNeeded(const mergeGameController& game, int32_t cellsNow);

// A cell video of `board`, which holds cellsNow cells, was watched: it counts towards the next
// cell, and once the videos that cell asks for are watched the count starts over and the cell is
// bought (Bought; NoRoom when the board is full). Short while more videos are needed.
Purchase countCellVideo(mergeGameController& game, int board, int32_t cellsNow, bool boardFull);

} // namespace forgebound

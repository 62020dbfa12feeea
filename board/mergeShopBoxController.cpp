/*
 * Passes on the stored level, which must be set before opening.
 */
#include "board/mergeShopBoxController.h"

#include "core/BoardView.h"

namespace forgebound {

void mergeShopBoxController::open(BoardView& board, fb::Object& cell) { board.openShopBox(cell, shopItemIndex); }

} // namespace forgebound

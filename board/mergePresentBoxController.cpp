/*
 * Hands over just the cell; the board view does the opening.
 */
#include "board/mergePresentBoxController.h"

#include "core/BoardView.h"

namespace forgebound {

void mergePresentBoxController::open(BoardView& board, fb::Object& cell) { board.openSupplyBox(cell); }

} // namespace forgebound

// The supply box of a board cell (its child "boxItem"): dropped by the supply timer, it opens
// into an item of the board's supply level (see BoxController).
#pragma once

#include "board/BoxController.h"

namespace forgebound {

class mergePresentBoxController : public fb::ComponentOf<mergePresentBoxController, BoxController> {
public:
    static constexpr const char* kTypeName = "mergePresentBoxController";

protected:
    void open(BoardView& board, fb::Object& cell) override;
};

} // namespace forgebound

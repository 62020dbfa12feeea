// The supply box of a board cell (its child "boxItem"): dropped by the supply timer, it opens
// into an item of the board's supply level (see mergeBoxController).
#pragma once

#include "board/mergeBoxController.h"

namespace forgebound {

class mergePresentBoxController : public fb::ComponentOf<mergePresentBoxController, mergeBoxController> {
public:
    static constexpr const char* kTypeName = "mergePresentBoxController";

protected:
    void open(BoardView& board, fb::Object& cell) override;
};

} // namespace forgebound

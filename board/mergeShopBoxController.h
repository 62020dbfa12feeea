// The shop box of a board cell (its child "shopboxItem"): an item bought in the shop or won by
// video arrives as one and opens into the level it holds (see BoxController).
#pragma once

#include "board/BoxController.h"

#include <cstdint>

namespace forgebound {

class mergeShopBoxController : public fb::ComponentOf<mergeShopBoxController, BoxController> {
public:
    static constexpr const char* kTypeName = "mergeShopBoxController";

    int32_t shopItemIndex = 0; // the level inside, set when the box is placed

    void fields(fb::Fields& f) override { f("shopItemIndex", shopItemIndex); }

protected:
    void open(BoardView& board, fb::Object& cell) override;
};

} // namespace forgebound

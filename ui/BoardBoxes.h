// The supply and shop boxes of the merge boards and the trash beside them: the supply timer,
// placing a box into a free cell, keeping the waiting boxes in the save data (so a box survives
// leaving the game before it opened) and turning an opened box into an item. The boxes time and
// open themselves (board/BoxController); the trash sells by itself
// (board/mergeTrashController). The UI controller forwards to it.
#pragma once

#include "core/KeptWait.h"
#include "core/defaultSaveEntries.h"
#include "ui/UiWindow.h"

#include <cstdint>

namespace fb {
class Object;
}

namespace forgebound {

class BoardBoxes : public UiWindowOf<BoardBoxes> {
public:
    using UiWindowOf::UiWindowOf;

    fb::ObjectRef itemTrash; // the trash, with a mergeTrashController

    void fields(fb::Fields& f) override { f("itemTrash", itemTrash); }
    void methods(UiWindowMethods& m) override;
    // The supply wait of a restored game goes on from what it had left.
    void startGame(bool newGame) override;

    // The repeating supply drop: addNewSupply every supplyDropInterval seconds from now on (the
    // first after what the saved game had left, once after a restart).
    void startInvokePresentSupply();
    // A board switch starts the countdown over; before the first tutorial ends no box drops.
    void restartSupplyDrop();
    // A supply box into the first free cell of the chosen board (lost when none is free).
    void addNewSupply();
    // A shop box for item level shopBuyItemIndex into the first free cell of the chosen board.
    void addNewShopSupply(int32_t shopBuyItemIndex);
    // Puts the saved boxes back into their cells after the boards were built.
    void restoreBoxes();
    void openSupplyBox(fb::Object& cell);
    void openShopBox(fb::Object& cell, int32_t shopItemIndex);
    // Supply and shop boxes opened during this run.
    int64_t boardBoxesOpened() const { return boardBoxesOpened_; }

private:
    // Shows a box in a free cell and keeps it in the save data; shopItemIndex -1 for a supply box.
    void placeBox(int board, fb::Object& cell, int32_t shopItemIndex);
    // An opened box becomes an item in its cell: of the supply level, or of level ID.
    void openBoxInto(fb::Object& cell, int32_t ID, bool supplyLevel);

    int64_t boardBoxesOpened_ = 0;
    KeptWait supplyWait_{"addNewSupply", kSupplyWaitLeftKey};
};

} // namespace forgebound

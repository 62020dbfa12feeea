// What the items and cells of the merge boards need of the board window: the layer a dragged item
// rides on, the item being dragged, the grids of the three boards, the trash, the opening of
// boxes and the notices of a merge. The
// UI controller implements it; the board finds it through the game controller's UIController
// reference (mergeGameController::boardView()).
#pragma once

#include "platform/Handles.h"

#include <cstdint>
#include <string>

namespace fb {
class Object;
}

namespace forgebound {

class BoardView {
public:
    virtual ~BoardView() = default;

    // The object a dragged item is moved under, above the boards.
    virtual fb::ObjectRef dragLayer() const = 0;
    // The item being dragged or flying back, or none.
    virtual fb::ObjectRef draggedItem() const = 0;
    virtual void setDraggedItem(fb::ObjectRef item) = 0;
    // The grid of a board (0 weapons, 1 armors, 2 helmets) whose children are its cells.
    virtual fb::ObjectRef boardGrid(int board) const = 0;
    // The board whose grid holds this cell, or -1.
    virtual int boardOfCell(const fb::Object& cell) const = 0;
    // Hides the hover and merge markers of every cell of the chosen board.
    virtual void hideDragMarkers() const = 0;
    // Ends a running drag or return flight at once, the item back in its cell.
    virtual void endBoardDrag() = 0;
    // A merge raised a level while the first tutorial runs: the scene's tutorial hears of it.
    virtual void itemDroppedForTutorial() = 0;
    // 0 shows tutorial mask 0 only, 1 mask 1 only, 999 hides both.
    virtual void tutorialMaskEnable(int32_t index) = 0;
    // The new-equipment notice for a newly worn item (type: EQUIPMENT_SPRITE_TYPE).
    virtual void getNewEquipEffect(int32_t type, double value, const std::string& equipSprite) = 0;
    // The description window of catalogue entry equipID.
    virtual void getEquipDescription(int32_t type, double value, const std::string& equipSprite, int32_t equipID) = 0;
    virtual void refreshGameStatusIndicatorUI() = 0;
    // True when the chosen board has no free cell (or no board is chosen); cellIndex is not read.
    virtual bool isCellFull(int32_t cellIndex) = 0;
    // Buys an item of the chosen board's buy level into its first free cell, if the gold suffices.
    virtual void addNewItem() = 0;

    // The trash beside the boards (an object with a mergeTrashController), or none.
    virtual fb::ObjectRef trash() const = 0;
    // A box in `cell` opens: a supply box into an item of the board's supply level, a shop box
    // into an item of level shopItemIndex.
    virtual void openSupplyBox(fb::Object& cell) = 0;
    virtual void openShopBox(fb::Object& cell, int32_t shopItemIndex) = 0;
};

} // namespace forgebound

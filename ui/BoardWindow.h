// The merge boards: building the three boards (0 weapons, 1 armors, 2 helmets) from the save data,
// the board tabs, buying items and cells, and the new-equipment and description
// notices. The UI controller forwards to it; the board's cells and items reach it through
// BoardView, the scene's buttons by the method names it registers. Cells and items handle their
// own pointer events (board/mergeCellController, board/mergeItemController).
#pragma once

#include "core/AdGateway.h"
#include "core/VideoRewardReceiver.h"
#include "ui/UiWindow.h"

#include "platform/Math.h"

#include <cstdint>
#include <optional>
#include <string>

namespace fb {
class Object;
}

namespace forgebound {

class BoardWindow : public UiWindowOf<BoardWindow>, public VideoRewardReceiver {
public:
    // From this many cells on, a board's next cell is won by videos instead of gold.
    static constexpr int32_t kGoldCellLimit = 7;

    std::string newEquipFanfareSound; // the clip a new best item plays with its notice

    using UiWindowOf::UiWindowOf;

    void fields(fb::Fields& f) override;
    void methods(UiWindowMethods& m) override;
    // The cells take their scale from the weapon grid as the scene laid it out.
    void start() override;
    // Redraws the prices and videos of the buy-cell window while it is open.
    void refreshOpen(mergeGameController& g) override;

    // Computes the controller's cellScale from the weapon board's rectangle and grid.
    void caculateCurrCellScale();
    // Builds the three boards from the save data; the weapon board is left chosen.
    void creatEquipCell();
    // The new-equipment notice for the worn item of a kind (type: EQUIPMENT_SPRITE_TYPE).
    void getNewEquipEffect(int32_t type, double value, const std::string& equipSprite);
    // The description of catalogue entry equipID.
    void getEquipDescription(int32_t type, double value, const std::string& equipSprite, int32_t equipID);
    // True when the chosen board has no free cell (or no board is chosen); cellIndex is not read.
    bool isCellFull(int32_t cellIndex);
    // The add-new-item button: buys an item of the chosen board's buy level.
    void addNewItem();
    // Chooses board index (0 weapons, 1 armors, 2 helmets).
    void changeEquipWindow(int32_t index);
    // The add-cell button of board cellType.
    void openBuyCellWindow(int32_t cellType);
    // Buys a cell of the chosen board with gold.
    void buyNewCell();
    void clickBuyCellAdsBtn();
    // The ad gateway's report that a video towards a cell was watched to the end.
    void finishBuyCellAdsWatch();
    // The end of a video the gateway showed: a cell video watched to the end counts.
    void videoResult(VIDEO_ADS_REWARD_TYPE type, bool watched) override;
    // Adds one cell to board cellType, for gold unless it was won by video.
    void addNewCell(int32_t cellType, bool isAdsBuy);
    // Shows the cell just bought on board cellType, with its sound.
    void showBoughtCell(mergeGameController& g, int32_t cellType);

    // The chosen board (0 to 2), or -1.
    int activeBoard() const;
    // The board whose grid holds this cell, or -1.
    int boardOfCell(const fb::Object& cell) const;
    // The first free cell of a board in child order, or nullptr.
    fb::Object* firstFreeCell(int board) const;
    // Hides the hover and merge markers of every cell of every board.
    void hideDragMarkers() const;
    // Ends a running drag or return flight at once, the item back in its cell.
    void endBoardDrag();
    // The grid of a board whose children are its cells, or an empty reference.
    fb::ObjectRef boardGrid(int board) const;
    // A merge raised a level while the first tutorial runs: the scene's tutorial hears of it.
    void itemDroppedForTutorial();
    // A new item of level ID in a cell, showing the catalogue picture (the record is the caller's).
    fb::Object* placeItem(int board, fb::Object& cell, int32_t ID);

private:
    // Whether the gateway can show a rewarded video now.
    static bool videoAvailable(const mergeGameController& g);
    // Places one new cell at the end of a board's grid, before its add-cell button.
    fb::Object* appendCell(int board);
    void switchToBoard(int board);
    void fitBoardGrids();
    void clearBoards();
    void showEquipNotice(fb::ObjectRef window, int32_t type, const std::string& title, const std::string& equipSprite,
                         int32_t equipID);
    // The fanfare of a new best item: its sound, and the notice pops with its glow.
    void celebrateNewBest();
    void closeBuyCellWindow();
    void closeEquipDesNotice();
    void hideNewEquipNotice();
    void hideCellIsFullNotice();
    void changeEquipWindow0() { changeEquipWindow(0); }
    void changeEquipWindow1() { changeEquipWindow(1); }
    void changeEquipWindow2() { changeEquipWindow(2); }
    void openBuyCellWindow0() { openBuyCellWindow(0); }
    void openBuyCellWindow1() { openBuyCellWindow(1); }
    void openBuyCellWindow2() { openBuyCellWindow(2); }

    // The weapon grid's spacing and top offset as the scene set them, before fitting.
    struct gridBase {
        fb::Vec2 spacing;
        float paddingTop = 0;
    };
    std::optional<gridBase> weaponGridBase_;
};

} // namespace forgebound

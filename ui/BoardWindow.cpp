/*
 * Builds the merge boards as scene objects from the save data and handles buying on them. Which
 * board is chosen is not stored: switchToBoard leaves one grid active, and activeBoard reads that
 * back. Purchases go through the purchase functions first, and a cell or item appears on screen
 * only after they answer Bought. The boards' grids, buttons and cell counts live in the
 * controller's equipUIStatus, and its currMergeCellType tells the video path which board gains the
 * cell. creatEquipCell has to run before the tabs and buy buttons have cells to work on, and it
 * may run again, since it clears the old cells first.
 */
#include "ui/BoardWindow.h"

#include "board/BoardContents.h"
#include "board/BoardKinds.h"
#include "board/BoardPurchases.h"
#include "board/mergeCellController.h"
#include "board/mergeEquipGroupLayout.h"
#include "board/mergeItemController.h"
#include "core/AdGateway.h"
#include "core/STGDataController.h"
#include "core/mergeGameController.h"
#include "ui/AbilityWindows.h"
#include "ui/BoardBoxes.h"
#include "ui/MoneyShortNotice.h"
#include "ui/PriceButton.h"
#include "ui/UiWidgetPaths.h"
#include "ui/mergeUIController.h"

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/GridLayout.h"
#include "platform/Image.h"
#include "platform/Localization.h"
#include "platform/Text.h"
#include "platform/Tweens.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace forgebound {
namespace {

std::string twoDecimals(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// The once-tutorial that points at buying the first item of a board (none for weapons).
std::optional<TUTORIAL_ONECE_TYPE> firstBuyHint(int board) {
    // changeEquipWindow dereferences this result without a test for boards 1 and 2, so both must
    // keep returning a value.
    if (board == 1) return TUTORIAL_ONECE_TYPE::EQUIP_CHANGE_ARMOR;
    if (board == 2) return TUTORIAL_ONECE_TYPE::EQUIP_CHANGE_HELMET;
    return std::nullopt;
}

using equipCellUIAttri = mergeUIController::equipCellUIAttri;

} // namespace

void BoardWindow::fields(fb::Fields& f) { f("newEquipFanfareSound", newEquipFanfareSound); }

// Delayed calls find their method by these strings too: addNewItem and getNewEquipEffect pass
// "hideCellIsFullNotice" and "hideNewEquipNotice" to invoke. A name changed here must be changed
// there and in the scene's bindings.
void BoardWindow::methods(UiWindowMethods& m) {
    m.add<&BoardWindow::creatEquipCell>("creatEquipCell");
    m.add<&BoardWindow::addNewItem>("addNewItem");
    m.add<&BoardWindow::buyNewCell>("buyNewCell");
    m.add<&BoardWindow::clickBuyCellAdsBtn>("clickBuyCellAdsBtn");
    m.add<&BoardWindow::finishBuyCellAdsWatch>("finishBuyCellAdsWatch");
    // The tabs and add-cell buttons are bound to one name per board.
    m.add<&BoardWindow::changeEquipWindow0>("changeEquipWindow0");
    m.add<&BoardWindow::changeEquipWindow1>("changeEquipWindow1");
    m.add<&BoardWindow::changeEquipWindow2>("changeEquipWindow2");
    m.add<&BoardWindow::openBuyCellWindow0>("openBuyCellWindow0");
    m.add<&BoardWindow::openBuyCellWindow1>("openBuyCellWindow1");
    m.add<&BoardWindow::openBuyCellWindow2>("openBuyCellWindow2");
    m.add<&BoardWindow::closeBuyCellWindow>("closeBuyCellWindow");
    m.add<&BoardWindow::closeEquipDesNotice>("closeEquipDesNotice");
    m.add<&BoardWindow::hideNewEquipNotice>("hideNewEquipNotice");
    m.add<&BoardWindow::hideCellIsFullNotice>("hideCellIsFullNotice");
}

void BoardWindow::start() { caculateCurrCellScale(); }

// Works only on the layout with the gold and video buttons, which openBuyCellWindow shows from 7
// cells on. With 6 cells or fewer it leaves the window as it was opened.
void BoardWindow::refreshOpen(mergeGameController& g) {
    const int32_t type = ui().currMergeCellType;
    if (!isOpen(ui().buyCellWindow) || type < 0 || type >= kBoardCount) return;
    const int32_t cells = ui().equipUIStatus[static_cast<size_t>(type)].currCellNum;
    // With kGoldCellLimit at 7 this reads cells > 6, the same border as the last branch of
    // openBuyCellWindow. The two must move together, or the refresh would write into buttons that
    // are hidden.
    if (cells > kGoldCellLimit - 1) {
        fb::Object* window = engine().get(ui().buyCellWindow);
        uiPaths::setText(window, "adsButton/video_icon/videoDes",
                         std::to_string(g.cellVideosWatched()[static_cast<size_t>(type)]) + "/" +
                             std::to_string(cellVideosNeeded(g, cells)));
        const double cost = g.data().caculateRudarOduvCellPurchaseCost(cells, 0);
        PriceButton::showAffordable(uiPaths::child(window, "coinButton"), g.wallet().canPay(Currency::Gold, cost),
                                    g.data().changeBigNumToGameStr(cost));
        uiPaths::setInteractable(window, "adsButton", videoAvailable(g));
    }
}

// ---------------------------------------------------------------- board queries

int BoardWindow::activeBoard() const {
    // The lowest active grid wins. While creatEquipCell builds, all three grids are active and the
    // answer is 0; with no grid active it is -1, which callers have to test before using it as an
    // index.
    for (int b = 0; b < kBoardCount; ++b)
        if (fb::Object* group = engine().get(ui().equipUIStatus[static_cast<size_t>(b)].mergeGroup);
            group && group->activeSelf())
            return b;
    return -1;
}

// Only the direct parent is compared, so an item inside a cell, or a cell without a parent, gives
// -1.
int BoardWindow::boardOfCell(const fb::Object& cell) const {
    const fb::Object* parent = cell.parent();
    for (int b = 0; parent && b < kBoardCount; ++b)
        if (parent->ref() == ui().equipUIStatus[static_cast<size_t>(b)].mergeGroup) return b;
    return -1;
}

fb::Object* BoardWindow::firstFreeCell(int board) const {
    if (board < 0 || board >= kBoardCount) return nullptr;
    fb::Object* group = engine().get(ui().equipUIStatus[static_cast<size_t>(board)].mergeGroup);
    if (!group) return nullptr;
    // Children without a mergeCellController are passed over, so other objects may sit in the grid
    // beside the cells.
    for (fb::Object* child : group->children())
        if (auto* cell = child->getComponent<mergeCellController>(); cell && cell->isFree()) return child;
    return nullptr;
}

// With no board chosen, activeBoard gives -1, firstFreeCell turns that into nullptr, and the board
// counts as full.
bool BoardWindow::isCellFull(int32_t) { return !firstFreeCell(activeBoard()); }

void BoardWindow::hideDragMarkers() const {
    // All three boards: a board switched during a drag must not keep its marks.
    for (const equipCellUIAttri& status : ui().equipUIStatus) {
        fb::Object* group = engine().get(status.mergeGroup);
        if (!group) continue;
        for (fb::Object* child : group->children()) {
            auto* cell = child->getComponent<mergeCellController>();
            if (!cell) continue;
            for (fb::ObjectRef marker : {cell->mergeNote, cell->collidNote})
                if (fb::Object* o = engine().get(marker); o && o->activeSelf()) o->setActive(false);
        }
    }
}

// Called before anything that hides or destroys cells or opens a window over them. A reference
// that no longer leads to an item is just cleared. An item that is not held by the pointer skips
// cancelDrags but still goes through finishMoveOri.
void BoardWindow::endBoardDrag() {
    fb::Object* dragged = engine().get(ui().dragingItem);
    auto* item = dragged ? dragged->getComponent<mergeItemController>() : nullptr;
    if (!item) {
        ui().dragingItem = {};
        return;
    }
    // The pointer lets go first, so no later drop or end of drag reaches the item.
    if (item->isDragged()) engine().events().cancelDrags();
    item->finishMoveOri();
}

fb::ObjectRef BoardWindow::boardGrid(int board) const {
    if (board < 0 || board >= static_cast<int>(ui().equipUIStatus.size())) return {};
    return ui().equipUIStatus[static_cast<size_t>(board)].mergeGroup;
}

void BoardWindow::itemDroppedForTutorial() { ui().OnItemDropped.call(ui(), "OnItemDropped"); }

// ---------------------------------------------------------------- building the boards

void BoardWindow::caculateCurrCellScale() {
    // Only the weapon grid is measured; its scale serves all three boards. When the grid is
    // missing or is no UI object, cellScale keeps its former value.
    fb::Object* group = engine().get(ui().equipUIStatus[0].mergeGroup);
    auto* grid = group ? group->getComponent<fb::GridLayout>() : nullptr;
    if (!grid || !group->isUi()) return;
    // The scale follows from the grid as the scene set it, also once the grids were fitted.
    fb::GridLayout scene = *grid;
    // scene is a copy, so the live grid stays untouched. After fitBoardGrids the live spacing is
    // already shrunk; measuring with it would give a different scale on each rebuild.
    if (weaponGridBase_) scene.setSpacing(weaponGridBase_->spacing);
    fb::Vec2 fitted = mergeEquipGroupLayout::fittedCellSize(*group, scene);
    fb::Vec2 configured = grid->cellSize();
    // Guards the division below. A fitted width of 50 for a configured width of 100 gives a scale
    // of 0.5.
    if (configured.x <= 0 || configured.y <= 0) return;
    ui().cellScale = {fitted.x / configured.x, fitted.y / configured.y, 1};
}

// Needs cellScale from caculateCurrCellScale, so it runs after it. The weapon grid's values are
// written to all three grids.
void BoardWindow::fitBoardGrids() {
    fb::Object* weapon = engine().get(ui().equipUIStatus[0].mergeGroup);
    auto* grid = weapon ? weapon->getComponent<fb::GridLayout>() : nullptr;
    if (!grid) return;
    // Kept once, on the first call. Later the grid holds fitted values, and taking those as the
    // base would shrink the gaps further with every rebuild.
    if (!weaponGridBase_) weaponGridBase_ = gridBase{grid->spacing(), grid->paddingTop()};
    // Scaled cells keep their places in the grid: the gaps and the top offset shrink with them.
    const float kx = ui().cellScale.x, ky = ui().cellScale.y;
    const fb::Vec2 c = grid->cellSize();
    const fb::Vec2 s = weaponGridBase_->spacing;
    // The grid still steps by the unscaled cell size, so the gap must absorb the difference and
    // can turn negative. With cell 100, gap 10 and scale 0.5 it becomes 5 - 50 = -45, and the step
    // is 100 - 45 = 55, half of the former 110.
    fb::Vec2 spacing{s.x * kx - c.x * (1 - kx), s.y * ky - c.y * (1 - ky)};
    // A cell scaled about its centre leaves half of its lost height empty above it, which is taken
    // off the offset. With offset 60, height 100 and scale 0.5 this gives 30 - 25 = 5; the visible
    // cell then starts at 5 + 25 = 30. trunc drops the fraction towards zero.
    float top = std::trunc(ky * weaponGridBase_->paddingTop - 0.5f * c.y * (1 - ky));
    for (const equipCellUIAttri& status : ui().equipUIStatus) {
        fb::Object* group = engine().get(status.mergeGroup);
        if (auto* g = group ? group->getComponent<fb::GridLayout>() : nullptr) {
            g->setSpacing(spacing);
            g->setPaddingTop(top);
        }
    }
}

// The drag ends first because the dragged item goes away together with its cell. The add-cell
// button has no mergeCellController and therefore stays in the grid.
void BoardWindow::clearBoards() {
    endBoardDrag();
    for (const equipCellUIAttri& status : ui().equipUIStatus) {
        fb::Object* group = engine().get(status.mergeGroup);
        if (!group) continue;
        // Collected into a list first, because setParent takes cells out of the very children list
        // being walked.
        std::vector<fb::Object*> cells;
        for (fb::Object* child : group->children())
            if (child->getComponent<mergeCellController>()) cells.push_back(child);
        // Out of the grid at once, so the new cells count from index 0.
        for (fb::Object* cell : cells) {
            cell->setParent(nullptr, false);
            engine().destroy(*cell);
        }
    }
}

// Does not touch currCellNum: creatEquipCell sets it beforehand and showBoughtCell raises it
// afterwards. Gives nullptr when the grid or the cell template is missing.
fb::Object* BoardWindow::appendCell(int board) {
    const equipCellUIAttri& status = ui().equipUIStatus[static_cast<size_t>(board)];
    fb::Object* group = engine().get(status.mergeGroup);
    fb::Object* cellTemplate = engine().get(ui().mergeCellPrefab);
    if (!group || !cellTemplate) return nullptr;
    // Counts cells only, so the add-cell button does not shift the numbering: on a board with 7
    // cells the new one becomes "cell7".
    size_t index = 0;
    for (fb::Object* child : group->children())
        if (child->getComponent<mergeCellController>()) ++index;
    fb::Object& cell = engine().instantiate(*cellTemplate, group);
    // Unique names give every cell a path of its own ("weaponGroup/cell3").
    cell.setName("cell" + std::to_string(index));
    cell.setActive(true);
    cell.setLocalScale(ui().cellScale);
    if (fb::Object* add = engine().get(status.addMergeCellBtn)) add->setAsLastSibling();
    return &cell;
}

// Creates the scene object alone. The save record must already exist, from buyBoardItem in
// addNewItem or from the settled records in creatEquipCell; otherwise the item would be missing
// after the next rebuild.
fb::Object* BoardWindow::placeItem(int board, fb::Object& cell, int32_t ID) {
    fb::Object* itemTemplate = engine().get(ui().mergeItemPrefab);
    if (!itemTemplate) return nullptr;
    fb::Object& item = engine().instantiate(*itemTemplate, &cell);
    mergeCellController::raiseLevelBadge(cell);
    item.setName(mergeCellController::kItemName);
    item.setActive(true);
    item.setLocalPosition({0, 0, 0});
    if (auto* controller = item.getComponent<mergeItemController>()) {
        controller->board = board;
        controller->showLevel(ID);
    }
    return &item;
}

// The order matters: old cells go, the scale and grids are set, cells are made, then items, then
// waiting boxes, and last the weapon board is chosen. Without save data it returns before
// clearing, so the present boards stay.
void BoardWindow::creatEquipCell() {
    mergeGameController* g = game();
    if (!g || !g->hasSaveData()) return;
    clearBoards();
    // The automatic-merge button shows here from game level 4 on (heroSkillBtns[4]) with the
    // boost skills.
    caculateCurrCellScale();
    fitBoardGrids();
    for (int b = 0; b < kBoardCount; ++b) {
        equipCellUIAttri& boardUi = ui().equipUIStatus[static_cast<size_t>(b)];
        // All three grids are switched on for the building; switchToBoard(0) at the end turns two
        // of them off again.
        if (fb::Object* group = engine().get(boardUi.mergeGroup)) group->setActive(true);
        boardUi.currCellNum = settleCellCount(*g, b, ui().MaxCellNum);
        for (int i = 0; i < boardUi.currCellNum; ++i) appendCell(b);
        if (fb::Object* add = engine().get(boardUi.addMergeCellBtn))
            add->setActive(boardUi.currCellNum < ui().MaxCellNum);
    }
    for (int b = 0; b < kBoardCount; ++b) {
        fb::Object* group = engine().get(ui().equipUIStatus[static_cast<size_t>(b)].mergeGroup);
        if (!group || g->equipTable(b).empty()) continue;
        std::vector<fb::Object*> cells;
        for (fb::Object* child : group->children())
            if (child->getComponent<mergeCellController>()) cells.push_back(child);
        // The records are the truth of the board, held sound first (a damaged save).
        settleItems(*g, b, cells.size());
        // belongedToCellID is used as an index without a check here. It relies on settleItems
        // having just fitted the records to the number of cells that really exist.
        for (const gameSaveData::equipNormalAttribute& r : boardOf(*g, b).items)
            placeItem(b, *cells[static_cast<size_t>(r.belongedToCellID)], r.ID);
    }
    // Comes after the items, when the cells exist and the occupied ones are already filled.
    ui().window<BoardBoxes>().restoreBoxes();
    switchToBoard(0);
    // The boost-skill buttons take their first state here (initSkillBtnStatus) with the skills.
    ui().refreshGameStatusIndicatorUI();
}

// ---------------------------------------------------------------- board tabs

void BoardWindow::switchToBoard(int board) {
    // The drag is ended while the old board is still active, so the item is back in its cell
    // before its grid is hidden.
    endBoardDrag();
    ui().window<BoardBoxes>().restartSupplyDrop();
    for (int b = 0; b < kBoardCount; ++b) {
        const equipCellUIAttri& status = ui().equipUIStatus[static_cast<size_t>(b)];
        // Exactly this flag is what activeBoard reads, so switching a grid on or off elsewhere
        // would change the chosen board.
        if (fb::Object* group = engine().get(status.mergeGroup)) group->setActive(b == board);
        if (fb::Object* tab = engine().get(status.chooseEquipBtn))
            if (auto* image = tab->getComponent<fb::Image>())
                image->setSprite(b == board ? ui().chooseEquipBtnPressedSprite : ui().chooseEquipBtnDisabledSprite);
    }
}

// The index is remembered even when that board is already showing, since finishBuyCellAdsWatch
// credits the video to currMergeCellType. Choosing the board already shown skips switchToBoard and
// so does not restart the supply countdown.
void BoardWindow::changeEquipWindow(int32_t index) {
    playButtonSound();
    ui().currMergeCellType = index;
    mergeGameController* g = game();
    fb::Object* addButton = engine().get(ui().addNewItemBtn);
    if (index == 0 && activeBoard() != 0) {
        uiPaths::setShown(addButton, "hand", false);
        switchToBoard(0);
    } else if (index == 1 || index == 2) {
        // Both hands go, whichever of the two tabs was pressed.
        for (int b : {1, 2}) setActive(ui().equipUIStatus[static_cast<size_t>(b)].hand, false);
        if (activeBoard() != index) {
            switchToBoard(index);
            // The first visit points at buying a first item of the kind; addNewItem ends the hint.
            TUTORIAL_ONECE_TYPE hint = *firstBuyHint(index);
            if (g && !g->isTutorialOneceFinished(hint))
                uiPaths::setShown(addButton, "hand", true);
            else if (g && g->hasSaveData() && g->levelInPlay() <= 1)
                g->finishOneceTutorial(hint);
        }
    }
    ui().refreshGameStatusIndicatorUI();
}

// ---------------------------------------------------------------- buying items and placing boxes

void BoardWindow::addNewItem() {
    mergeGameController* g = game();
    int board = activeBoard();
    if (!g || !g->hasSaveData() || board < 0) {
        ui().refreshGameStatusIndicatorUI();
        return;
    }
    fb::Object* cell = firstFreeCell(board);
    // Item level and price are read before buyBoardItem runs, so the item placed and the price in
    // the notice belong to this purchase whatever the purchase changes in the record.
    const int32_t bought = boardOf(*g, board).buyItemID;
    const double price = boardOf(*g, board).buyCostNum;
    // A full board passes -1 as the cell index. The code after the switch dereferences cell, so
    // buyBoardItem must not answer Bought for -1.
    switch (buyBoardItem(*g, board, cell ? cell->getComponent<mergeCellController>()->index() : -1)) {
    case Purchase::Bought: break;
    case Purchase::NoRoom: {
        fb::Object* notice = engine().get(ui().cellIsFullNotice);
        if (!notice) return;
        notice->setActive(true);
        // Drops a hide still pending from an earlier press; otherwise it would cut the new notice
        // short.
        ui().cancelInvoke("hideCellIsFullNotice");
        ui().invoke("hideCellIsFullNotice", ui().cellIsFullNoticeSeconds);
        return;
    }
    case Purchase::Short:
        ui().window<MoneyShortNotice>().showMoneyShort(false, g->data().changeBigNumToGameStr(price));
        return;
    case Purchase::Unavailable: ui().refreshGameStatusIndicatorUI(); return;
    }
    placeItem(board, *cell, bought);
    g->playSoundEffect(g->SoundPurchaseItem);

    if (!g->isTutorialFinished()) ui().OnItemBought.call(ui(), "OnItemBought");
    // The weapon board has no hint, so this applies to armors and helmets. The first purchase
    // there removes the hand and ends the hint, also if the hand was never shown.
    if (std::optional<TUTORIAL_ONECE_TYPE> hint = firstBuyHint(board); hint && !g->isTutorialOneceFinished(*hint)) {
        uiPaths::setShown(engine().get(ui().addNewItemBtn), "hand", false);
        g->finishOneceTutorial(*hint);
    }
}

void BoardWindow::hideCellIsFullNotice() { setActive(ui().cellIsFullNotice, false); }

// ---------------------------------------------------------------- buying cells

void BoardWindow::openBuyCellWindow(int32_t cellType) {
    playButtonSound();
    // Stored before the checks below because refreshOpen and finishBuyCellAdsWatch later take the
    // board from here. The gold purchase in buyNewCell goes by activeBoard instead.
    ui().currMergeCellType = cellType;
    mergeGameController* g = game();
    fb::Object* window = engine().get(ui().buyCellWindow);
    if (!g || !g->hasSaveData() || !window || cellType < 0 || cellType >= kBoardCount) return;
    const int32_t n = ui().equipUIStatus[static_cast<size_t>(cellType)].currCellNum;
    if (n >= ui().MaxCellNum) return;
    endBoardDrag();
    const double cost = g->data().caculateRudarOduvCellPurchaseCost(n, 0);
    const std::string price = g->data().changeBigNumToGameStr(cost);
    for (const char* shown : {"cash_icon", "noButton", "buyButton"}) uiPaths::setShown(window, shown, true);
    for (const char* hidden : {"adsButton", "coinButton"}) uiPaths::setShown(window, hidden, false);
    // The number of cells owned picks the way: up to 4 the window asks first, 5 and 6 buy at once
    // without opening it, and 7 or more offer gold or videos.
    if (n <= 4) {
        // A confirmation of the first extra cell; buyButton buys.
        if (window->activeSelf()) return;
        uiPaths::setText(window, "cash_icon/cash_num_txt", price);
        window->setActive(true);
    } else if (n <= 6) {
        buyNewCell();
    } else {
        // From the eighth cell on: gold or videos.
        window->setActive(true);
        // Reverses the default look set above, so that the same window object serves both layouts.
        for (const char* hidden : {"cash_icon", "noButton", "buyButton"}) uiPaths::setShown(window, hidden, false);
        for (const char* shown : {"adsButton", "coinButton"}) uiPaths::setShown(window, shown, true);
        uiPaths::setText(window, "coinButton/coin_icon/coinNum", price);
        uiPaths::setText(window, "adsButton/video_icon/videoDes",
                         std::to_string(g->cellVideosWatched()[static_cast<size_t>(cellType)]) + "/" +
                             std::to_string(cellVideosNeeded(*g, n)));
        PriceButton::showAffordable(uiPaths::child(window, "coinButton"), g->wallet().canPay(Currency::Gold, cost),
                                    price);
        uiPaths::setInteractable(window, "adsButton", videoAvailable(*g));
    }
}

void BoardWindow::buyNewCell() {
    int board = activeBoard();
    if (board < 0) return;
    // addNewCell returns nothing, so success is read from the count. After a failed purchase the
    // window stays open.
    const int32_t before = ui().equipUIStatus[static_cast<size_t>(board)].currCellNum;
    addNewCell(board, false);
    // The window showed the price of the cell just bought; the next one is offered anew.
    if (ui().equipUIStatus[static_cast<size_t>(board)].currCellNum != before) setActive(ui().buyCellWindow, false);
}

// Takes the payment and leaves the display to showBoughtCell. A full board returns silently before
// anything is charged.
void BoardWindow::addNewCell(int32_t cellType, bool isAdsBuy) {
    mergeGameController* g = game();
    if (!g || !g->hasSaveData() || cellType < 0 || cellType >= kBoardCount) return;
    equipCellUIAttri& boardUi = ui().equipUIStatus[static_cast<size_t>(cellType)];
    if (boardUi.currCellNum >= ui().MaxCellNum) return;
    // The button may be pressed before a refresh disabled it: gold is spent only when it is there.
    const double cost = g->data().caculateRudarOduvCellPurchaseCost(boardUi.currCellNum, 0);
    // currCellNum is still the count before the purchase, the same number the cost was worked out
    // from. It grows in showBoughtCell, and only after Bought.
    if (buyBoardCell(*g, cellType, boardUi.currCellNum, isAdsBuy) != Purchase::Bought) {
        if (!isAdsBuy) ui().window<MoneyShortNotice>().showMoneyShort(false, g->data().changeBigNumToGameStr(cost));
        ui().refreshGameStatusIndicatorUI();
        return;
    }
    showBoughtCell(*g, cellType);
}

// The shared end of the gold and the video path. The payment or the video count must be settled
// already, because nothing is checked here. Reaching MaxCellNum hides the add-cell button.
void BoardWindow::showBoughtCell(mergeGameController& g, int32_t cellType) {
    equipCellUIAttri& boardUi = ui().equipUIStatus[static_cast<size_t>(cellType)];
    g.playSoundEffect(g.SoundPurchaseItem);
    appendCell(cellType);
    boardUi.currCellNum += 1;
    if (boardUi.currCellNum >= ui().MaxCellNum) setActive(boardUi.addMergeCellBtn, false);
}

bool BoardWindow::videoAvailable(const mergeGameController& g) {
    const AdGateway* gateway = g.adGateway();
    return gateway && gateway->isAdsAvail(kAdsRewardedVideo);
}

void BoardWindow::clickBuyCellAdsBtn() {
    playButtonSound();
    mergeGameController* g = game();
    AdGateway* gateway = g ? g->adGateway() : nullptr;
    if (!gateway || !gateway->isAdsAvail(kAdsRewardedVideo)) return;
    // The receiver is registered before the request, so a result that comes back at once still
    // finds this window.
    ui().awaitVideo(*this, VIDEO_ADS_REWARD_TYPE::BUY_MERGE_CELL);
    gateway->requestVideo(VIDEO_ADS_REWARD_TYPE::BUY_MERGE_CELL);
}

void BoardWindow::videoResult(VIDEO_ADS_REWARD_TYPE type, bool watched) {
    // A video broken off counts for nothing and leaves the buy-cell window open.
    if (type != VIDEO_ADS_REWARD_TYPE::BUY_MERGE_CELL || !watched) return;
    if (mergeGameController* g = game()) g->events().publish(CellVideoWatched{activeBoard()});
    finishBuyCellAdsWatch();
}

void BoardWindow::finishBuyCellAdsWatch() {
    mergeGameController* g = game();
    const int32_t t = ui().currMergeCellType;
    if (!g || t < 0 || t >= kBoardCount) return;
    const equipCellUIAttri& boardUi = ui().equipUIStatus[static_cast<size_t>(t)];
    // Short means that more videos are needed: the window then stays open for the next one. Bought
    // adds the cell, and every result other than Short closes the window.
    const Purchase p = countCellVideo(*g, t, boardUi.currCellNum, boardUi.currCellNum >= ui().MaxCellNum);
    if (p == Purchase::Bought) showBoughtCell(*g, t);
    if (p != Purchase::Short) setActive(ui().buyCellWindow, false);
    ui().refreshGameStatusIndicatorUI();
}

void BoardWindow::closeBuyCellWindow() {
    playButtonSound();
    setActive(ui().buyCellWindow, false);
}

// ---------------------------------------------------------------- notices

void BoardWindow::showEquipNotice(fb::ObjectRef windowRef, int32_t type, const std::string& title,
                                  const std::string& equipSprite, int32_t equipID) {
    // A type that belongs to no board gives a negative number, and the notice is not shown.
    int board = boardOfType(static_cast<EQUIPMENT_SPRITE_TYPE>(type));
    mergeGameController* g = game();
    fb::Object* window = engine().get(windowRef);
    if (board < 0 || !g || !window) return;
    const mergeGameController::equipPrefab* entry = g->equipEntry(board, equipID);
    uiPaths::setSprite(window, "equip_icon", equipSprite);
    uiPaths::setText(window, "equip_title_txt", title);
    // newEquipNoticeIcon has an order other than the boards': armors are at 0, helmets at 1,
    // weapons at 2. A shorter list leaves the icon as it is.
    size_t icon = board == 0 ? 2 : board == 1 ? 0 : 1;
    if (icon < ui().newEquipNoticeIcon.size())
        uiPaths::setSprite(window, "equip_type_icon", ui().newEquipNoticeIcon[icon]);
    // An ID without a catalogue entry clears the name, so the name of the item shown before does
    // not remain.
    uiPaths::setText(window, "equip_name_txt", entry ? engine().localization().text(entry->name) : std::string());
    // IDs count from 0 and shown levels from 1: ID 0 reads "Lv. 1".
    uiPaths::setText(window, "equip_Lvl_txt", "Lv. " + std::to_string(equipID + 1));
    window->setActive(true);
}

void BoardWindow::getNewEquipEffect(int32_t type, double value, const std::string& equipSprite) {
    mergeGameController* g = game();
    if (!g || !g->hasSaveData()) return;
    const gameSaveData::heroAttribute& hero = g->heroValues();
    const gameSaveData::equipmentAttribute& e = hero.heroEquipment;
    int board = boardOfType(static_cast<EQUIPMENT_SPRITE_TYPE>(type));
    const gameSaveData::equipNormalAttribute& worn = board == 1   ? e.armorCurrUse
                                                     : board == 2 ? e.helmetCurrUse
                                                                  : e.weaponCurrUse;
    // Built by appending: GCC 12 warns falsely (-Wrestrict) about "+" + a temporary string here.
    std::string title = "+";
    // For helmets the passed value is ignored and the hero's accuracy is shown: 0.125 gives
    // "+12.50%". Weapons and armors show the value in the game's short number form.
    title += board == 2 ? twoDecimals(hero.accuracy * 100.0) + "%" : g->data().changeBigNumToGameStr(value);
    showEquipNotice(ui().newEquipNotice, type, title, equipSprite, worn.ID);
    celebrateNewBest();
    ui().window<AbilityWindows>().noteNewEquipment(type);
    // A notice for the hero, not a window: it goes by itself.
    ui().cancelInvoke("hideNewEquipNotice");
    // The hide goes through hideNewEquipNotice because that method also calls judgeGetAbility. The
    // wait starts anew with each item, so a second one gets its full time.
    if (engine().get(ui().newEquipNotice)) ui().invoke("hideNewEquipNotice", ui().newEquipNoticeSeconds);
}

void BoardWindow::celebrateNewBest() {
    // An empty clip name means no sound; the visual part still plays.
    if (mergeGameController* g = game(); g && !newEquipFanfareSound.empty()) g->playSoundEffect(newEquipFanfareSound);
    fb::Object* notice = engine().get(ui().newEquipNotice);
    if (!notice) return;
    // The notice swells in and its item shines briefly (the glow's own fade, shown anew).
    engine().tweens().complete(*notice);
    // Brings the notice back to full size before the next punch, so that quick successive items do
    // not build on a scale left halfway.
    notice->setLocalScale({1, 1, 1});
    engine().tweens().punchScale(*notice, {0.15f, 0.15f, 0}, 0.4f, 6, 0.5f);
    if (fb::Object* glow = notice->find("glow")) {
        // Switched off first, so that switching on is a real change even when the glow is still
        // active from the item before.
        glow->setActive(false);
        glow->setActive(true);
    }
}

void BoardWindow::getEquipDescription(int32_t type, double value, const std::string& equipSprite, int32_t equipID) {
    mergeGameController* g = game();
    if (!g) return;
    int board = boardOfType(static_cast<EQUIPMENT_SPRITE_TYPE>(type));
    std::string title = "+";
    // Unlike getNewEquipEffect, helmets use the passed value here, times 10: 1.25 gives "+12.50%".
    title += board == 2 ? twoDecimals(value * 10) + "%" : g->data().changeBigNumToGameStr(value);
    endBoardDrag();
    showEquipNotice(ui().EquipDesNotice, type, title, equipSprite, equipID);
}

void BoardWindow::hideNewEquipNotice() {
    setActive(ui().newEquipNotice, false);
    ui().window<AbilityWindows>().judgeGetAbility();
}

void BoardWindow::closeEquipDesNotice() {
    playButtonSound();
    setActive(ui().EquipDesNotice, false);
}

} // namespace forgebound

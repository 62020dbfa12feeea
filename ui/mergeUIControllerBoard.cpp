// The merge boards on the UI controller: building the three boards from the save data, the
// board tabs, buying items and cells, placing boxes, and the two equipment notices. Cells and
// items handle their own pointer events (board/mergeCellController, board/mergeItemController).
#include "ui/mergeUIController.h"

#include "board/boardKinds.h"
#include "board/mergeCellController.h"
#include "board/mergeEquipGroupLayout.h"
#include "board/mergeItemController.h"
#include "core/STGDataController.h"
#include "core/mergeGameController.h"
#include "ui/uiWidgetPaths.h"

#include "platform/Analytics.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/GridLayout.h"
#include "platform/Image.h"
#include "platform/Localization.h"
#include "platform/Services.h"
#include "platform/Text.h"
#include "platform/Tweens.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace forgebound {
namespace {

// Two digits after the point whatever the size of the value, so 12.5 becomes "12.50"; the helmet
// percentages of both equipment notices are written with it.
std::string twoDecimals(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// The once-tutorial that points at buying the first item of a board (none for weapons).
std::optional<TUTORIAL_ONECE_TYPE> firstBuyHint(int board) {
    if (board == 1) return TUTORIAL_ONECE_TYPE::EQUIP_CHANGE_ARMOR;
    if (board == 2) return TUTORIAL_ONECE_TYPE::EQUIP_CHANGE_HELMET;
    // Weapons have no such hint, and addNewItem skips its hint step on the empty result.
    // changeEquipWindow dereferences the result without a test, which holds because it asks for
    // boards 1 and 2 only.
    return std::nullopt;
}

} // namespace

// The quoted names are the keys of the scene data, so renaming a member must leave its string as
// it is.
void mergeUIController::equipCellUIAttri::fields(fb::Fields& f) {
    f("chooseEquipBtn", chooseEquipBtn)("mergeGroup", mergeGroup)("addMergeCellBtn", addMergeCellBtn);
    f("currCellNum", currCellNum)("hand", hand);
}

// Scene buttons and the delayed calls below find these methods by string alone. A name changed
// here must change in the scene and in every invoke and cancelInvoke that uses it, since the
// compiler cannot notice a mismatch.
void mergeUIController::registerBoardMethods() {
    method("creatEquipCell", &mergeUIController::creatEquipCell);
    method("addNewItem", &mergeUIController::addNewItem);
    method("addNewSupply", &mergeUIController::addNewSupply);
    method("buyNewCell", &mergeUIController::buyNewCell);
    method("clickBuyCellAdsBtn", &mergeUIController::clickBuyCellAdsBtn);
    method("finishBuyCellAdsWatch", &mergeUIController::finishBuyCellAdsWatch);
    // The tabs and add-cell buttons are bound to one name per board.
    method("changeEquipWindow0", &mergeUIController::changeEquipWindow0);
    method("changeEquipWindow1", &mergeUIController::changeEquipWindow1);
    method("changeEquipWindow2", &mergeUIController::changeEquipWindow2);
    method("openBuyCellWindow0", &mergeUIController::openBuyCellWindow0);
    method("openBuyCellWindow1", &mergeUIController::openBuyCellWindow1);
    method("openBuyCellWindow2", &mergeUIController::openBuyCellWindow2);
    method("closeBuyCellWindow", &mergeUIController::closeBuyCellWindow);
    method("closeEquipDesNotice", &mergeUIController::closeEquipDesNotice);
    // The next two end the timed notices; getNewEquipEffect and addNewItem start them with invoke
    // under exactly these names.
    method("hideNewEquipNotice", &mergeUIController::hideNewEquipNotice);
    method("hideCellIsFullNotice", &mergeUIController::hideCellIsFullNotice);
}

void mergeUIController::boardFields(fb::Fields& f) {
    f("mergeDragGroup", mergeDragGroup)("mergeCellPrefab", mergeCellPrefab)("mergeItemPrefab", mergeItemPrefab);
    f("MaxCellNum", MaxCellNum)("equipUIStatus", equipUIStatus);
    f("chooseEquipBtnPressedSprite", chooseEquipBtnPressedSprite)("chooseEquipBtnDisabledSprite",
                                                                  chooseEquipBtnDisabledSprite);
    f("addNewItemBtn", addNewItemBtn)("cellIsFullNotice", cellIsFullNotice)("cellIsFullNoticeSeconds",
                                                                            cellIsFullNoticeSeconds);
    f("buyCellWindow", buyCellWindow)("newEquipNotice", newEquipNotice)("EquipDesNotice", EquipDesNotice);
    f("newEquipNoticeSeconds", newEquipNoticeSeconds)("newEquipNoticeIcon", newEquipNoticeIcon);
    f("OnItemDropped", OnItemDropped.entries())("OnItemBought", OnItemBought.entries());
    f("coinIcon", coinIcon)("diamondIcon", diamondIcon);
    // Checked on loading only. An empty list is accepted, because showEquipNotice then leaves the
    // type icon alone, but a list of one or two icons would leave some kind without its picture
    // and is reported.
    if (f.reading() && newEquipNoticeIcon.size() < 3 && !newEquipNoticeIcon.empty())
        f.addError(f.path() + ".newEquipNoticeIcon", "needs the three type icons: armor, helmet, weapon");
}

// ---------------------------------------------------------------- board queries

int mergeUIController::activeBoard() const {
    // The active flag of the grids is the only record of the chosen board, so there is no index to
    // keep in step with it. While creatEquipCell has all three grids active, the first one, the
    // weapons, is the answer.
    for (int b = 0; b < kBoardCount; ++b)
        if (fb::Object* group = engine().get(equipUIStatus[static_cast<size_t>(b)].mergeGroup);
            group && group->activeSelf())
            return b;
    return -1;
}

// Only a direct child of a grid counts. An object without a parent, or one nested deeper such as
// an item inside its cell, gives -1.
int mergeUIController::boardOfCell(const fb::Object& cell) const {
    const fb::Object* parent = cell.parent();
    for (int b = 0; parent && b < kBoardCount; ++b)
        if (parent->ref() == equipUIStatus[static_cast<size_t>(b)].mergeGroup) return b;
    return -1;
}

fb::Object* mergeUIController::firstFreeCell(int board) const {
    // The -1 of activeBoard arrives here when no board is chosen; the nullptr it gets back is what
    // makes isCellFull answer true in that case.
    if (board < 0 || board >= kBoardCount) return nullptr;
    fb::Object* group = engine().get(equipUIStatus[static_cast<size_t>(board)].mergeGroup);
    if (!group) return nullptr;
    // The add-cell button is a child of the grid too. It has no cell controller, so it is passed
    // over and can never be taken for a free cell.
    for (fb::Object* child : group->children())
        if (auto* cell = child->getComponent<mergeCellController>(); cell && cell->isFree()) return child;
    return nullptr;
}

bool mergeUIController::isCellFull(int32_t) { return !firstFreeCell(activeBoard()); }

void mergeUIController::hideDragMarkers() const {
    // All three boards: a board switched during a drag must not keep its marks.
    for (const equipCellUIAttri& status : equipUIStatus) {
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

// Called before anything that hides, rebuilds or covers the boards, so that no item stays behind
// in the drag layer. Calling it with nothing in motion is harmless.
void mergeUIController::endBoardDrag() {
    fb::Object* dragged = engine().get(dragingItem);
    auto* item = dragged ? dragged->getComponent<mergeItemController>() : nullptr;
    if (!item) {
        // The reference may outlive its object or name something that is no item; it is emptied so
        // that draggedItem() stops handing it out.
        dragingItem = {};
        return;
    }
    // The pointer lets go first, so no later drop or end of drag reaches the item.
    if (item->isDragged()) engine().events().cancelDrags();
    // Also reached when the item is already flying back and no pointer holds it; the flight is
    // then cut short.
    item->finishMoveOri();
}

// ---------------------------------------------------------------- building the boards

void mergeUIController::caculateCurrCellScale() {
    // The weapon grid alone decides the scale of all three boards. If it is missing or is no UI
    // object, cellScale keeps its former value.
    fb::Object* group = engine().get(equipUIStatus[0].mergeGroup);
    auto* grid = group ? group->getComponent<fb::GridLayout>() : nullptr;
    if (!grid || !group->isUi()) return;
    // The scale follows from the grid as the scene set it, also once the grids were fitted.
    fb::GridLayout scene = *grid;
    // fitBoardGrids has overwritten the live spacing by the time the boards are built again. The
    // copy gets the original spacing back, otherwise a second build would measure with gaps that
    // were already shrunk and arrive at another scale.
    if (weaponGridBase_) scene.setSpacing(weaponGridBase_->spacing);
    fb::Vec2 fitted = mergeEquipGroupLayout::fittedCellSize(*group, scene);
    fb::Vec2 configured = grid->cellSize();
    // A configured size of zero would be divided by in the next step.
    if (configured.x <= 0 || configured.y <= 0) return;
    // A configured cell of 100 by 100 that fits at 80 by 90 gives the scale (0.8, 0.9, 1). The
    // grid's own cell size stays at 100 by 100; only the cells are scaled.
    cellScale = {fitted.x / configured.x, fitted.y / configured.y, 1};
}

// Needs the cellScale that caculateCurrCellScale has just computed, so the two run in that order.
void mergeUIController::fitBoardGrids() {
    fb::Object* weapon = engine().get(equipUIStatus[0].mergeGroup);
    auto* grid = weapon ? weapon->getComponent<fb::GridLayout>() : nullptr;
    if (!grid) return;
    // Taken once, before the first change to the grid. Every later build starts from these values
    // again; reading the live grid instead would shrink the gaps a little more each time.
    if (!weaponGridBase_) weaponGridBase_ = gridBase{grid->spacing(), grid->paddingTop()};
    // Scaled cells keep their places in the grid: the gaps and the top offset shrink with them.
    const float kx = cellScale.x, ky = cellScale.y;
    const fb::Vec2 c = grid->cellSize();
    const fb::Vec2 s = weaponGridBase_->spacing;
    // The grid still steps by the unscaled cell size, so the gap has to absorb the difference and
    // may turn negative. With a cell of 100, a gap of 10 and a scale of 0.8 it becomes 8 - 20 =
    // -12: the step is 88, which is 0.8 times the former 110, and the gap seen between cells of 80
    // is 8.
    fb::Vec2 spacing{s.x * kx - c.x * (1 - kx), s.y * ky - c.y * (1 - ky)};
    // Half of the lost cell height is taken off as well, as suits a cell that shrinks about its
    // middle. A padding of 20, a cell height of 100 and a scale of 0.9 give 18 - 5 = 13; a
    // fraction is cut off towards zero.
    float top = std::trunc(ky * weaponGridBase_->paddingTop - 0.5f * c.y * (1 - ky));
    // All three grids get the values of the weapon grid, matching the one scale their cells share.
    for (const equipCellUIAttri& status : equipUIStatus) {
        fb::Object* group = engine().get(status.mergeGroup);
        if (auto* g = group ? group->getComponent<fb::GridLayout>() : nullptr) {
            g->setSpacing(spacing);
            g->setPaddingTop(top);
        }
    }
}

void mergeUIController::clearBoards() {
    // A dragged item hangs in the drag layer and not in its cell, so it would survive the
    // destruction of the cells; it has to go home first.
    endBoardDrag();
    for (const equipCellUIAttri& status : equipUIStatus) {
        fb::Object* group = engine().get(status.mergeGroup);
        if (!group) continue;
        // Collected first, because taking a cell out of the grid changes the child list this loop
        // walks through. The add-cell button is not collected and stays.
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

// Makes only the visible cell. The callers keep currCellNum and the saved cell count in step with
// it. Without a grid or a template nothing is made and the result is nullptr.
fb::Object* mergeUIController::appendCell(int board) {
    const equipCellUIAttri& status = equipUIStatus[static_cast<size_t>(board)];
    fb::Object* group = engine().get(status.mergeGroup);
    fb::Object* cellTemplate = engine().get(mergeCellPrefab);
    if (!group || !cellTemplate) return nullptr;
    // Counts cells only, not the add-cell button, so the first cell of an empty board is "cell0".
    size_t index = 0;
    for (fb::Object* child : group->children())
        if (child->getComponent<mergeCellController>()) ++index;
    fb::Object& cell = engine().instantiate(*cellTemplate, group);
    // Unique names give every cell a path of its own ("weaponGroup/cell3").
    cell.setName("cell" + std::to_string(index));
    cell.setActive(true);
    cell.setLocalScale(cellScale);
    // The new cell came in behind the button, which is moved to the end again so that it follows
    // the last cell on screen.
    if (fb::Object* add = engine().get(status.addMergeCellBtn)) add->setAsLastSibling();
    return &cell;
}

// Makes only the visible item; its record in the save data is the caller's business. ID counts
// from 0, so ID 0 is the item of level 1.
fb::Object* mergeUIController::placeItem(int board, fb::Object& cell, int32_t ID) {
    fb::Object* itemTemplate = engine().get(mergeItemPrefab);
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

// Rebuilds everything from the save data and can run again at any time. The order matters: old
// cells leave, the scale is computed, the grids are fitted to it, the cells are made with it, and
// only then do the items find cells to sit in.
void mergeUIController::creatEquipCell() {
    mergeGameController* g = game();
    if (!g || !g->hasSaveData()) return;
    gameSaveData::gameSaveStatus& status = g->gameStutasData->gameData;
    clearBoards();
    // The automatic-merge button shows here from game level 4 on (heroSkillBtns[4]) with the
    // boost skills.
    caculateCurrCellScale();
    fitBoardGrids();
    for (int b = 0; b < kBoardCount; ++b) {
        equipCellUIAttri& ui = equipUIStatus[static_cast<size_t>(b)];
        // All three grids are active during the build; switchToBoard(0) near the end hides the
        // other two.
        if (fb::Object* group = engine().get(ui.mergeGroup)) group->setActive(true);
        boardRecords records = boardOf(status, b);
        // A save that claims more cells than a board can have is held to the limit.
        records.cellNum = std::clamp(records.cellNum, 0, MaxCellNum);
        ui.currCellNum = records.cellNum;
        for (int i = 0; i < ui.currCellNum; ++i)
            appendCell(b);
        // Hidden once the board has reached the limit, and shown again if a newly loaded save has
        // fewer cells.
        if (fb::Object* add = engine().get(ui.addMergeCellBtn)) add->setActive(ui.currCellNum < MaxCellNum);
    }
    for (int b = 0; b < kBoardCount; ++b) {
        boardRecords records = boardOf(status, b);
        const std::vector<mergeGameController::equipPrefab>& table = g->equipTable(b);
        fb::Object* group = engine().get(equipUIStatus[static_cast<size_t>(b)].mergeGroup);
        // With an empty table the clamp of the IDs below would get an upper bound of -1, under its
        // lower bound of 0, which std::clamp does not allow.
        if (!group || table.empty()) continue;
        std::vector<fb::Object*> cells;
        for (fb::Object* child : group->children())
            if (child->getComponent<mergeCellController>()) cells.push_back(child);
        // The list is the truth of the board, but a damaged save may put two items in one cell or
        // one outside the board: such an item moves to a free cell, or is dropped when none is left.
        std::vector<bool> taken(cells.size(), false);
        // Holds pointers into records.items, so that list must not grow or shrink until the loop
        // over homeless is done.
        std::vector<gameSaveData::equipNormalAttribute*> homeless;
        for (gameSaveData::equipNormalAttribute& r : records.items) {
            // An ID beyond the catalogue becomes its last entry: with 30 entries a saved 42 turns
            // into 29. The type is then read from the catalogue, so it agrees with the corrected
            // ID.
            r.ID = std::clamp<int32_t>(r.ID, 0, static_cast<int32_t>(table.size()) - 1);
            r.type = table[static_cast<size_t>(r.ID)].type;
            // A negative index turns into a huge number here; the test of the signed value on the
            // next line keeps it from being used.
            size_t cell = static_cast<size_t>(r.belongedToCellID);
            if (r.belongedToCellID >= 0 && cell < cells.size() && !taken[cell])
                taken[cell] = true;
            else
                homeless.push_back(&r);
        }
        // Runs after every well-placed item has claimed its cell, so only the doubtful ones move.
        // If cells 0 and 2 are taken and a second item also claims cell 2, it goes to cell 1.
        for (gameSaveData::equipNormalAttribute* r : homeless) {
            auto free = std::find(taken.begin(), taken.end(), false);
            if (free == taken.end()) {
                engine().log().warning("Board " + std::to_string(b) + ": no cell left for a saved item of level " +
                                       std::to_string(r->ID + 1) + "; it is dropped.");
                // Marks the record for the erase below; removing it here would invalidate the
                // pointers still waiting in homeless.
                r->belongedToCellID = -1;
                continue;
            }
            *free = true;
            r->belongedToCellID = static_cast<int32_t>(free - taken.begin());
        }
        // What remains has an index inside the board that no other item shares, which is why the
        // loop below can use it on cells without a test.
        std::erase_if(records.items,
                      [](const gameSaveData::equipNormalAttribute& r) { return r.belongedToCellID < 0; });
        for (const gameSaveData::equipNormalAttribute& r : records.items)
            placeItem(b, *cells[static_cast<size_t>(r.belongedToCellID)], r.ID);
    }
    restoreBoxes();
    switchToBoard(0);
    // The boost-skill buttons take their first state here (initSkillBtnStatus) with the skills.
    refreshGameStatusIndicatorUI();
}

// ---------------------------------------------------------------- board tabs

void mergeUIController::switchToBoard(int board) {
    // The item goes home while its board is still shown; afterwards the grid it belongs to may be
    // hidden.
    endBoardDrag();
    restartSupplyDrop();
    // Leaves exactly one grid active for a board of 0 to 2, which is the state activeBoard reads
    // back.
    for (int b = 0; b < kBoardCount; ++b) {
        const equipCellUIAttri& status = equipUIStatus[static_cast<size_t>(b)];
        if (fb::Object* group = engine().get(status.mergeGroup)) group->setActive(b == board);
        if (fb::Object* tab = engine().get(status.chooseEquipBtn))
            if (auto* image = tab->getComponent<fb::Image>())
                image->setSprite(b == board ? chooseEquipBtnPressedSprite : chooseEquipBtnDisabledSprite);
    }
}

void mergeUIController::changeEquipWindow(int32_t index) {
    playButtonSound();
    // Noted even when the tab is already chosen, because a purchase by video is credited to the
    // board named here.
    currMergeCellType = index;
    mergeGameController* g = game();
    fb::Object* addButton = engine().get(addNewItemBtn);
    if (index == 0 && activeBoard() != 0) {
        uiPaths::setShown(addButton, "hand", false);
        switchToBoard(0);
    } else if (index == 1 || index == 2) {
        // Pressing either tab puts out the pointing hands of both, also when its board is already
        // open.
        for (int b : {1, 2})
            setActive(equipUIStatus[static_cast<size_t>(b)].hand, false);
        if (activeBoard() != index) {
            switchToBoard(index);
            // The first visit points at buying a first item of the kind; addNewItem ends the hint.
            TUTORIAL_ONECE_TYPE hint = *firstBuyHint(index);
            if (g && !g->isTutorialOneceFinished(hint))
                uiPaths::setShown(addButton, "hand", true);
            else if (g && g->hasSaveData() && g->gameStutasData->gameData.gameLevel <= 1)
                g->finishOneceTutorial(hint);
        }
    }
    refreshGameStatusIndicatorUI();
}

// ---------------------------------------------------------------- buying items and placing boxes

void mergeUIController::addNewItem() {
    // Everything that can refuse the purchase is tested first: save data, chosen board, price,
    // catalogue entry, free cell. Record, item and payment follow only after all of them pass, so
    // a refusal leaves gold and board untouched.
    mergeGameController* g = game();
    int board = activeBoard();
    if (!g || !g->hasSaveData() || board < 0) {
        refreshGameStatusIndicatorUI();
        return;
    }
    boardRecords records = boardOf(g->gameStutasData->gameData, board);
    gameSaveData::heroAttribute& hero = g->currentHeroAttribute();
    const mergeGameController::equipPrefab* entry = g->equipEntry(board, records.buyItemID);
    if (hero.moneyNum < records.buyCostNum || !entry) {
        refreshGameStatusIndicatorUI();
        return;
    }
    // A full board costs nothing. The notice appears and the method leaves without a redraw, as no
    // game state has changed.
    fb::Object* cell = firstFreeCell(board);
    if (!cell) {
        fb::Object* notice = engine().get(cellIsFullNotice);
        if (!notice) return;
        notice->setActive(true);
        // Drops the hide of an earlier press. With 1.5 seconds, a second press after 1 second
        // keeps the notice until 2.5 seconds instead of letting it vanish at 1.5.
        cancelInvoke("hideCellIsFullNotice");
        invoke("hideCellIsFullNotice", cellIsFullNoticeSeconds);
        return;
    }
    // No test of the component is needed, since firstFreeCell returns only objects that have it.
    int32_t cellIndex = cell->getComponent<mergeCellController>()->index();
    // The record and the visible item are made as a pair. The cell index stored here is where
    // creatEquipCell puts the item when the boards are built again.
    records.items.push_back({records.buyItemID, entry->type, EQUIPMENT_CLASS::NORMAL, cellIndex});
    placeItem(board, *cell, records.buyItemID);
    g->playSoundEffect(g->SoundPurchaseItem);

    // Paid at the price that was tested above, before the next price replaces it further down.
    hero.moneyNum -= records.buyCostNum;
    // The buy button and the shop count purchases of one level in the same offer.
    if (records.buyItemID < kShopItemLevels) {
        // An offer at cost level 3 moves to 4 and the buy button takes over the 4. Items at or
        // above kShopItemLevels have no offer, so their buyCostLvl stays as it is.
        gameSaveData::shopItemAttribute& offer = records.shopItems[static_cast<size_t>(records.buyItemID)];
        offer.costLvl += 1;
        records.buyCostLvl = offer.costLvl;
    }
    // The price of the next purchase is kept with the board; the gold test at the top of this
    // method compares against it.
    records.buyCostNum = g->data().caculateRudarOduvShopBuyItemCost(records.buyItemID, records.buyCostLvl);

    if (!g->isTutorialFinished()) OnItemBought.call(*this, "OnItemBought");
    // The first purchase of an armor or a helmet ends the hint that changeEquipWindow started.
    if (std::optional<TUTORIAL_ONECE_TYPE> hint = firstBuyHint(board); hint && !g->isTutorialOneceFinished(*hint)) {
        uiPaths::setShown(engine().get(addNewItemBtn), "hand", false);
        g->finishOneceTutorial(*hint);
    }
    refreshGameStatusIndicatorUI();
}

void mergeUIController::hideCellIsFullNotice() { setActive(cellIsFullNotice, false); }

// ---------------------------------------------------------------- buying cells

void mergeUIController::openBuyCellWindow(int32_t cellType) {
    // The number of cells the board has decides what happens: up to 4 a confirmation, at 5 or 6 a
    // purchase without a question, from 7 on a choice between gold and videos.
    playButtonSound();
    currMergeCellType = cellType;
    mergeGameController* g = game();
    fb::Object* window = engine().get(buyCellWindow);
    if (!g || !g->hasSaveData() || !window || cellType < 0 || cellType >= kBoardCount) return;
    // This is the count before the purchase, so n = 7 is about the eighth cell; the cost is
    // computed from the same number.
    const int32_t n = equipUIStatus[static_cast<size_t>(cellType)].currCellNum;
    if (n >= MaxCellNum) return;
    endBoardDrag();
    const double cost = g->data().caculateRudarOduvCellPurchaseCost(n, 0);
    const std::string price = g->data().changeBigNumToGameStr(cost);
    // One window serves both forms. It is first put back into the plain confirmation, because an
    // earlier opening may have left the gold and video buttons showing.
    for (const char* shown : {"cash_icon", "noButton", "buyButton"})
        uiPaths::setShown(window, shown, true);
    for (const char* hidden : {"adsButton", "coinButton"})
        uiPaths::setShown(window, hidden, false);
    if (n <= 4) {
        // A confirmation of the first extra cell; buyButton buys.
        if (window->activeSelf()) return;
        uiPaths::setText(window, "cash_icon/cash_num_txt", price);
        window->setActive(true);
    } else if (n <= 6) {
        // No window is opened here; addNewCell turns the purchase down by itself when the gold is
        // short.
        buyNewCell();
    } else {
        // From the eighth cell on: gold or videos.
        window->setActive(true);
        for (const char* hidden : {"cash_icon", "noButton", "buyButton"})
            uiPaths::setShown(window, hidden, false);
        for (const char* shown : {"adsButton", "coinButton"})
            uiPaths::setShown(window, shown, true);
        uiPaths::setText(window, "coinButton/coin_icon/coinNum", price);
        // The eighth cell uses entry 0 of the list, the ninth entry 1 and every later one entry 2.
        // finishBuyCellAdsWatch repeats this choice, and the two must stay alike for the number
        // shown to be the number required.
        size_t j = n == 7 ? 0 : n == 8 ? 1 : 2;
        int32_t needed = j < g->maxCellGetAsdWatchNum.size() ? g->maxCellGetAsdWatchNum[j] : 0;
        uiPaths::setText(window, "adsButton/video_icon/videoDes",
                     std::to_string(g->currCellGetAdsLeft[static_cast<size_t>(cellType)]) + "/" +
                         std::to_string(needed));
        // Reflects the gold at the moment of opening; addNewCell tests it again when the button is
        // pressed.
        uiPaths::setInteractable(window, "coinButton", g->currentHeroAttribute().moneyNum >= cost);
        // The video button follows the ad gateway's isAdsAvail(0) once the gateway is in the game;
        // until then no video can be shown.
        uiPaths::setInteractable(window, "adsButton", false);
    }
}

void mergeUIController::buyNewCell() {
    int board = activeBoard();
    if (board < 0) return;
    // addNewCell reports no result, so success is read from the count: 7 turning into 8 closes the
    // window, while a refusal leaves 7 and the window open.
    const int32_t before = equipUIStatus[static_cast<size_t>(board)].currCellNum;
    addNewCell(board, false);
    // The window showed the price of the cell just bought; the next one is offered anew.
    if (equipUIStatus[static_cast<size_t>(board)].currCellNum != before) setActive(buyCellWindow, false);
}

// Keeps three things in step: the cells in the grid, currCellNum and the saved cellNum. A change
// to one of them without the others would show as a wrong price or as a different board after the
// next build.
void mergeUIController::addNewCell(int32_t cellType, bool isAdsBuy) {
    mergeGameController* g = game();
    if (!g || !g->hasSaveData() || cellType < 0 || cellType >= kBoardCount) return;
    equipCellUIAttri& ui = equipUIStatus[static_cast<size_t>(cellType)];
    if (ui.currCellNum >= MaxCellNum) return;
    gameSaveData::heroAttribute& hero = g->currentHeroAttribute();
    // Computed before the count rises, so it equals the price openBuyCellWindow showed.
    const double cost = g->data().caculateRudarOduvCellPurchaseCost(ui.currCellNum, 0);
    // The button may be pressed before a refresh disabled it: gold is spent only when it is there.
    if (!isAdsBuy && hero.moneyNum < cost) {
        refreshGameStatusIndicatorUI();
        return;
    }
    g->playSoundEffect(g->SoundPurchaseItem);
    if (!isAdsBuy) hero.moneyNum -= cost;
    appendCell(cellType);
    ui.currCellNum += 1;
    // creatEquipCell reads this number to rebuild the board; without it the bought cell would be
    // gone after the next build.
    boardOf(g->gameStutasData->gameData, cellType).cellNum = ui.currCellNum;
    engine().services().analytics().logEvent(namesOf(cellType).cellsEvent, fb::Json{{"extraCellNum", 1}});
    if (ui.currCellNum >= MaxCellNum) setActive(ui.addMergeCellBtn, false);
    refreshGameStatusIndicatorUI();
}

void mergeUIController::clickBuyCellAdsBtn() {
    // The video request goes to the ad gateway here (currVideoRewardTypes = BUY_MERGE_CELL, then
    // showAds(0)); the gateway answers with finishBuyCellAdsWatch.
}

void mergeUIController::finishBuyCellAdsWatch() {
    mergeGameController* g = game();
    // The reward goes to the board the purchase was started for, which need not be the one chosen
    // when the video ends.
    const int32_t t = currMergeCellType;
    if (!g || t < 0 || t >= kBoardCount) return;
    const int32_t n = equipUIStatus[static_cast<size_t>(t)].currCellNum;
    size_t j = n == 7 ? 0 : n == 8 ? 1 : 2;
    // If the list is too short for the index, a single video is enough.
    int32_t needed = j < g->maxCellGetAsdWatchNum.size() ? g->maxCellGetAsdWatchNum[j] : 1;
    // Counts upwards, in spite of its name: the videos watched so far towards the next cell of
    // this board. With 3 needed, the first two leave it at 1 and 2; the third adds the cell and
    // sets it back to 0.
    int32_t& watched = g->currCellGetAdsLeft[static_cast<size_t>(t)];
    watched += 1;
    if (watched >= needed) {
        addNewCell(t, true);
        watched = 0;
        setActive(buyCellWindow, false);
    }
    // Called after every video and after the reset, so what is passed on is the final count.
    g->saveAdsGteCellTimes();
    refreshGameStatusIndicatorUI();
}

void mergeUIController::closeBuyCellWindow() {
    playButtonSound();
    setActive(buyCellWindow, false);
}

// ---------------------------------------------------------------- notices

void mergeUIController::showEquipNotice(fb::ObjectRef windowRef, int32_t type, const std::string& title,
                                        const std::string& equipSprite, int32_t equipID) {
    // The ability controller keeps the type as its currentNewEquipType here, with the abilities.
    int board = boardOfType(static_cast<EQUIPMENT_SPRITE_TYPE>(type));
    mergeGameController* g = game();
    fb::Object* window = engine().get(windowRef);
    // A type that belongs to no board shows nothing.
    if (board < 0 || !g || !window) return;
    const mergeGameController::equipPrefab* entry = g->equipEntry(board, equipID);
    uiPaths::setSprite(window, "equip_icon", equipSprite);
    uiPaths::setText(window, "equip_title_txt", title);
    // The icons are listed armor, helmet, weapon but the boards count weapons, armors, helmets;
    // hence 0 maps to 2, 1 to 0 and 2 to 1.
    size_t icon = board == 0 ? 2 : board == 1 ? 0 : 1;
    if (icon < newEquipNoticeIcon.size()) uiPaths::setSprite(window, "equip_type_icon", newEquipNoticeIcon[icon]);
    // An ID outside the catalogue leaves the name empty, which also clears the name of the item
    // shown before.
    uiPaths::setText(window, "equip_name_txt", entry ? engine().localization().text(entry->name) : std::string());
    uiPaths::setText(window, "equip_Lvl_txt", "Lv. " + std::to_string(equipID + 1));
    // Shown last, with all its parts already filled in.
    window->setActive(true);
}

void mergeUIController::getNewEquipEffect(int32_t type, double value, const std::string& equipSprite) {
    mergeGameController* g = game();
    if (!g || !g->hasSaveData()) return;
    const gameSaveData::heroAttribute& hero = g->currentHeroAttribute();
    const gameSaveData::equipmentAttribute& e = hero.heroEquipment;
    int board = boardOfType(static_cast<EQUIPMENT_SPRITE_TYPE>(type));
    // A type of no known board falls through to the weapon here, without effect, as
    // showEquipNotice then refuses to show it.
    const gameSaveData::equipNormalAttribute& worn = board == 1   ? e.armorCurrUse
                                                     : board == 2 ? e.helmetCurrUse
                                                                  : e.weaponCurrUse;
    // For a helmet the passed value is not used: the notice shows the hero's accuracy as a
    // percentage, so 0.125 reads "+12.50%". Weapons and armors show the value itself in the game's
    // short number form.
    std::string title =
        board == 2 ? "+" + twoDecimals(hero.accuracy * 100.0) + "%" : "+" + g->data().changeBigNumToGameStr(value);
    showEquipNotice(newEquipNotice, type, title, equipSprite, worn.ID);
    // A notice for the hero, not a window: it goes by itself.
    cancelInvoke("hideNewEquipNotice");
    if (engine().get(newEquipNotice)) invoke("hideNewEquipNotice", newEquipNoticeSeconds);
}

void mergeUIController::getEquipDescription(int32_t type, double value, const std::string& equipSprite,
                                            int32_t equipID) {
    // Works without save data, unlike getNewEquipEffect: the text comes from the arguments and the
    // catalogue, not from what the hero wears.
    mergeGameController* g = game();
    if (!g) return;
    int board = boardOfType(static_cast<EQUIPMENT_SPRITE_TYPE>(type));
    // The helmet value is multiplied by 10 here, so 1.25 reads "+12.50%".
    std::string title = board == 2 ? "+" + twoDecimals(value * 10) + "%" : "+" + g->data().changeBigNumToGameStr(value);
    // This window stays until the player closes it, so a running drag is ended before it covers
    // the boards.
    endBoardDrag();
    showEquipNotice(EquipDesNotice, type, title, equipSprite, equipID);
}

void mergeUIController::hideNewEquipNotice() { setActive(newEquipNotice, false); }

void mergeUIController::closeEquipDesNotice() {
    playButtonSound();
    setActive(EquipDesNotice, false);
}

} // namespace forgebound

/*
 * Runs one merge flight at a time over several frames. autoMergeItems starts a pass, flyFirstPair
 * lifts an item through its drag handler and gives it to a tween, and the tween's end calls
 * onCompleteAutoMergeFlyItem, which drops the item on the receiving cell. Between those calls the
 * flight is kept only as object handles, which are looked up again on use because the objects may
 * have gone meanwhile. isFlying holds back a new pass until the item has landed.
 */
#include "board/AutoMergeController.h"

#include "board/BoardKinds.h"
#include "board/mergeCellController.h"
#include "board/mergeItemController.h"
#include "core/BoardView.h"
#include "core/mergeGameController.h"

#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/Tweens.h"

namespace forgebound {
namespace {

// The level of the item in a cell, or -1.
int32_t levelIn(const mergeCellController& cell) {
    // An empty cell and an item without a record both give -1, which flyFirstPair skips, so two
    // empty cells are not taken for a pair.
    mergeItemController* item = cell.item();
    gameSaveData::equipNormalAttribute* record = item ? item->equipAttribue() : nullptr;
    return record ? record->ID : -1;
}

} // namespace

AutoMergeController::AutoMergeController() {
    method("onCompleteAutoMergeFlyItem", &AutoMergeController::onCompleteAutoMergeFlyItem);
}

// The handle alone is not enough: the item must still exist and still be dragged, so a stale
// flying_ does not block later passes.
bool AutoMergeController::isFlying() const {
    fb::Object* o = engine().get(flying_);
    auto* item = o ? o->getComponent<mergeItemController>() : nullptr;
    return item && item->isDragged();
}

void AutoMergeController::autoMergeItems() {
    auto* game = engine().singleton<mergeGameController>();
    BoardView* u = game ? game->boardView() : nullptr;
    if (!u || !game->hasSaveData() || isFlying()) return;
    oneCellChild = {};
    anotherCellChildd = {};
    // The player's hand has the board: a pass never takes over an item someone holds.
    fb::Object* held = engine().get(u->draggedItem());
    if (auto* item = held ? held->getComponent<mergeItemController>() : nullptr; item && item->isDragged()) return;
    // A pair whose lift was refused also returns true, so such a pass does not go on to buy an
    // item.
    if (flyFirstPair(*u)) return;
    if (!u->isCellFull(0)) u->addNewItem();
}

bool AutoMergeController::flyFirstPair(BoardView& u) {
    for (int b = 0; b < kBoardCount; ++b) {
        fb::Object* group = engine().get(u.boardGrid(b));
        if (!group || !group->activeSelf()) continue;
        const std::vector<fb::Object*> cells = group->children();
        for (size_t i = 0; i < cells.size(); ++i) {
            auto* a = cells[i]->getComponent<mergeCellController>();
            const int32_t level = a ? levelIn(*a) : -1;
            if (level < 0) continue;
            // Earlier cells have already been compared with all the others, so a match found here
            // lies after i: with levels 2, 5, 2, 5 the item of cell 2 flies to cell 0.
            for (size_t j = 0; j < cells.size(); ++j) {
                auto* other = cells[j]->getComponent<mergeCellController>();
                if (j == i || !other || levelIn(*other) != level) continue;
                mergeItemController* flown = other->item();
                flown->OnBeginDrag(fb::PointerEvent{});
                // Lifting can be refused (an item still on its way home lands first): next pass.
                if (!flown->isDragged()) return true;
                oneCellChild = cells[i]->ref();
                anotherCellChildd = cells[j]->ref();
                flying_ = flown->object().ref();
                fb::Engine& e = engine();
                // The callback keeps a handle instead of this, since the component may be
                // destroyed during the flight; the lookup then gives null and nothing is called.
                e.tweens()
                    .move(flown->object(), a->item()->object().worldPosition(), kFlightSeconds)
                    .onComplete([&e, self = refAs<AutoMergeController>()] {
                        if (AutoMergeController* c = e.get(self)) c->onCompleteAutoMergeFlyItem();
                    });
                return true;
            }
        }
    }
    return false;
}

void AutoMergeController::onCompleteAutoMergeFlyItem() {
    fb::Object* flownObject = engine().get(flying_);
    auto* flown = flownObject ? flownObject->getComponent<mergeItemController>() : nullptr;
    // Cleared before the drop, so isFlying is already false while OnDrop runs.
    flying_ = {};
    if (!flown || !flown->isDragged()) return;
    fb::Object* target = engine().get(oneCellChild);
    auto* cell = target ? target->getComponent<mergeCellController>() : nullptr;
    gameSaveData::equipNormalAttribute* record = flown->equipAttribue();
    auto* game = engine().singleton<mergeGameController>();
    if (cell && record && game && game->hasSaveData() && levelIn(*cell) == record->ID) {
        const size_t before = boardOf(*game, flown->board).items.size();
        cell->OnDrop(nullptr);
        // The record count shows whether the drop merged: 6 records before and 5 after count as
        // one merge, while 6 and 6 send the item home below.
        if (boardOf(*game, flown->board).items.size() < before) {
            ++mergesDone_;
            return;
        }
    }
    // The receiving item has gone: the flown item goes home to its own cell.
    if (flown->isDragged()) flown->OnEndDrag();
}

} // namespace forgebound

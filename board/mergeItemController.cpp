/*
 * Carries one item through its drag: lifted from its cell into the drag layer, moved with the
 * pointer, then taken by a cell's drop or flown back home. The state goes from Idle to Dragged,
 * and from there either straight back to Idle when a drop takes the item, or through Returning
 * until finishMoveOri lands it. The board view's dragged reference stays set during the flight
 * back, which lets the next lift notice an item that has not landed yet. Records are looked up
 * afresh through the home cell each time.
 */
#include "board/mergeItemController.h"

#include "board/BoardKinds.h"
#include "board/mergeCellController.h"
#include "board/mergeTrashController.h"
#include "core/BoardView.h"
#include "core/STGDataController.h"
#include "core/mergeGameController.h"

#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Tweens.h"

namespace forgebound {

mergeItemController::mergeItemController() { method("finishMoveOri", &mergeItemController::finishMoveOri); }

bool mergeItemController::handlesPointer(fb::PointerEventKind kind) const {
    using K = fb::PointerEventKind;
    // Drop is left out because the cell beneath the pointer handles it.
    return kind == K::BeginDrag || kind == K::Drag || kind == K::EndDrag || kind == K::Click;
}

BoardView* mergeItemController::view() const {
    auto* game = engine().singleton<mergeGameController>();
    return game ? game->boardView() : nullptr;
}

// The parent is asked first because oriParent keeps its old value after a drop into another cell;
// it counts only while the parent is no cell, as in the drag layer.
fb::Object* mergeItemController::homeCell() const {
    fb::Object* parent = object().parent();
    if (parent && parent->getComponent<mergeCellController>()) return parent;
    return engine().get(oriParent);
}

gameSaveData::equipNormalAttribute* mergeItemController::equipAttribue() const {
    auto* game = engine().singleton<mergeGameController>();
    fb::Object* home = homeCell();
    if (!game || !game->hasSaveData() || !home) return nullptr;
    return recordInCell(boardOf(*game, board).items, home->getComponent<mergeCellController>()->index());
}

// An ID without a catalogue entry leaves the present picture in place.
void mergeItemController::showLevel(int32_t ID) {
    auto* game = engine().singleton<mergeGameController>();
    const mergeGameController::equipPrefab* entry = game ? game->equipEntry(board, ID) : nullptr;
    if (auto* image = object().getComponent<fb::Image>(); image && entry) image->setSprite(entry->equipSprite);
}

void mergeItemController::OnBeginDrag(const fb::PointerEvent&) {
    BoardView* u = view();
    fb::Object* cellObject = object().parent();
    auto* cell = cellObject ? cellObject->getComponent<mergeCellController>() : nullptr;
    fb::Object* dragGroup = u ? engine().get(u->dragLayer()) : nullptr;
    // All conditions are tested before anything changes, so a refused lift leaves the item,
    // markers and view as they were.
    if (state_ != State::Idle || !cell || !dragGroup || !equipAttribue()) return;
    // One drag at a time: a second finger cannot lift another item, and an item still flying
    // back lands before the next one is lifted, so a cell is never promised to two items.
    if (fb::Object* other = engine().get(u->draggedItem()); other && other != &object()) {
        auto* otherItem = other->getComponent<mergeItemController>();
        if (otherItem && otherItem->isDragged()) return;
        // The other item is not held by a pointer, so it is still flying back; ending the board's
        // drag frees the dragged reference for this one.
        u->endBoardDrag();
    }

    u->setDraggedItem(object().ref());
    oriPos = object().worldPosition();
    // Noted before the item moves to the drag layer: from then on this is the only link to its
    // cell, and so to its record.
    oriParent = cellObject->ref();
    if (fb::Object* shadow = engine().get(cell->shadowChild)) {
        shadow->setActive(true);
        auto* shadowImage = shadow->getComponent<fb::Image>();
        auto* image = object().getComponent<fb::Image>();
        if (shadowImage && image) shadowImage->setSprite(image->sprite());
    }
    // A merge's pop still running would fight the drag's scale.
    engine().tweens().complete(object());
    // Keeps the world position, so the item does not jump when it changes parent.
    object().setParent(dragGroup, true);
    object().setBlocksRaycasts(false); // drops must reach the cells beneath
    object().setLocalScale({kDragScale, kDragScale, kDragScale});
    state_ = State::Dragged;
    mergeTrashController::dragBegins(engine());

    // Resolved through oriParent now. The loop below does not mark the home cell, since its item
    // has already left it.
    const int32_t level = equipAttribue()->ID;
    fb::Object* group = engine().get(u->boardGrid(board));
    if (!group || !group->activeSelf()) return;
    for (fb::Object* child : group->children()) {
        auto* other = child->getComponent<mergeCellController>();
        mergeItemController* otherItem = other ? other->item() : nullptr;
        gameSaveData::equipNormalAttribute* record = otherItem ? otherItem->equipAttribue() : nullptr;
        if (record && record->ID == level)
            if (fb::Object* note = engine().get(other->mergeNote)) note->setActive(true);
    }
}

void mergeItemController::OnDrag(const fb::PointerEvent& data) {
    if (state_ != State::Dragged) return;
    object().setWorldPosition({data.position.x, data.position.y, 0});
}

void mergeItemController::OnEndDrag() {
    // A drop that settled or merged the item has already set it to Idle, so only a refused or
    // missed drop goes on from here.
    if (state_ != State::Dragged) return; // a drop took it, or it never was lifted
    BoardView* u = view();
    fb::Object* dragGroup = u ? engine().get(u->dragLayer()) : nullptr;
    // Outside the drag layer there is nothing to fly back from, so the item is put home at once.
    if (!dragGroup || object().parent() != dragGroup) {
        finishMoveOri();
        return;
    }
    state_ = State::Returning;
    fb::Engine& e = engine();
    // The callback holds a reference and resolves it on landing, because the item may be destroyed
    // during the 0.3 s flight.
    engine().tweens().move(object(), oriPos, kReturnSeconds).onComplete([&e, ref = refAs<mergeItemController>()] {
        if (mergeItemController* self = e.get(ref)) self->finishMoveOri();
    });
    mergeTrashController::dragEnds(engine());
}

void mergeItemController::finishMoveOri() {
    // Makes a second call harmless, for instance when the drag was already ended by other means.
    if (state_ == State::Idle) return;
    state_ = State::Idle;
    // If called in mid-flight, the running move would otherwise go on pulling the item out of its
    // cell.
    engine().tweens().kill(object());
    BoardView* u = view();
    // Cleared only if it still names this item, so that another item's drag is left alone.
    if (u && u->draggedItem() == object().ref()) u->setDraggedItem({});
    fb::Object* home = engine().get(oriParent);
    if (!home) {
        // The board was built anew under the drag; the new board has this item from its record.
        engine().destroy(object());
        return;
    }
    // The world position is not kept here; the local values set below centre the item and undo the
    // drag scale of 1.5.
    object().setParent(home, false);
    mergeCellController::raiseLevelBadge(*home);
    object().setLocalPosition({0, 0, 0});
    object().setLocalScale({1, 1, 1});
    object().setBlocksRaycasts(true);
    if (auto* cell = home->getComponent<mergeCellController>())
        if (fb::Object* shadow = engine().get(cell->shadowChild)) shadow->setActive(false);
    if (!u) return;
    u->hideDragMarkers();
    // The drop's refresh drew the home cell empty while the item was still on its way back.
    u->refreshGameStatusIndicatorUI();
}

void mergeItemController::onApplicationPause(bool paused) {
    // Covers an item in flight as well as one held by a pointer; coming back from the pause does
    // nothing.
    if (!paused || state_ == State::Idle) return;
    if (BoardView* u = view()) u->endBoardDrag();
}

void mergeItemController::OnPointerClick() {
    // A click that arrives while the item is held or flying back shows no description.
    if (state_ != State::Idle) return;
    auto* game = engine().singleton<mergeGameController>();
    BoardView* u = view();
    gameSaveData::equipNormalAttribute* record = equipAttribue();
    const mergeGameController::equipPrefab* entry = record && game ? game->equipEntry(board, record->ID) : nullptr;
    if (!u || !entry) return;
    const STGDataController& formulas = game->data();
    int32_t ID = record->ID;
    // Helmets have no formula here: the level counted from 1 is shown, so ID 4 gives 5.
    double value = board == 0   ? formulas.caculateRudarOduvWeaponOriAttackValue(ID)
                   : board == 1 ? formulas.caculateRudarOduvArmorOriDefenseValue(ID)
                                : static_cast<double>(ID + 1);
    u->getEquipDescription(static_cast<int32_t>(record->type), value, entry->equipSprite, ID);
}

} // namespace forgebound

/*
 * Sells board items dropped on the trash and shows or hides the trash around drags. Drags
 * elsewhere reach it through the static dragBegins and dragEnds, which find the trash through the
 * game's board view, while pointer events come in directly. Hiding rests on one delayed call by
 * name, cancelled when a drag begins or the pointer enters and started again when a drag or a sale
 * ends. A sale happens in OnDrop, which asks canSell first and then removes the saved record,
 * pays, and destroys the object.
 */
#include "board/mergeTrashController.h"

#include "board/BoardKinds.h"
#include "board/mergeCellController.h"
#include "board/mergeItemController.h"
#include "core/BoardView.h"
#include "core/STGDataController.h"
#include "core/mergeGameController.h"

#include "platform/Engine.h"

#include <algorithm>

namespace forgebound {

// The delayed hiding is started and cancelled by this string, so the registered name must match
// the one passed to invoke and cancelInvoke.
mergeTrashController::mergeTrashController() { method("autoDisableTrash", &mergeTrashController::autoDisableTrash); }

bool mergeTrashController::handlesPointer(fb::PointerEventKind kind) const {
    using K = fb::PointerEventKind;
    return kind == K::Enter || kind == K::Exit || kind == K::Drop;
}

mergeTrashController* mergeTrashController::of(fb::Engine& engine) {
    auto* game = engine.singleton<mergeGameController>();
    BoardView* u = game ? game->boardView() : nullptr;
    fb::Object* trash = u ? engine.get(u->trash()) : nullptr;
    return trash ? trash->getComponent<mergeTrashController>() : nullptr;
}

void mergeTrashController::dragBegins(fb::Engine& engine) {
    mergeTrashController* trash = of(engine);
    if (!trash) return;
    // A hidden trash needs no explicit cancel, because becoming active runs onEnable, which does
    // it.
    if (trash->object().activeSelf())
        trash->cancelTrashAutoDisable();
    else
        trash->object().setActive(true);
}

void mergeTrashController::dragEnds(fb::Engine& engine) {
    if (mergeTrashController* trash = of(engine); trash && trash->object().activeSelf()) trash->startAutoDisableTrash();
}

void mergeTrashController::showChild(const char* name, bool shown) {
    if (fb::Object* child = object().find(name); child && child->activeSelf() != shown) child->setActive(shown);
}

void mergeTrashController::cancelTrashAutoDisable() { cancelInvoke("autoDisableTrash"); }

void mergeTrashController::startAutoDisableTrash() {
    cancelTrashAutoDisable();
    invoke("autoDisableTrash", kAutoDisableSeconds);
}

void mergeTrashController::autoDisableTrash() {
    // The outline goes first, so the trash does not come back with it lit at the next drag.
    showChild("trashOutline", false);
    object().setActive(false);
}

// ---------------------------------------------------------------- hover

void mergeTrashController::OnPointerEnter() {
    cancelTrashAutoDisable();
    auto* game = engine().singleton<mergeGameController>();
    BoardView* u = game ? game->boardView() : nullptr;
    fb::Object* dragged = u ? engine().get(u->draggedItem()) : nullptr;
    auto* d = dragged ? dragged->getComponent<mergeItemController>() : nullptr;
    // The view's dragged item can also be one flying back to its cell, so isDragged decides
    // whether the outline appears.
    if (d && d->isDragged()) showChild("trashOutline", true);
}

void mergeTrashController::OnPointerExit() { showChild("trashOutline", false); }

// ---------------------------------------------------------------- selling

bool mergeTrashController::canSell(const mergeItemController& item) const {
    auto* game = engine().singleton<mergeGameController>();
    const gameSaveData::equipNormalAttribute* record = item.equipAttribue();
    if (!game || !game->hasSaveData() || !record) return false;
    int board = boardOfType(record->type);
    if (board < 0) return false;
    BoardRecords records = boardOf(*game, board);
    const int32_t worn = records.worn.ID;
    auto copies = std::count_if(records.items.begin(), records.items.end(),
                                [worn](const gameSaveData::equipNormalAttribute& r) { return r.ID == worn; });
    // With level 7 worn and board levels 7, 5, 5, the 7 is refused and a 5 can go; with 7, 7, 5
    // there are two copies, so a 7 can go too.
    return !(copies == 1 && record->ID == worn);
}

void mergeTrashController::OnDrop(const fb::PointerEvent* data) {
    auto* game = engine().singleton<mergeGameController>();
    BoardView* u = game ? game->boardView() : nullptr;
    if (!u || !game->hasSaveData()) return;
    for (fb::Object* child : object().children())
        if (child->name() == mergeCellController::kItemName) return;
    fb::Object* dragged = engine().get(u->draggedItem());
    auto* d = dragged ? dragged->getComponent<mergeItemController>() : nullptr;
    // Only the item this gesture lifted, as a cell takes it.
    if (!d || !d->isDragged() || (data && data->dragged != u->draggedItem())) return;
    gameSaveData::equipNormalAttribute* record = d->equipAttribue();
    int board = record ? boardOfType(record->type) : -1;
    if (board < 0 || !canSell(*d)) return; // refused: the end of the drag sends it home

    BoardRecords records = boardOf(*game, board);
    // Level and type are copied because the erase below leaves `record` pointing at a removed or
    // shifted entry.
    const int32_t ID = record->ID;
    const EQUIPMENT_SPRITE_TYPE type = record->type;
    d->object().setParent(&object(), true);
    // The pointer difference gives the index, which holds only while `record` points into this
    // same vector: a record at data() + 2 erases entry 2.
    records.items.erase(records.items.begin() + (record - records.items.data()));
    if (fb::Object* from = engine().get(d->oriParent))
        if (auto* cell = from->getComponent<mergeCellController>())
            if (fb::Object* shadow = engine().get(cell->shadowChild); shadow && shadow->activeSelf())
                shadow->setActive(false);
    d->object().setLocalScale({1, 1, 1});
    u->hideDragMarkers();

    showChild("money_effect", false); // shown anew, so its effect plays from the start
    showChild("money_effect", true);
    const int kind = boardOfType(type);
    const double gold = kind == 0 ? game->data().caculateRudarOduvSellItemCost(ID, 0)
                                  : game->data().caculateRudarOduvShopBuyItemCost(ID, 0);
    game->wallet().earn(Currency::Gold, gold, MoneyReason::Sale);
    if (kind == 0) game->playSoundEffect(game->SoundCollectCash);
    ++itemsSold_;
    game->events().publish(ItemSold{kind, ID, gold});
    showChild("trashOutline", false);
    d->endDragInCell();
    // Cleared before the destroy, so the view does not keep a reference to a sold item.
    u->setDraggedItem({});
    engine().destroy(d->object());
    startAutoDisableTrash();
}

void mergeTrashController::writeSummary(fb::Json& game) const { game["sold"] = itemsSold_; }

} // namespace forgebound

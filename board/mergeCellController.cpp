/*
 * Settles a dragged item that hovers over or lands on a cell, keeping scene objects and saved
 * records in step. A drop is checked against the board view's dragged item, then moves the item
 * into an empty cell, merges it with an equal one, or leaves it dragged so that its own end of
 * drag sends it home. A merge raises one record, erases the other and, when the result beats the
 * worn item, equips it and updates the supply and buy levels. The item's drag state, the view's
 * dragged reference and the shadow markers are shared with the item's code, so a successful drop
 * must clear all three.
 */
#include "board/mergeCellController.h"

#include "board/BoardKinds.h"
#include "board/mergeItemController.h"
#include "board/mergeTrashController.h"
#include "core/BoardView.h"
#include "core/GameReports.h"
#include "core/STGDataController.h"
#include "core/SurpriseOffers.h"
#include "core/mergeGameController.h"

#include "platform/Engine.h"
#include "platform/Tweens.h"

#include <algorithm>

namespace forgebound {
namespace {

// A reference that no longer resolves, or an object already hidden, is passed over, so callers
// need not check their markers first.
void hide(fb::Engine& engine, fb::ObjectRef ref) {
    if (fb::Object* o = engine.get(ref); o && o->activeSelf()) o->setActive(false);
}

} // namespace

// invoke and cancelInvoke find the method by this string, so it must match the one used in
// popMergedItem.
mergeCellController::mergeCellController() { method("hideMergeBurst", &mergeCellController::hideMergeBurst); }

void mergeCellController::fields(fb::Fields& f) {
    f("shadowChild", shadowChild)("collidNote", collidNote)("mergeNote", mergeNote)("boxItem", boxItem);
}

bool mergeCellController::handlesPointer(fb::PointerEventKind kind) const {
    using K = fb::PointerEventKind;
    return kind == K::Enter || kind == K::Exit || kind == K::Drop;
}

// Looks only at direct children: a lifted item hangs under the drag layer, so its home cell
// reports no item until it lands.
mergeItemController* mergeCellController::item() const {
    for (fb::Object* child : object().children())
        if (child->name() == kItemName)
            if (auto* i = child->getComponent<mergeItemController>()) return i;
    return nullptr;
}

int mergeCellController::index() const { return static_cast<int>(object().siblingIndex()); }

// The first child of that name decides; a cell without such a child counts as not showing it.
bool mergeCellController::isChildShown(const char* name) const {
    for (fb::Object* child : object().children())
        if (child->name() == name) return child->activeSelf();
    return false;
}

bool mergeCellController::isFree() const {
    // The drag shadow keeps the home cell of a lifted item reserved, since item() finds nothing
    // there during the drag.
    return !item() && !isChildShown("mergeItemDragShadow") && !isChildShown("cellNote") && !hasBox();
}

// ---------------------------------------------------------------- hover

void mergeCellController::OnPointerEnter() {
    auto* game = engine().singleton<mergeGameController>();
    BoardView* u = game ? game->boardView() : nullptr;
    fb::Object* note = engine().get(collidNote);
    if (!u || !note || note->activeSelf()) return;
    fb::Object* dragged = engine().get(u->draggedItem());
    auto* d = dragged ? dragged->getComponent<mergeItemController>() : nullptr;
    fb::Object* shadow = engine().get(shadowChild);
    // The note invites a drop, so it stays off for a cell that is occupied, or promised to an item
    // on its way back.
    if (!d || !d->isDragged() || (shadow && shadow->activeSelf()) || item() || hasBox()) return;
    note->setActive(true);
}

void mergeCellController::OnPointerExit() { hide(engine(), collidNote); }

// ---------------------------------------------------------------- drop

void mergeCellController::OnDrop(const fb::PointerEvent* data) {
    auto* game = engine().singleton<mergeGameController>();
    BoardView* u = game ? game->boardView() : nullptr;
    if (!u || !game->hasSaveData()) return;
    fb::Object* dragged = engine().get(u->draggedItem());
    auto* d = dragged ? dragged->getComponent<mergeItemController>() : nullptr;
    int board = u->boardOfCell(object());
    // Only the item this gesture lifted, and only onto its own board: a second finger's drop or
    // a tab switched under the drag never moves an item to a board of another kind.
    bool ownGesture = !data || data->dragged == u->draggedItem();
    if (d && d->isDragged() && ownGesture && board >= 0 && board == d->board) {
        if (mergeItemController* t = item()) {
            // Equality is judged by the saved level IDs, not by the pictures; without both records
            // nothing merges.
            gameSaveData::equipNormalAttribute* dRecord = d->equipAttribue();
            gameSaveData::equipNormalAttribute* tRecord = t->equipAttribue();
            if (dRecord && tRecord && dRecord->ID == tRecord->ID) mergeItems(*d, *t, *u, *game, board);
        } else if (!hasBox()) {
            // A cell whose own item is flying back to it stays that item's.
            fb::Object* shadow = engine().get(shadowChild);
            // Dropped on its own home cell, the item meets the shadow that its lift switched on;
            // the oriParent test lets it settle there all the same.
            if (!shadow || !shadow->activeSelf() || d->oriParent == object().ref()) takeItem(*d, *u);
        }
    }
    // Runs for refused drops too; such an item is still in the Dragged state, and its OnEndDrag
    // starts the flight home.
    mergeTrashController::dragEnds(engine());
    u->refreshGameStatusIndicatorUI();
}

void mergeCellController::raiseLevelBadge(fb::Object& cell) {
    if (fb::Object* badge = cell.find("itemLevelBg")) badge->setAsLastSibling();
}

void mergeCellController::takeItem(mergeItemController& d, BoardView& u) {
    // Fetched before the item changes parent: the lookup goes by the home cell, which becomes this
    // cell at setParent, while the record names the old cell until belongedToCellID is written
    // below.
    gameSaveData::equipNormalAttribute* record = d.equipAttribue();
    fb::Object* from = engine().get(d.oriParent);
    if (!record || !from) return;
    if (auto* fromCell = from->getComponent<mergeCellController>()) hide(engine(), fromCell->shadowChild);
    fb::Object& itemObject = d.object();
    itemObject.setParent(&object(), false);
    raiseLevelBadge(object());
    itemObject.setLocalPosition({0, 0, 0});
    itemObject.setLocalScale({1, 1, 1});
    // The lift switched raycasts off; without this the settled item could not be tapped or dragged
    // again.
    itemObject.setBlocksRaycasts(true);
    record->belongedToCellID = index();
    // Back to Idle, so the end-of-drag event that follows the drop finds nothing to send home.
    d.endDragInCell();
    u.setDraggedItem({});
    hide(engine(), shadowChild);
    u.hideDragMarkers();
}

void mergeCellController::mergeItems(mergeItemController& d, mergeItemController& t, BoardView& u,
                                     mergeGameController& game, int board) {
    BoardRecords records = boardOf(game, board);
    gameSaveData::equipNormalAttribute* dRecord = d.equipAttribue();
    gameSaveData::equipNormalAttribute* tRecord = t.equipAttribue();
    const std::vector<mergeGameController::equipPrefab>& table = game.equipTable(board);
    if (fb::Object* from = engine().get(d.oriParent))
        if (auto* fromCell = from->getComponent<mergeCellController>()) hide(engine(), fromCell->shadowChild);
    game.playSoundEffect(game.SoundMergItemDrop);
    u.hideDragMarkers();

    // Two items of the top level merge into one of the top level.
    bool levelUp = tRecord->ID + 1 < static_cast<int32_t>(table.size());
    // With a table of 40 entries, ID 38 becomes 39, while two items of ID 39 leave one of ID 39
    // and levelUp is false.
    if (levelUp) tRecord->ID += 1;
    const mergeGameController::equipPrefab& entry = table[static_cast<size_t>(tRecord->ID)];
    tRecord->type = entry.type; // a weapon's variant can change with its level
    t.showLevel(tRecord->ID);
    popMergedItem(t.object());
    // Copied out because the erase below shifts later records down, after which dRecord and
    // tRecord may no longer point at their own entries.
    const int32_t level = tRecord->ID;

    // The dropped item and its record go; nothing is dragged any more.
    records.items.erase(records.items.begin() + (dRecord - records.items.data()));
    // The drag is closed before the object is destroyed, so neither the item's state nor the view
    // still names it as dragged.
    d.endDragInCell();
    u.setDraggedItem({});
    engine().destroy(d.object());

    game.events().publish(ItemsMerged{board, level, levelUp});
    if (levelUp) {
        if (!game.isTutorialFinished()) {
            u.itemDroppedForTutorial();
            if (board == 0) u.tutorialMaskEnable(999);
            if (SurpriseOffers* surprises = game.surpriseOffers()) surprises->startInvokeSurprise();
        }
    }
    // Only a strictly higher level counts as a new best. The equip call comes first because
    // newBestItem reads the worn ID from the records instead of taking the level as an argument.
    if (records.worn.ID < level) {
        game.rudarOduvEquip(level, static_cast<int32_t>(entry.type));
        newBestItem(board, u, game);
    }
}

void mergeCellController::popMergedItem(fb::Object& item) {
    // A pop still running is finished and the scale reset, so that quick merges each swell from
    // full size and do not add up.
    engine().tweens().complete(item);
    item.setLocalScale({1, 1, 1});
    engine().tweens().punchScale(item, {kPopScale, kPopScale, 0}, kPopSeconds, 6, 0.5f);
    // The burst is the cell's own scene object; shown anew, its sparks fly from the start.
    if (fb::Object* burst = object().find(kBurstName)) {
        burst->setActive(false);
        burst->setAsLastSibling();
        burst->setActive(true);
        // Drops the hide planned by an earlier merge: with a second merge 0.3 s after the first,
        // the old timer would cut the new burst off after 0.2 s.
        cancelInvoke("hideMergeBurst");
        invoke("hideMergeBurst", kBurstSeconds);
    }
}

void mergeCellController::hideMergeBurst() {
    if (fb::Object* burst = object().find(kBurstName)) burst->setActive(false);
}

void mergeCellController::newBestItem(int board, BoardView& u, mergeGameController& game) {
    gameSaveData::gameSaveStatus& status = game.boardRecords();
    BoardRecords records = boardOf(status, board);
    const STGDataController& formulas = game.data();
    const int32_t worn = records.worn.ID;
    const mergeGameController::equipPrefab* entry = game.equipEntry(board, worn);
    if (!entry) return;

    // Weapons and armors get their value from a formula on the level; helmets use the hero's saved
    // accuracy.
    double value = board == 0   ? formulas.caculateRudarOduvWeaponOriAttackValue(worn)
                   : board == 1 ? formulas.caculateRudarOduvArmorOriDefenseValue(worn)
                                : static_cast<double>(status.heroGameAttri.accuracy);
    u.getNewEquipEffect(static_cast<int32_t>(entry->type), value, entry->equipSprite);
    game.events().publish(NewBestItem{board, worn});
    // Integer division steps the supply level once every three levels: worn 4 gives 5 / 3 - 1 = 0,
    // worn 5 gives 1 and worn 8 gives 2. The max keeps worn 0 and 1 from giving -1.
    records.presentItemID = std::max((worn + 1) / 3 - 1, 0);
    if (GameReports* reports = game.component<GameReports>(game.gameServicesController)) {
        const std::string prefix = namesOf(board).leaderboard;
        // IDs count from 0 while reported levels count from 1, so worn 4 is reported as 5 and also
        // reaches the first achievement.
        reports->ReportScoreWithGlobalID(prefix, worn + 1);
        // Every fifth level up to 40 is an achievement of its kind; all three at 40 one more.
        if ((worn + 1) % 5 == 0 && worn + 1 <= 40)
            reports->ReportProgressWithGlobalID(prefix + std::to_string(worn + 1), 100);
        const gameSaveData::equipmentAttribute& e = status.heroGameAttri.heroEquipment;
        // Whichever of the three kinds reaches ID 39 last triggers this, as the other two are then
        // already there.
        if (worn == 39 && e.weaponCurrUse.ID == 39 && e.armorCurrUse.ID == 39 && e.helmetCurrUse.ID == 39)
            reports->ReportProgressWithGlobalID("victoryInDeadLand", 100);
    }

    if (worn >= 7) {
        // The last level that both the shop and this board's table have; buyItemID stops there.
        int32_t top = std::min<int32_t>(kShopItemLevels, static_cast<int32_t>(game.equipTable(board).size())) - 1;
        // From worn 7 on, each new best item moves the buy button up by one level, however far it
        // lies below the worn one.
        records.buyItemID = std::min(records.buyItemID + 1, top);
        // The new level brings the cost level of its own shop row, and the price is worked out
        // from both, so the order of these three lines matters.
        records.buyCostLvl = records.shopItems[static_cast<size_t>(records.buyItemID)].costLvl;
        records.buyCostNum = formulas.caculateRudarOduvShopBuyItemCost(records.buyItemID, records.buyCostLvl);
        u.refreshGameStatusIndicatorUI();
    }
}

} // namespace forgebound

#include "app/SellingHabit.h"

#include "app/AutoPlayer.h"
#include "board/BoardKinds.h"
#include "board/mergeCellController.h"
#include "board/mergeItemController.h"
#include "board/mergeTrashController.h"
#include "core/STGDataController.h"
#include "core/mergeGameController.h"
#include "ui/BoardWindow.h"
#include "ui/mergeUIController.h"

#include "platform/Engine.h"
#include "platform/EventSystem.h"

#include <set>

namespace forgebound {

bool SellingHabit::act(AutoPlayer& player, fb::Engine& engine, mergeGameController& game, mergeUIController& ui) {
    const int active = ui.window<BoardWindow>().activeBoard();
    mergeTrashController* trash = mergeTrashController::of(engine);
    if (active < 0 || !trash || AutoPlayer::shown(engine.get(ui.buyCellWindow)) ||
        ui.window<BoardWindow>().firstFreeCell(active))
        return false;
    const mergeUIController::equipCellUIAttri& status = ui.equipUIStatus[static_cast<size_t>(active)];
    fb::Object* group = engine.get(status.mergeGroup);
    if (!AutoPlayer::shown(group)) return false;
    // A cell it can pay for is better than a sale.
    if (status.currCellNum < ui.MaxCellNum &&
        game.wallet().gold() >= game.data().caculateRudarOduvCellPurchaseCost(status.currCellNum, 0))
        return false;

    const int32_t buyLevel = boardOf(game, active).buyItemID;
    std::set<int32_t> levels;
    mergeItemController* lowest = nullptr;
    int32_t lowestLevel = 0;
    for (fb::Object* cell : group->children()) {
        auto* c = cell->getComponent<mergeCellController>();
        mergeItemController* item = c ? c->item() : nullptr;
        const gameSaveData::equipNormalAttribute* record = item ? item->equipAttribue() : nullptr;
        if (!record) continue;
        // Two equal items that can still merge: the board is not stuck.
        if (!levels.insert(record->ID).second && game.equipEntry(active, record->ID + 1)) return false;
        if (record->ID == buyLevel || !trash->canSell(*item)) continue;
        if (!lowest || record->ID < lowestLevel) {
            lowest = item;
            lowestLevel = record->ID;
        }
    }
    if (!lowest) return false;
    // A person cannot drag what a window covers (the hero menu over the boards).
    fb::Object* under = engine.events().raycast(AutoPlayer::centre(lowest->object()));
    if (!under || !(under == &lowest->object() || under->isChildOf(&lowest->object()))) return false;
    // The trash shows once the drag has begun, where the scene places it.
    player.drag(AutoPlayer::centre(lowest->object()), AutoPlayer::centre(trash->object()));
    player.madeProgress();
    return true;
}

} // namespace forgebound

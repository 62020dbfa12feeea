/*
 * Looks for boxes in two places, first among the cells of the active board and then in the window
 * for boss boxes. Board boxes are simply tapped, while a boss box takes several decisions: open
 * the window, open boxes one by one, close it. A timer shared by the opening and closing steps
 * keeps the player from returning to the window at once when nothing can be paid.
 */
#include "app/BoxOpeningHabit.h"

#include "app/AutoPlayer.h"
#include "board/mergeCellController.h"
#include "core/AmmunitionBoxes.h"
#include "core/mergeGameController.h"
#include "ui/BoardWindow.h"
#include "ui/DropBoxWindow.h"
#include "ui/mergeUIController.h"

#include "platform/Engine.h"

namespace forgebound {

// The short circuit matters: once a board box is tapped, the boss boxes wait, so one decision
// queues one tap.
bool BoxOpeningHabit::act(AutoPlayer& player, fb::Engine& engine, mergeGameController& game, mergeUIController& ui) {
    return boardBoxes(player, engine, ui) || bossBoxes(player, engine, game, ui);
}

bool BoxOpeningHabit::boardBoxes(AutoPlayer& player, fb::Engine& engine, mergeUIController& ui) {
    const int active = ui.window<BoardWindow>().activeBoard();
    if (active < 0) return false;
    fb::Object* group = engine.get(ui.equipUIStatus[static_cast<size_t>(active)].mergeGroup);
    if (!AutoPlayer::shown(group)) return false;
    for (fb::Object* cell : group->children()) {
        if (!cell->getComponent<mergeCellController>()) continue;
        // A cell may lack either child; tap() refuses the null or hidden object and the search
        // goes on.
        for (const char* name : {"boxItem", "shopboxItem"})
            if (player.tap(engine, cell->find(name))) {
                player.madeProgress();
                return true;
            }
    }
    return false;
}

bool BoxOpeningHabit::bossBoxes(AutoPlayer& player, fb::Engine& engine, mergeGameController& game,
                                mergeUIController& ui) {
    fb::Object* window = engine.get(ui.window<DropBoxWindow>().selectDropBoxWindow);
    const double now = engine.time().time;
    if (AutoPlayer::shown(window)) {
        auto* ammunition = game.component<AmmunitionBoxes>(game.amunitionController);
        // A video first, so the gems stay for what only gems buy; gems only above a revival's.
        const bool gemsToSpare = ammunition && game.wallet().gems() >= ammunition->openDropBoxDiamondValue() +
                                                                           AutoPlayer::gemsKeptForRevival(ui);
        if (player.tap(engine, AutoPlayer::buttonCalling(window, "dropBoxOpenClick1")) ||
            (gemsToSpare && player.tap(engine, AutoPlayer::buttonCalling(window, "dropBoxOpenClick0")))) {
            player.madeProgress();
            return true;
        }
        // No video and no gems to spare for the next box: come back later.
        nextBossBoxLook_ = now + kBossBoxLookSeconds;
        return player.tap(engine, AutoPlayer::buttonCalling(window, "closeDropBoxSelectWindow"));
    }
    // The window is opened only while boxes are waiting. The timer is set before the tap, so a
    // button that cannot be hit is also retried only after the interval.
    if (game.bossBoxes().empty() || now < nextBossBoxLook_) return false;
    nextBossBoxLook_ = now + kBossBoxLookSeconds;
    return player.tap(engine, AutoPlayer::buttonCalling(engine.find("Canvas"), "openDropBoxSelectWindow"));
}

} // namespace forgebound

/*
 * Answers the window that asks which of two saved games to keep, and lets other habits go on while
 * it is closed.
 */
#include "app/CloudChoiceHabit.h"

#include "app/AutoPlayer.h"
#include "core/mergeGameController.h"
#include "services/mergeCloudServicesController.h"
#include "ui/CloudChoiceWindow.h"
#include "ui/mergeUIController.h"

#include "platform/Engine.h"

namespace forgebound {

bool CloudChoiceHabit::act(AutoPlayer& player, fb::Engine& engine, mergeGameController& game, mergeUIController& ui) {
    fb::Object* window = engine.get(ui.window<CloudChoiceWindow>().cloudChoiceWindow);
    if (!AutoPlayer::shown(window)) return false;
    auto* cloud = game.component<mergeCloudServicesController>(game.cloudServicesController);
    // The cloud game is taken only if a pending choice says it is ahead; a missing controller or
    // choice falls back to the local button.
    const bool takeCloud = cloud && cloud->pendingChoice() && cloud->pendingChoice()->cloudIsMoreAdvanced;
    return player.tap(engine, AutoPlayer::buttonCalling(window, takeCloud ? "cloudChoiceCloud" : "cloudChoiceLocal"));
}

} // namespace forgebound

/*
 * Each update compares the number of waiting boss boxes with the count last drawn and touches the
 * label and button only on a difference; without a game or save data it is 0.
 */
#include "ui/mergeDropBoxButton.h"

#include "core/mergeGameController.h"
#include "ui/uiWidgetPaths.h"

#include "platform/Engine.h"
#include "platform/Button.h"

#include <string>

namespace forgebound {

void mergeDropBoxButton::update() {
    auto* game = engine().singleton<mergeGameController>();
    const size_t count = game && game->hasSaveData() ? game->gameStutasData->gameData.monsterBossDropBox.size() : 0;
    if (count == shownCount_) return;
    shownCount_ = count;
    uiPaths::setText(&object(), "countBg/count", std::to_string(count));
    if (auto* button = object().getComponent<fb::Button>()) button->setInteractable(count > 0);
}

} // namespace forgebound

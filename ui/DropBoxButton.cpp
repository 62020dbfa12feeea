/*
 * Keeps the boss-box button in step with the saved box list and reports box numbers for the
 * summary. update compares the list's size each frame with the one last drawn and touches the
 * widgets only on a change.
 */
#include "ui/DropBoxButton.h"

#include "core/mergeGameController.h"
#include "ui/BoardBoxes.h"
#include "ui/DropBoxWindow.h"
#include "ui/UiWidgetPaths.h"
#include "ui/mergeUIController.h"

#include "platform/Button.h"
#include "platform/Engine.h"

#include <string>

namespace forgebound {

void DropBoxButton::update() {
    auto* game = engine().singleton<mergeGameController>();
    const size_t count = game && game->hasSaveData() ? game->bossBoxes().size() : 0;
    // The starting SIZE_MAX matches no real count, so the first frame draws even a zero.
    if (count == shownCount_) return;
    shownCount_ = count;
    uiPaths::setText(&object(), "countBg/count", std::to_string(count));
    // The red badge shows only while boxes wait; a "0" would call for a tap that does nothing.
    if (fb::Object* badge = object().find("countBg")) badge->setActive(count > 0);
    if (auto* button = object().getComponent<fb::Button>()) button->setInteractable(count > 0);
}

void DropBoxButton::writeSummary(fb::Json& out) const {
    auto* game = engine().singleton<mergeGameController>();
    mergeUIController* ui = game ? mergeUIController::of(*game) : nullptr;
    const bool playing = game && game->hasSaveData();
    const int64_t bossOpened = ui ? ui->window<DropBoxWindow>().bossBoxesOpened() : 0;
    fb::Json boxes = fb::Json::object();
    boxes["onBoards"] = playing ? game->savedGame().boardBoxes.size() : 0;
    boxes["bossWaiting"] = playing ? game->bossBoxes().size() : 0;
    // Boss boxes are counted in both totals: 3 opened on boards and 2 from bosses give opened 5
    // and bossOpened 2.
    boxes["opened"] = (ui ? ui->window<BoardBoxes>().boardBoxesOpened() : 0) + bossOpened;
    boxes["bossOpened"] = bossOpened;
    out["boxes"] = std::move(boxes);
}

} // namespace forgebound

/*
 * Answers the windows where a rewarded video can help, checking them in a fixed order on each call
 * of act(): a running video, the offline gold window, the revive window, then the board cell
 * window. Presses go through the player's tap(). act() returns true when a video is on screen or a
 * tap succeeded, and false otherwise.
 */
#include "app/VideoAdsHabit.h"

#include "app/AutoPlayer.h"
#include "ui/OfflineGoldWindow.h"
#include "ui/VideoAdScreen.h"
#include "ui/mergeUIController.h"

#include "platform/Button.h"
#include "platform/Engine.h"

namespace forgebound {
namespace {

bool usable(fb::Object* button) {
    auto* b = button ? button->getComponent<fb::Button>() : nullptr;
    return AutoPlayer::shown(button) && b && b->interactable();
}

} // namespace

bool VideoAdsHabit::act(AutoPlayer& player, fb::Engine& engine, mergeGameController&, mergeUIController& ui) {
    // A playing video is watched to its end.
    if (AutoPlayer::shown(engine.get(ui.window<VideoAdScreen>().videoAdScreen))) return true;

    if (fb::Object* offline = engine.get(ui.window<OfflineGoldWindow>().offlineGoldObj); AutoPlayer::shown(offline)) {
        fb::Object* triple = AutoPlayer::buttonCalling(offline, "startOfflineGoldDouble");
        // Gems are kept for revivals; only a video is worth the triple.
        const bool byVideo = triple && AutoPlayer::shown(triple->find("video_icon"));
        if (byVideo && player.tap(engine, triple)) return true;
        if (player.tap(engine, AutoPlayer::buttonCalling(offline, "getOfflineGold1"))) {
            player.madeProgress();
            return true;
        }
        // While the offline window is shown, the windows below are not considered, even if neither
        // tap succeeded.
        return false;
    }

    fb::Object* revive = engine.get(ui.reviveWindow);
    if (AutoPlayer::shown(revive) && player.tap(engine, AutoPlayer::buttonCalling(revive, "chooseReviveHero0")))
        return true;

    fb::Object* buyCell = engine.get(ui.buyCellWindow);
    if (AutoPlayer::shown(buyCell)) {
        fb::Object* gold = buyCell->find("coinButton");
        fb::Object* video = AutoPlayer::buttonCalling(buyCell, "clickBuyCellAdsBtn");
        // The video is used only when the gold button cannot be; with usable gold the window is
        // left as it is.
        if (!usable(gold) && usable(video) && player.tap(engine, video)) {
            player.madeProgress();
            return true;
        }
    }
    return false;
}

} // namespace forgebound

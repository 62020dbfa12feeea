/*
 * Carries out one requested upload or download through the option menu, one tap per decision.
 * request() arms the step, act() opens the menu, presses the button, confirms the notice and then
 * waits for a result, and finish() stores the outcome and closes the menu. The flag confirmed_
 * separates the way to the confirmation from the wait after it, and a cleared step_ makes act()
 * idle again.
 */
#include "app/CloudSyncHabit.h"

#include "app/AutoPlayer.h"
#include "core/mergeGameController.h"
#include "services/mergeCloudServicesController.h"
#include "ui/CloudWindows.h"
#include "ui/StackedWindow.h"
#include "ui/WindowStack.h"
#include "ui/mergeUIController.h"

#include "platform/Button.h"
#include "platform/Engine.h"

namespace forgebound {
namespace {

// A window that must be answered is open (the cloud choice, the offline gold, a video...).
bool answerPending(fb::Engine& engine) {
    if (const WindowStack* stack = engine.findComponent<WindowStack>())
        for (const StackedWindow* w : stack->openWindows())
            if (w->mustAnswer()) return true;
    return false;
}

// Reads the result from the controller's summary. If the entry is absent, the default matches none
// of the results that act() tests for, so the wait goes on.
std::string lastDownload(const mergeCloudServicesController& cloud) {
    fb::Json summary;
    cloud.writeSummary(summary);
    return summary["cloud"].value("lastDownload", std::string());
}

} // namespace

// Only arms the step; the taps follow in act(). A request made while another is running replaces
// it and drops its outcome.
void CloudSyncHabit::request(Step step) {
    step_ = step;
    confirmed_ = false;
    outcome_.clear();
}

// Clears the step first, so the request is over even if the menu cannot be tapped. The return
// value tells only whether the closing tap was queued.
bool CloudSyncHabit::finish(AutoPlayer& player, fb::Engine& engine, mergeUIController& ui, const std::string& outcome) {
    step_.reset();
    confirmed_ = false;
    outcome_ = outcome;
    fb::Object* menu = engine.get(ui.optionMenu);
    return AutoPlayer::shown(menu) && player.tap(engine, AutoPlayer::buttonCalling(menu, "openOptionMenu"));
}

bool CloudSyncHabit::act(AutoPlayer& player, fb::Engine& engine, mergeGameController& game, mergeUIController& ui) {
    if (!step_ || !game.hasSaveData()) return false;
    // A download that was taken restarted the game: a new game controller holds it.
    if (confirmed_ && game.object().ref() != gameAtConfirm_) return finish(player, engine, ui, "downloaded");
    // Returning false leaves the decision to the other habits, which can answer that window. The
    // test for a restarted game stands before this, so a finished download is recorded even while
    // such a window is open.
    if (answerPending(engine)) return false;
    const bool upload = *step_ == Step::Upload;
    const CloudWindows& cloud = ui.window<CloudWindows>();
    auto* store = game.component<mergeCloudServicesController>(game.cloudServicesController);
    fb::Object* menu = engine.get(ui.optionMenu);
    const double now = engine.time().time;
    for (fb::ObjectRef notice : {cloud.saveCloundFinishedWindow, cloud.cloundFailedWindow})
        if (fb::Object* o = engine.get(notice); AutoPlayer::shown(o)) {
            // A notice that shows up before the confirmation is only closed, because it cannot be
            // the answer to this upload.
            if (confirmed_ && upload) {
                outcome_ = notice == cloud.saveCloundFinishedWindow ? "uploaded" : "failed";
                confirmed_ = false;
                step_.reset();
            }
            return player.tap(engine, AutoPlayer::buttonCalling(o, "hideCloudNotices"));
        }
    if (fb::Object* confirm = engine.get(cloud.cloudNoticeWindow); AutoPlayer::shown(confirm)) {
        if (!player.tap(engine,
                        AutoPlayer::buttonCalling(confirm, upload ? "confirmCloudUpload" : "confirmCloudDownload")))
            return false;
        confirmed_ = true;
        confirmedAt_ = now;
        // Kept to recognise a restart: a later call that gets a different game object means the
        // download was taken.
        gameAtConfirm_ = game.object().ref();
        return true;
    }
    if (confirmed_) {
        if (store && upload && store->lastUpload() == "keptCloud") return finish(player, engine, ui, "keptCloud");
        // While the player still has to choose between the two games, an earlier result is not
        // read as the final one.
        if (store && !upload && !store->pendingChoice()) {
            const std::string how = lastDownload(*store);
            if (how == "keptLocal" || how == "incomplete" || how == "failed")
                return finish(player, engine, ui, how == "keptLocal" ? "keptLocal" : "failed");
        }
        // Game seconds since the confirmation; this ends the wait when no result arrives.
        if (now - confirmedAt_ > kGiveUpWaiting) return finish(player, engine, ui, "gaveUp");
        return AutoPlayer::shown(menu); // the answer comes on a later frame
    }
    if (AutoPlayer::shown(menu)) {
        fb::Object* button =
            AutoPlayer::buttonCalling(menu, upload ? "uploadToCloudOptionClick" : "downloadFromCloudOptionClick");
        auto* b = button ? button->getComponent<fb::Button>() : nullptr;
        // Load stays off while the cloud holds no complete game.
        if (!upload && b && !b->interactable()) return finish(player, engine, ui, "noCopy");
        return player.tap(engine, button);
    }
    // The menu is closed, so this taps towards it, and the request continues at a later decision.
    return player.openOptionMenu(engine, ui);
}

} // namespace forgebound

#include "app/CloudUploadHabit.h"

#include "app/AutoPlayer.h"
#include "core/mergeGameController.h"
#include "services/mergeCloudServicesController.h"
#include "ui/CloudWindows.h"
#include "ui/mergeUIController.h"

#include "platform/Engine.h"

namespace forgebound {

bool CloudUploadHabit::act(AutoPlayer& player, fb::Engine& engine, mergeGameController& game, mergeUIController& ui) {
    const CloudWindows& cloud = ui.window<CloudWindows>();
    fb::Object* menu = engine.get(ui.optionMenu);
    const double now = engine.time().time;
    // The notice of the upload is read and closed first.
    for (fb::ObjectRef notice : {cloud.saveCloundFinishedWindow, cloud.cloundFailedWindow})
        if (fb::Object* o = engine.get(notice); AutoPlayer::shown(o)) {
            if (stage_ == stage::Confirmed) stage_ = stage::Answered;
            return player.tap(engine, AutoPlayer::buttonCalling(o, "hideCloudNotices"));
        }
    if (fb::Object* confirm = engine.get(cloud.cloudNoticeWindow); AutoPlayer::shown(confirm)) {
        if (!player.tap(engine, AutoPlayer::buttonCalling(confirm, "confirmCloudUpload"))) return false;
        stage_ = stage::Confirmed;
        confirmedAt_ = now;
        return true;
    }
    // An upload over a more advanced cloud copy asks first; keeping the cloud copy ends it with
    // no notice to wait for.
    auto* store = game.component<mergeCloudServicesController>(game.cloudServicesController);
    if (stage_ == stage::Confirmed && store && store->lastUpload() == "keptCloud") stage_ = stage::Answered;
    // The answer comes on a later frame; meanwhile the open menu keeps the rest waiting.
    if (stage_ == stage::Confirmed && now - confirmedAt_ < kGiveUpWaiting) return AutoPlayer::shown(menu);
    if (stage_ != stage::Idle) {
        stage_ = stage::Idle;
        nextUpload_ = now + kUploadInterval;
        return AutoPlayer::shown(menu) && player.tap(engine, AutoPlayer::buttonCalling(menu, "openOptionMenu"));
    }
    if (now < nextUpload_) return false;
    if (AutoPlayer::shown(menu)) return player.tap(engine, AutoPlayer::buttonCalling(menu, "uploadToCloudOptionClick"));
    return player.openOptionMenu(engine, ui);
}

} // namespace forgebound

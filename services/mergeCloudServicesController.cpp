#include "services/mergeCloudServicesController.h"

#include "core/CloudView.h"
#include "core/mergeGameController.h"
#include "services/SaveReplacement.h"

#include "platform/Engine.h"
#include "platform/SaveFiles.h"
#include "platform/SceneLoader.h"
#include "platform/Services.h"

namespace forgebound {
namespace {

bool isCompleteCopy(const std::string& mainText, const std::string& otherText) {
    return !otherText.empty() && mainText.find(mergeCloudServicesController::kMainSaveEntry) != std::string::npos;
}

} // namespace

mergeCloudServicesController::mergeCloudServicesController() {
    method("cloudInitialise", &mergeCloudServicesController::cloudInitialise);
    method("saveFilesToCloud", &mergeCloudServicesController::saveFilesToCloud);
    method("loadFilesFromCloud", &mergeCloudServicesController::loadFilesFromCloud);
    method("restoreLocalBackup", &mergeCloudServicesController::restoreLocalBackup);
}

mergeGameController* mergeCloudServicesController::game() const { return engine().singleton<mergeGameController>(); }

std::string mergeCloudServicesController::mainFile() const {
    mergeGameController* g = game();
    return g ? g->getMainSaveFileStr() : std::string(kGameDataFile);
}

std::string mergeCloudServicesController::otherFile() const { return engine().saves().defaultFile(); }

void mergeCloudServicesController::startGame(bool) { cloudInitialise(); }

void mergeCloudServicesController::cloudInitialise() {
    if (isInitialized) return;
    fb::CloudStore& cloud = engine().services().cloud();
    cloud.start();
    // The events come from later frames; a handler finds this component again by its reference,
    // so a store that outlives the scene never calls into a destroyed one.
    fb::CloudEvents events;
    auto self = refAs<mergeCloudServicesController>();
    fb::Engine& e = engine();
    events.started = [self, &e](bool ok) {
        if (auto* c = e.get(self)) c->OnKeyValueStoreDidInitialise(ok);
    };
    events.synchronised = [self, &e](bool ok) {
        if (auto* c = e.get(self)) c->OnKeyValueStoreDidSynchronise(ok);
    };
    events.changedExternally = [self, &e](fb::CloudChangeReason reason, const std::vector<std::string>& keys) {
        if (auto* c = e.get(self)) c->OnKeyValueStoreChanged(reason, keys);
    };
    cloud.setEvents(std::move(events));
}

void mergeCloudServicesController::onDisable() { engine().services().cloud().setEvents({}); }

bool mergeCloudServicesController::isCloudFileExist() {
    fb::CloudStore& cloud = engine().services().cloud();
    mainSaveStr = cloud.getText(kMainSaveKey).value_or("");
    otherSaveStr = cloud.getText(kOtherSaveKey).value_or("");
    return isCompleteCopy(mainSaveStr, otherSaveStr);
}

void mergeCloudServicesController::saveFilesToCloud() {
    fb::SaveFiles& files = engine().saves();
    mergeGameController* g = game();
    if (!g) return;
    // Saving first writes both files of a game that has not reached its first save point yet;
    // before a game exists there is nothing to send.
    g->saveGame();
    if (!files.fileExists(mainFile()) || !files.fileExists(otherFile())) return;
    std::optional<std::string> mainText = files.rawText(mainFile());
    std::optional<std::string> otherText = files.rawText(otherFile());
    if (!mainText || !otherText) {
        lastUpload_ = "failed";
        showFailed();
        return;
    }
    fb::CloudStore& cloud = engine().services().cloud();
    cloud.setText(kMainSaveKey, *mainText);
    cloud.setText(kOtherSaveKey, *otherText);
    lastUpload_ = "pending";
    Synchronise();
}

void mergeCloudServicesController::Synchronise() { engine().services().cloud().synchronise(); }

void mergeCloudServicesController::loadFilesFromCloud() {
    if (!isCloudFileExist()) {
        lastDownload_ = "incomplete";
        return;
    }
    // Nothing is lost by a mistaken download: the game as it is now is saved and kept aside.
    if (mergeGameController* g = game()) g->saveGame();
    if (!keepSaveFilesAside(engine(), {mainFile(), otherFile()}, kBackupPrefix)) {
        lastDownload_ = "failed";
        showFailed();
        return;
    }
    if (!replaceLocalFiles(mainSaveStr, otherSaveStr)) {
        lastDownload_ = "failed";
        showFailed();
        return;
    }
    lastDownload_ = "restored";
    restartGame();
}

bool mergeCloudServicesController::hasLocalBackup() const {
    fb::SaveFiles& files = engine().saves();
    return files.fileExists(backupOf(mainFile())) && files.fileExists(backupOf(otherFile()));
}

void mergeCloudServicesController::restoreLocalBackup() {
    if (!hasLocalBackup()) return;
    fb::SaveFiles& files = engine().saves();
    std::optional<std::string> mainText = files.rawText(backupOf(mainFile()));
    std::optional<std::string> otherText = files.rawText(backupOf(otherFile()));
    if (!mainText || !otherText || !replaceLocalFiles(*mainText, *otherText)) {
        showFailed();
        return;
    }
    lastDownload_ = "backupRestored";
    restartGame();
}

bool mergeCloudServicesController::replaceLocalFiles(const std::string& mainText, const std::string& otherText) {
    return replaceSaveFiles(engine(), mainFile(), mainText, otherFile(), otherText);
}

void mergeCloudServicesController::restartGame() { restartGameFromSaves(engine()); }

void mergeCloudServicesController::showFailed() {
    if (mergeGameController* g = game())
        if (CloudView* view = g->component<CloudView>(g->UIController)) view->showCloudFailed();
}

void mergeCloudServicesController::OnKeyValueStoreDidInitialise(bool _success) {
    isInitialized = _success;
    engine().log().info(_success ? "Initialise successs" : "Initialise fail");
    if (mergeGameController* g = game())
        if (CloudView* view = g->component<CloudView>(g->UIController)) view->refreshCloudButtons();
}

void mergeCloudServicesController::OnKeyValueStoreDidSynchronise(bool _success) {
    engine().log().info(_success ? "StoreDidSynchronise successs" : "StoreDidSynchronise fail");
    if (lastUpload_ == "pending") lastUpload_ = _success ? "ok" : "failed";
    mergeGameController* g = game();
    CloudView* view = g ? g->component<CloudView>(g->UIController) : nullptr;
    if (!view) return;
    if (_success)
        view->showCloudFinished();
    else
        view->showCloudFailed();
    view->refreshCloudButtons();
}

void mergeCloudServicesController::OnKeyValueStoreChanged(fb::CloudChangeReason,
                                                          const std::vector<std::string>& _changedKeys) {
    // A copy changed on another device is taken only by an explicit download.
    for (const std::string& key : _changedKeys) {
        if (key == kMainSaveKey)
            engine().log().info("KeyForMergeGameMainFileSaveStringValue changed");
        else if (key == kOtherSaveKey)
            engine().log().info("KeyForMergeGameOtherFileSaveStringValue changed");
    }
}

void mergeCloudServicesController::writeSummary(fb::Json& game) const {
    game["cloud"] = {{"initialized", isInitialized},
                     {"lastUpload", lastUpload_},
                     {"lastDownload", lastDownload_},
                     {"localBackup", hasLocalBackup()}};
}

} // namespace forgebound

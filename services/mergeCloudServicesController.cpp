/*
 * Carries the two save texts between the local save files and a key-value cloud store, and lets
 * the player decide when two games compete. Both directions save the running game, take a snapshot
 * of it and compare its progress with that of the cloud copy. While a question is open, choice_
 * and cloudCopy_ hold it between the call that shows the window and the chooseLocalGame or
 * chooseCloudGame that answers it. An upload ends later, when the store's synchronise event
 * arrives. The outcome of each direction is kept as a word for the summary.
 */
#include "services/mergeCloudServicesController.h"

#include "core/GameReplacement.h"
#include "core/GameVersions.h"
#include "core/mergeGameController.h"

#include "platform/Analytics.h"
#include "platform/Engine.h"
#include "platform/SaveFiles.h"
#include "platform/SceneLoader.h"
#include "platform/Services.h"

namespace forgebound {

mergeCloudServicesController::mergeCloudServicesController() {
    method("cloudInitialise", &mergeCloudServicesController::cloudInitialise);
    method("saveFilesToCloud", &mergeCloudServicesController::saveFilesToCloud);
    method("loadFilesFromCloud", &mergeCloudServicesController::loadFilesFromCloud);
    method("chooseLocalGame", &mergeCloudServicesController::chooseLocalGame);
    method("chooseCloudGame", &mergeCloudServicesController::chooseCloudGame);
}

// Looked up anew on each call and null when there is no game controller, so callers check it
// before use.
mergeGameController* mergeCloudServicesController::game() const { return engine().singleton<mergeGameController>(); }

std::string mergeCloudServicesController::mainFile() const {
    mergeGameController* g = game();
    return g ? g->getMainSaveFileStr() : std::string(kGameDataFile);
}

std::string mergeCloudServicesController::otherFile() const { return engine().saves().defaultFile(); }

// The flag is ignored: a new game and a continued one start the cloud alike.
void mergeCloudServicesController::startGame(bool) {
    // The device is saved with the game, so a choice between two copies can say where each is from.
    engine().saves().setString(GameProgress::kDeviceKey, engine().services().analytics().deviceId());
    cloudInitialise();
}

void mergeCloudServicesController::cloudInitialise() {
    // isInitialized turns true with the store's answer and not with this call, so after a failed
    // start a further call tries again.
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

// Replaces the handlers set by cloudInitialise with an empty set, so the store has nothing left to
// call here.
void mergeCloudServicesController::onDisable() { engine().services().cloud().setEvents({}); }

bool mergeCloudServicesController::isCloudFileExist() {
    fb::CloudStore& cloud = engine().services().cloud();
    // A missing key becomes an empty text. Both members are overwritten on each call, so whoever
    // needs the texts for longer has to copy them, as cloudCopy_ does.
    mainSaveStr = cloud.getText(kMainSaveKey).value_or("");
    otherSaveStr = cloud.getText(kOtherSaveKey).value_or("");
    return GameSnapshot{mainSaveStr, otherSaveStr}.isComplete();
}

std::optional<GameSnapshot> mergeCloudServicesController::savedLocalGame() {
    mergeGameController* g = game();
    if (!g) return std::nullopt;
    // Saving first writes both files of a game that has not reached its first save point yet.
    g->saveGame();
    // Both saves must come before the read below, which takes its texts from the save files; read
    // earlier, the snapshot would show the state of a previous save.
    engine().saves().save();
    return GameSnapshot::readLocal(engine().saves(), mainFile());
}

void mergeCloudServicesController::saveFilesToCloud() {
    if (!game()) return;
    std::optional<GameSnapshot> local = savedLocalGame();
    if (!local) {
        // Before a game exists there is nothing to send; files that exist but cannot be read fail.
        fb::SaveFiles& files = engine().saves();
        if (files.fileExists(mainFile()) && files.fileExists(otherFile())) {
            lastUpload_ = "failed";
            showFailed();
        }
        return;
    }
    // The progress is empty when the texts hold no game that can be read.
    std::optional<GameProgress> mine = GameProgress::of(*local);
    std::optional<GameProgress> theirs =
        isCloudFileExist() ? GameProgress::of({mainSaveStr, otherSaveStr}) : std::nullopt;
    CloudView* v = view();
    // The question needs two readable games, a window to ask in and a cloud copy that is ahead. In
    // the other cases the upload goes on without asking.
    if (mine && theirs && v && theirs->isMoreAdvancedThan(*mine)) {
        choice_ = CloudChoice{CloudChoice::direction::Upload, *mine, *theirs, true, false};
        // Kept apart from mainSaveStr and otherSaveStr, which the next isCloudFileExist overwrites
        // while the window may still be open.
        cloudCopy_ = {mainSaveStr, otherSaveStr};
        lastUpload_ = "asking";
        v->showCloudChoice(*choice_);
        return;
    }
    upload(*local);
}

void mergeCloudServicesController::upload(const GameSnapshot& local) {
    fb::CloudStore& cloud = engine().services().cloud();
    cloud.setText(kMainSaveKey, local.mainText);
    cloud.setText(kOtherSaveKey, local.otherText);
    // Set before Synchronise, because OnKeyValueStoreDidSynchronise turns nothing but "pending"
    // into "ok" or "failed"; set afterwards, it could overwrite a result that is already in.
    lastUpload_ = "pending";
    Synchronise();
}

void mergeCloudServicesController::Synchronise() { engine().services().cloud().synchronise(); }

void mergeCloudServicesController::loadFilesFromCloud() {
    if (!isCloudFileExist()) {
        lastDownload_ = "incomplete";
        return;
    }
    // Copied before the local game is saved and compared, so the progress shown to the player and
    // the copy taken later come from the same texts.
    GameSnapshot copy{mainSaveStr, otherSaveStr};
    std::optional<GameProgress> theirs = GameProgress::of(copy);
    CloudView* v = view();
    if (!theirs || !v) {
        // A copy that holds no sane game, or no window to ask in: nothing is replaced.
        lastDownload_ = theirs ? "none" : "incomplete";
        return;
    }
    std::optional<GameSnapshot> local = savedLocalGame();
    std::optional<GameProgress> mine = local ? GameProgress::of(*local) : std::nullopt;
    CloudChoice c;
    c.asked = CloudChoice::direction::Download;
    // Without a readable local game the window gets a default progress for the local side.
    c.local = mine.value_or(GameProgress{});
    c.cloud = *theirs;
    // With no local game the cloud counts as ahead: mine is empty, so this flag is true and the
    // next one false. With two games of which neither is ahead, both flags are false and the
    // window favours none.
    c.cloudIsMoreAdvanced = !mine || theirs->isMoreAdvancedThan(*mine);
    c.localIsMoreAdvanced = mine && mine->isMoreAdvancedThan(*theirs);
    choice_ = c;
    cloudCopy_ = std::move(copy);
    lastDownload_ = "asking";
    v->showCloudChoice(*choice_);
}

void mergeCloudServicesController::chooseLocalGame() {
    if (!choice_) return;
    // Copied out first, since the reset destroys the value. Clearing the choice at once also makes
    // a second press of either button do nothing.
    const CloudChoice::direction asked = choice_->asked;
    choice_.reset();
    rememberChoice("local");
    if (asked == CloudChoice::direction::Download) {
        lastDownload_ = "keptLocal";
        return;
    }
    // The game is saved again instead of reusing the snapshot from the question, so the upload
    // includes what was played while the window was open.
    if (std::optional<GameSnapshot> local = savedLocalGame()) upload(*local);
}

void mergeCloudServicesController::chooseCloudGame() {
    if (!choice_) return;
    const CloudChoice::direction asked = choice_->asked;
    choice_.reset();
    // Must come before the replacement request, after which this component may be gone.
    rememberChoice("cloud");
    if (asked == CloudChoice::direction::Upload) {
        lastUpload_ = "keptCloud";
        return;
    }
    // Outside a frame the replacement is done at once and ends this component with the game
    // scene: nothing of it is touched after a request that was taken.
    lastDownload_ = "restored";
    // A refused request leaves the component alive, so its state and the window can still be used
    // here. "restored" is written beforehand because after an accepted request it would be too
    // late.
    if (!GameReplacement::request(engine(), std::move(cloudCopy_), "download")) {
        lastDownload_ = "failed";
        showFailed();
    }
}

// Stored through GameVersions on the save files and not in a member, which would be lost with this
// component; writeSummary reads it back the same way.
void mergeCloudServicesController::rememberChoice(const std::string& choice) {
    GameVersions(engine().saves()).setLastCloudChoice(choice);
}

bool mergeCloudServicesController::hasLocalBackup() const { return GameVersions(engine().saves()).hasAny(); }

// The window is found through the controller's UIController and may be null; callers then skip the
// display, or in a download stop before asking.
CloudView* mergeCloudServicesController::view() const {
    mergeGameController* g = game();
    return g ? g->component<CloudView>(g->UIController) : nullptr;
}

void mergeCloudServicesController::showFailed() {
    if (CloudView* v = view()) v->showCloudFailed();
}

void mergeCloudServicesController::OnKeyValueStoreDidInitialise(bool _success) {
    // A failed start also clears the flag, which lets cloudInitialise run again.
    isInitialized = _success;
    engine().log().info(_success ? "Initialise successs" : "Initialise fail");
    if (CloudView* v = view()) v->refreshCloudButtons();
}

void mergeCloudServicesController::OnKeyValueStoreDidSynchronise(bool _success) {
    engine().log().info(_success ? "StoreDidSynchronise successs" : "StoreDidSynchronise fail");
    // A synchronisation that ends while no upload is pending leaves the upload's last outcome as
    // it was, though the window still reports the result.
    if (lastUpload_ == "pending") lastUpload_ = _success ? "ok" : "failed";
    CloudView* v = view();
    if (!v) return;
    if (_success)
        v->showCloudFinished();
    else
        v->showCloudFailed();
    v->refreshCloudButtons();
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
    GameVersions versions(engine().saves());
    fb::Json kept = fb::Json::array();
    for (const GameVersions::Version& v : versions.list()) {
        fb::Json entry = {{"sequence", v.sequence}, {"time", v.time}, {"description", v.description}};
        // A version without readable progress is still listed, just without that entry.
        if (v.progress) entry["progress"] = v.progress->toJson();
        kept.push_back(std::move(entry));
    }
    game["cloud"] = {{"initialized", isInitialized},    {"lastUpload", lastUpload_},
                     {"lastDownload", lastDownload_},   {"localBackup", !kept.empty()},
                     {"choosing", choice_.has_value()}, {"lastChoice", versions.lastCloudChoice()}};
    // Moved last, because localBackup above still has to ask whether the list is empty.
    game["versions"] = std::move(kept);
}

} // namespace forgebound

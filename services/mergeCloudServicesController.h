// Copies the two save files to the cloud store and back. The upload saves the game and writes the
// raw text of the main save file and of the default save file under two cloud keys; the download
// takes a complete cloud copy. Before a download replaces anything, and before an upload replaces
// a more advanced cloud copy, the player sees both games side by side and chooses; a taken copy
// replaces the game through core/GameReplacement.h, which keeps the replaced game as a version.
// It sits on its own object of the game scene, reached through the game controller's
// cloudServicesController; the option menu's cloud windows drive it and it answers through
// core/CloudView.h.
#pragma once

#include "core/CloudView.h"
#include "core/GameSnapshot.h"
#include "core/GameStartListener.h"
#include "core/SummarySource.h"

#include "platform/CloudStore.h"
#include "platform/Component.h"

#include <optional>
#include <string>
#include <vector>

namespace forgebound {

class mergeGameController;

class mergeCloudServicesController : public fb::ComponentOf<mergeCloudServicesController>,
                                     public GameStartListener,
                                     public SummarySource {
public:
    static constexpr const char* kTypeName = "mergeCloudServicesController";
    // Cloud keys of the main save file and of the default save file.
    static constexpr const char* kMainSaveKey = "mergeGameSaveSGF2019!";
    static constexpr const char* kOtherSaveKey = "mergeGameOtherSaveSGF2019!";

    std::string mainSaveStr, otherSaveStr; // texts read from the cloud
    bool isInitialized = false;            // the cloud store reported a successful start

    mergeCloudServicesController();
    void fields(fb::Fields&) override {}
    void onDisable() override;
    // The cloud starts with the game, so the option menu knows early whether a copy is there.
    void startGame(bool newGame) override;
    void writeSummary(fb::Json& game) const override;

    // Starts the cloud store once and listens to it.
    void cloudInitialise();
    // A complete cloud copy exists (reads both texts into mainSaveStr and otherSaveStr).
    bool isCloudFileExist();
    // Upload: saves the game and sends both files; over a more advanced cloud copy it asks first.
    void saveFilesToCloud();
    // Download: shows the local game and a complete cloud copy side by side for the player's choice.
    void loadFilesFromCloud();
    void Synchronise();
    // The answers to the choice: keep the local game (no download; or send it over the cloud
    // copy), or take the cloud copy (replace the local game; or leave the cloud as it is).
    void chooseLocalGame();
    void chooseCloudGame();
    // The choice waiting for the player's answer, if any.
    const std::optional<CloudChoice>& pendingChoice() const { return choice_; }
    // How the last upload went: none, asking, pending, ok, failed or keptCloud.
    const std::string& lastUpload() const { return lastUpload_; }
    // Whether a replaced game is kept as a version (the option menu's restore button).
    bool hasLocalBackup() const;

    void OnKeyValueStoreDidInitialise(bool _success);
    void OnKeyValueStoreDidSynchronise(bool _success);
    void OnKeyValueStoreChanged(fb::CloudChangeReason _reason, const std::vector<std::string>& _changedKeys);

private:
    mergeGameController* game() const;
    // The two local file names: the main save file and the default save file.
    std::string mainFile() const;
    std::string otherFile() const;
    CloudView* view() const;
    void showFailed();
    // The local game as saved now; nullopt before its first save.
    std::optional<GameSnapshot> savedLocalGame();
    void upload(const GameSnapshot& local);
    void rememberChoice(const std::string& choice);

    std::string lastUpload_ = "none";   // none, asking, pending, ok, failed, keptCloud
    std::string lastDownload_ = "none"; // none, incomplete, asking, restored, failed, keptLocal
    std::optional<CloudChoice> choice_;
    GameSnapshot cloudCopy_; // the copy the choice is about
};

} // namespace forgebound

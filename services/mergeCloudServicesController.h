// Copies the two save files to the cloud store and back. The upload saves the game and writes the
// raw text of the main save file and of the default save file under two cloud keys; the download
// takes a complete cloud copy, keeps the local files aside as a backup the player can restore,
// writes the copy over them and restarts the game through the loading scene. It sits on its own
// object of the game scene, reached through the game controller's cloudServicesController; the
// option menu's cloud windows drive it and it answers through core/CloudView.h.
#pragma once

#include "core/GameStartListener.h"
#include "core/SummarySource.h"

#include "platform/CloudStore.h"
#include "platform/Component.h"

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
    // A complete main copy holds the main save entry.
    static constexpr const char* kMainSaveEntry = "zuvuZevorGameData201811";
    // The local files a download replaced are kept under this prefix.
    static constexpr const char* kBackupPrefix = "beforeCloudDownload-";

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
    // Upload: saves the game and sends both files.
    void saveFilesToCloud();
    // Download: replaces both local files by a complete cloud copy and restarts the game.
    void loadFilesFromCloud();
    void Synchronise();
    // Whether the files a download replaced are kept.
    bool hasLocalBackup() const;
    // Puts the files a download replaced back and restarts the game.
    void restoreLocalBackup();

    void OnKeyValueStoreDidInitialise(bool _success);
    void OnKeyValueStoreDidSynchronise(bool _success);
    void OnKeyValueStoreChanged(fb::CloudChangeReason _reason, const std::vector<std::string>& _changedKeys);

private:
    mergeGameController* game() const;
    // The two local file names: the main save file and the default save file.
    std::string mainFile() const;
    std::string otherFile() const;
    std::string backupOf(const std::string& file) const { return kBackupPrefix + file; }
    // Writes both texts over the local files; on any failure the files are as they were.
    bool replaceLocalFiles(const std::string& mainText, const std::string& otherText);
    // Ends the running game controller at once (nothing may save over the new files) and loads
    // the loading scene, which starts the game from the files.
    void restartGame();
    void showFailed();

    std::string lastUpload_ = "none";   // none, pending, ok, failed
    std::string lastDownload_ = "none"; // none, incomplete, restored, failed, backupRestored
};

} // namespace forgebound

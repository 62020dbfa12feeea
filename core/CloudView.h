// What the cloud save controller shows: the notices of a finished and of a failed upload or
// download, the choice between the local game and the cloud copy, and the option menu's cloud
// buttons, which follow what the cloud holds. The UI's cloud windows implement it on the object
// of the game controller's UIController reference.
#pragma once

#include "core/GameProgress.h"

namespace forgebound {

// The two games a download or an upload would put one over the other.
struct CloudChoice {
    enum class direction { Download, Upload };
    direction asked = direction::Download;
    GameProgress local, cloud;
    bool cloudIsMoreAdvanced = false;
    bool localIsMoreAdvanced = false;
};

class CloudView {
public:
    virtual ~CloudView() = default;

    // saveCloundFinishedWindow: the save is in the cloud.
    virtual void showCloudFinished() = 0;
    // cloundFailedWindow: the cloud could not be reached; the local files are as they were.
    virtual void showCloudFailed() = 0;
    // The cloud's content or state changed: the option menu's buttons are tested again.
    virtual void refreshCloudButtons() = 0;
    // Both games side by side; the player answers with the cloud controller's chooseLocalGame()
    // or chooseCloudGame().
    virtual void showCloudChoice(const CloudChoice& choice) = 0;
};

} // namespace forgebound

// The cloud save windows: the option menu's three cloud buttons (save, load, and the earlier
// games kept as versions, ui/GameVersionsWindow.h), the confirmation window that asks before a
// save or a load, and the notices of a finished and of a failed cloud request. The buttons call it by the method names
// it registers; the cloud save controller answers through core/CloudView.h (ui/ServicesViews.h).
#pragma once

#include "ui/UiWindow.h"

namespace forgebound {

class mergeCloudServicesController;

class CloudWindows : public UiWindowOf<CloudWindows> {
public:
    using UiWindowOf::UiWindowOf;

    // The confirmation window (children "textBg/saveTitle", "saveContent", "okSaveButton",
    // "textBg/loadTitle", "loadContent", "okLoadButton").
    fb::ObjectRef cloudNoticeWindow;
    // Notices of a finished and of a failed cloud request, each with an "okButton".
    fb::ObjectRef saveCloundFinishedWindow, cloundFailedWindow;

    void fields(fb::Fields& f) override;
    void methods(UiWindowMethods& m) override;
    // Puts the texts of the option menu's cloud and service buttons and of the cloud windows in
    // the player's language.
    void start() override;

    // The option menu's buttons: each opens the confirmation window for its request.
    void uploadToCloudOptionClick();
    void downloadFromCloudOptionClick();
    void restoreBackupOptionClick();
    void hideCloudMenu();
    // The OK buttons of the confirmation window.
    void confirmUpload();
    void confirmDownload();
    void showFinished();
    void showFailed();
    void hideNotices();
    // Load is usable while the cloud holds a complete copy, restore while a version is kept.
    void refreshCloudButtons();

private:
    enum class request { Save, Load };
    void openConfirmation(request shown);
    mergeCloudServicesController* cloud() const;
};

} // namespace forgebound

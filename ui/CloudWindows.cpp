/*
 * Asks before a cloud save or load, and shows how the request ended. An option button leads to
 * openConfirmation, which shows one request's parts in the shared window; its OK button then hides
 * that window and calls the cloud controller. showFinished and showFailed swap the two notices.
 * Each use looks the controller up afresh through cloud(), so no pointer to it is kept here.
 */
#include "ui/CloudWindows.h"

#include "core/mergeGameController.h"
#include "services/mergeCloudServicesController.h"
#include "ui/GameVersionsWindow.h"
#include "ui/mergeUIController.h"

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Localization.h"
#include "platform/Text.h"

namespace forgebound {
namespace {

// The children of the confirmation window that belong to one request.
struct requestParts {
    const char* title;
    const char* content;
    const char* okButton;
};
// The order must match the request enum, Save then Load, because openConfirmation compares the
// index here with the enum's value.
constexpr requestParts kParts[2] = {{"textBg/saveTitle", "saveContent", "okSaveButton"},
                                    {"textBg/loadTitle", "loadContent", "okLoadButton"}};

// Texts set from the localization tables, by path below a window (or the option menu).
struct localText {
    const char* path;
    const char* key;
};
// Both requests are worded here, though only one shows at a time, so switching between them needs
// no new texts.
constexpr localText kConfirmationTexts[] = {
    {"textBg/saveTitle", "cloud.saveTitle"}, {"saveContent", "cloud.saveContent"},
    {"textBg/loadTitle", "cloud.loadTitle"}, {"loadContent", "cloud.loadContent"},
    {"okSaveButton/label", "engine.ok"},     {"okLoadButton/label", "engine.ok"},
    {"cancelButton/label", "engine.cancel"}};
// These paths lie below the option menu, which belongs to the UI controller and not to this
// window.
constexpr localText kMenuTexts[] = {{"cloudSaveBtn/label", "cloud.saveButton"},
                                    {"cloudLoadBtn/label", "cloud.loadButton"},
                                    {"cloudRestoreBtn/label", "cloud.restoreButton"},
                                    {"leaderboardBtn/label", "leaderboard.title"},
                                    {"achievementBtn/label", "achievement.title"}};
constexpr localText kFinishedTexts[] = {
    {"title", "cloud.finishedTitle"}, {"content", "cloud.finishedContent"}, {"okButton/label", "engine.ok"}};
constexpr localText kFailedTexts[] = {
    {"title", "cloud.failedTitle"}, {"content", "cloud.failedContent"}, {"okButton/label", "engine.ok"}};

// Takes the table by reference so its length N is deduced and entries can be added freely. A
// missing root, child or text component is passed over, and the other entries are still set.
template <size_t N> void localize(fb::Engine& engine, fb::Object* root, const localText (&texts)[N]) {
    if (!root) return;
    for (const localText& t : texts)
        if (fb::Object* o = root->find(t.path))
            if (auto* text = o->getComponent<fb::Text>()) text->setText(engine.localization().text(t.key));
}

// A null root or a missing button is ignored, so callers need not check the menu first.
void setInteractable(fb::Object* root, const char* path, bool interactable) {
    if (fb::Object* o = root ? root->find(path) : nullptr)
        if (auto* button = o->getComponent<fb::Button>()) button->setInteractable(interactable);
}

} // namespace

void CloudWindows::fields(fb::Fields& f) {
    f("cloudNoticeWindow", cloudNoticeWindow);
    f("saveCloundFinishedWindow", saveCloundFinishedWindow)("cloundFailedWindow", cloundFailedWindow);
}

void CloudWindows::methods(UiWindowMethods& m) {
    m.add<&CloudWindows::uploadToCloudOptionClick>("uploadToCloudOptionClick");
    m.add<&CloudWindows::downloadFromCloudOptionClick>("downloadFromCloudOptionClick");
    m.add<&CloudWindows::restoreBackupOptionClick>("restoreBackupOptionClick");
    m.add<&CloudWindows::hideCloudMenu>("hideCloudMenu");
    m.add<&CloudWindows::confirmUpload>("confirmCloudUpload");
    m.add<&CloudWindows::confirmDownload>("confirmCloudDownload");
    m.add<&CloudWindows::hideNotices>("hideCloudNotices");
}

void CloudWindows::start() {
    localize(engine(), engine().get(cloudNoticeWindow), kConfirmationTexts);
    localize(engine(), engine().get(ui().optionMenu), kMenuTexts);
    localize(engine(), engine().get(saveCloundFinishedWindow), kFinishedTexts);
    localize(engine(), engine().get(cloundFailedWindow), kFailedTexts);
}

// Null without a game or when the game yields no such component, so every use tests it.
mergeCloudServicesController* CloudWindows::cloud() const {
    mergeGameController* g = game();
    return g ? g->component<mergeCloudServicesController>(g->cloudServicesController) : nullptr;
}

// For Load, index 0 is off and index 1 is on: the save title, content and OK button hide while the
// load ones show. Both sets are written on every opening, so nothing remains from the previous
// request.
void CloudWindows::openConfirmation(request shown) {
    playButtonSound();
    fb::Object* window = engine().get(cloudNoticeWindow);
    if (!window) return;
    window->setActive(true);
    for (int i = 0; i < 2; ++i) {
        const bool on = i == static_cast<int>(shown);
        for (const char* path : {kParts[i].title, kParts[i].content, kParts[i].okButton})
            if (fb::Object* part = window->find(path)) part->setActive(on);
    }
    // Runs on every opening, once the window is up, and only if the window exists.
    if (mergeCloudServicesController* c = cloud()) c->cloudInitialise();
}

void CloudWindows::uploadToCloudOptionClick() { openConfirmation(request::Save); }
void CloudWindows::downloadFromCloudOptionClick() { openConfirmation(request::Load); }
// Unlike its two neighbours this opens the versions window, with no confirmation here.
void CloudWindows::restoreBackupOptionClick() { ui().window<GameVersionsWindow>().openVersions(); }

void CloudWindows::hideCloudMenu() { setActive(cloudNoticeWindow, false); }

// The confirmation is hidden before the request starts, so it does not stay over a notice the
// controller raises.
void CloudWindows::confirmUpload() {
    playButtonSound();
    hideCloudMenu();
    if (mergeCloudServicesController* c = cloud()) c->saveFilesToCloud();
}

void CloudWindows::confirmDownload() {
    playButtonSound();
    hideCloudMenu();
    if (mergeCloudServicesController* c = cloud()) c->loadFilesFromCloud();
}

// The other notice is hidden first, so the two never stand open together after this call.
void CloudWindows::showFinished() {
    setActive(cloundFailedWindow, false);
    setActive(saveCloundFinishedWindow, true);
}

void CloudWindows::showFailed() {
    setActive(saveCloundFinishedWindow, false);
    setActive(cloundFailedWindow, true);
}

// Serves both notices; hiding the one that is already closed changes nothing.
void CloudWindows::hideNotices() {
    playButtonSound();
    setActive(saveCloundFinishedWindow, false);
    setActive(cloundFailedWindow, false);
}

// Saving needs only the controller, loading also a cloud file. The restore button is hidden when
// there is no backup, while the other two stay visible and merely stop reacting.
void CloudWindows::refreshCloudButtons() {
    fb::Object* menu = engine().get(ui().optionMenu);
    mergeCloudServicesController* c = cloud();
    setInteractable(menu, "cloudSaveBtn", c != nullptr);
    setInteractable(menu, "cloudLoadBtn", c && c->isCloudFileExist());
    if (fb::Object* restore = menu ? menu->find("cloudRestoreBtn") : nullptr)
        restore->setActive(c && c->hasLocalBackup());
}

} // namespace forgebound

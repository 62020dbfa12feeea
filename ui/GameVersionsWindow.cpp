/*
 * Lists the kept games when the window opens and restores the one whose row is tapped. The buttons
 * know only their row number, so openVersions notes the sequence number of each version it draws
 * and restoreRow looks the row up there. A tap therefore means the version that was drawn, even if
 * the stored list has changed since. The list is read from the saves at each opening.
 */
#include "ui/GameVersionsWindow.h"

#include "core/GameReplacement.h"
#include "ui/UiWidgetPaths.h"
#include "ui/mergeUIController.h"

#include "platform/Engine.h"
#include "platform/Localization.h"

namespace forgebound {

void GameVersionsWindow::fields(fb::Fields& f) { f("gameVersionsWindow", gameVersionsWindow); }

void GameVersionsWindow::methods(UiWindowMethods& m) {
    m.add<&GameVersionsWindow::openVersions>("openGameVersions");
    m.add<&GameVersionsWindow::hideVersions>("hideGameVersions");
    m.add<&GameVersionsWindow::restoreVersion0>("restoreGameVersion0");
    m.add<&GameVersionsWindow::restoreVersion1>("restoreGameVersion1");
    m.add<&GameVersionsWindow::restoreVersion2>("restoreGameVersion2");
    m.add<&GameVersionsWindow::restoreVersion3>("restoreGameVersion3");
    m.add<&GameVersionsWindow::restoreVersion4>("restoreGameVersion4");
    m.add<&GameVersionsWindow::restoreVersion5>("restoreGameVersion5");
}

void GameVersionsWindow::openVersions() {
    playButtonSound();
    fb::Object* window = engine().get(gameVersionsWindow);
    if (!window) return;
    const fb::Localization& texts = engine().localization();
    window->setActive(true);
    uiPaths::setText(window, "title", texts.text("versions.title"));
    uiPaths::setText(window, "empty", texts.text("versions.none"));
    uiPaths::setText(window, "closeButton/label", texts.text("versions.close"));
    std::vector<GameVersions::Version> kept = GameVersions(engine().saves()).list();
    uiPaths::setShown(window, "empty", kept.empty());
    // Cleared before the rows are drawn again. Used rows come first and each adds one number, so
    // the index in shown_ equals the row.
    shown_.clear();
    for (int row = 0; row < kRows; ++row) {
        const std::string path = "row" + std::to_string(row);
        fb::Object* o = uiPaths::child(window, path.c_str());
        // With two versions kept, rows 0 and 1 are filled and the others hidden.
        const bool used = row < static_cast<int>(kept.size());
        uiPaths::setShown(o, "", used);
        if (!used) continue;
        const GameVersions::Version& v = kept[row];
        shown_.push_back(v.sequence);
        std::string time = v.time;
        // Puts a space for the first 'T', which parts date and time in ISO 8601; a text without
        // one stays as it is.
        if (size_t t = time.find('T'); t != std::string::npos) time[t] = ' ';
        std::string line = texts.text("versions.reason." + v.description) + "\n" + time;
        // A version without known progress shows only its reason and time.
        if (v.progress)
            line += "  " + uiPaths::filled(texts.text("versions.progress"),
                                           {texts.text("scene.name." + std::to_string(v.progress->scene)),
                                            std::to_string(v.progress->level)});
        uiPaths::setText(o, "text", line);
        uiPaths::setText(o, "restoreButton/label", texts.text("versions.restore"));
    }
}

void GameVersionsWindow::hideVersions() {
    playButtonSound();
    setActive(gameVersionsWindow, false);
}

void GameVersionsWindow::restoreRow(int row) {
    // Also covers a call before the window was ever filled, when shown_ is empty.
    if (row >= static_cast<int>(shown_.size())) return;
    hideVersions();
    // Last: outside a frame the replacement ends this window with the game scene at once.
    GameReplacement::restoreVersion(engine(), shown_[row]);
}

} // namespace forgebound

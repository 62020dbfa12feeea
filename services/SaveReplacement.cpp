/*
 * Provides the three steps of putting other save files in place of the current ones. They are
 * meant to run in order, copies aside, then the new texts, then the restart, with a false from
 * either of the first two ending the sequence.
 */
#include "services/SaveReplacement.h"

#include "core/mergeGameController.h"

#include "platform/Engine.h"
#include "platform/SaveFiles.h"

#include <optional>

namespace forgebound {

bool keepSaveFilesAside(fb::Engine& engine, const std::vector<std::string>& files, const std::string& prefix) {
    fb::SaveFiles& saves = engine.saves();
    for (const std::string& file : files) {
        if (!saves.fileExists(file)) continue;
        std::optional<std::string> text = saves.rawText(file);
        // A file that exists but cannot be read counts as a failure too. Copies made before it
        // stay where they are.
        if (!text || !saves.writeRawText(prefix + file, *text)) {
            engine.log().error("The local file " + file + " could not be kept aside; nothing was replaced.");
            return false;
        }
    }
    return true;
}

bool replaceSaveFiles(fb::Engine& engine, const std::string& mainFile, const std::string& mainText,
                      const std::string& otherFile, const std::string& otherText) {
    fb::SaveFiles& saves = engine.saves();
    std::optional<std::string> oldMain = saves.fileExists(mainFile) ? saves.rawText(mainFile) : std::nullopt;
    if (!saves.writeRawText(mainFile, mainText)) return false;
    if (saves.writeRawText(otherFile, otherText)) return true;
    // Half a copy would mix two games: the main file goes back to what it was.
    if (oldMain) saves.writeRawText(mainFile, *oldMain);
    return false;
}

void restartGameFromSaves(fb::Engine& engine) {
    if (mergeGameController* g = engine.singleton<mergeGameController>()) {
        // Cleared before the destroy, so that singleton lookups made while the object goes away
        // find no controller.
        engine.setSingleton<mergeGameController>(nullptr);
        engine.destroy(g->object());
    }
    engine.loadScene("mergeLoadingScene");
}

} // namespace forgebound

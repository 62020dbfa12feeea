/*
 * Reads and writes the pair of save files as raw text, without parsing it. Both directions deal
 * with the background writer first: readLocal() waits for its pending commits, and writeLocal()
 * switches it off for the duration and then restores the former setting.
 */
#include "core/GameSnapshot.h"

#include "core/gameSaveData.h"

#include "platform/SaveFiles.h"

namespace forgebound {

// A text search only: damaged JSON can still pass here and be turned down by GameProgress::of().
bool GameSnapshot::isComplete() const { return !otherText.empty() && mainText.find(kGameDataTag) != std::string::npos; }

std::optional<GameSnapshot> GameSnapshot::readLocal(fb::SaveFiles& files, const std::string& mainFile) {
    files.waitForCommits();
    const std::string& otherFile = files.defaultFile();
    if (!files.fileExists(mainFile) || !files.fileExists(otherFile)) return std::nullopt;
    std::optional<std::string> mainText = files.rawText(mainFile);
    std::optional<std::string> otherText = files.rawText(otherFile);
    if (!mainText || !otherText) return std::nullopt;
    return GameSnapshot{std::move(*mainText), std::move(*otherText)};
}

bool GameSnapshot::writeLocal(fb::SaveFiles& files, const std::string& mainFile) const {
    // In place, so a failed write is known here and not only logged by the writer thread.
    const bool background = files.backgroundCommits();
    files.setBackgroundCommits(false);
    const std::string& otherFile = files.defaultFile();
    // Read before the first write, which replaces the text that a rollback needs.
    std::optional<std::string> oldMain = files.fileExists(mainFile) ? files.rawText(mainFile) : std::nullopt;
    bool ok = files.writeRawText(mainFile, mainText);
    if (ok && !files.writeRawText(otherFile, otherText)) {
        ok = false;
        if (oldMain) files.writeRawText(mainFile, *oldMain);
    }
    files.setBackgroundCommits(background);
    return ok;
}

} // namespace forgebound

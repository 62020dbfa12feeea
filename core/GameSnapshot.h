// One game as its two save files hold it: the raw text of the main save file (the record tree)
// and of the default save file (the single values). A cloud copy, a kept version and the local
// files are all snapshots; they are read and written as a pair, so the two files on disk always
// come from one game.
#pragma once

#include <optional>
#include <string>

namespace fb {
class SaveFiles;
}

namespace forgebound {

struct GameSnapshot {
    std::string mainText;  // the main save file
    std::string otherText; // the default save file

    // Both texts are there and the main one holds the saved game's entry.
    bool isComplete() const;
    // The local files as they are on disk now; nullopt when either is missing or unreadable.
    static std::optional<GameSnapshot> readLocal(fb::SaveFiles& files, const std::string& mainFile);
    // Replaces both local files. When the second write fails the first file gets its old text
    // back, so the files never hold half of one game and half of another; false then (logged by
    // the save files).
    bool writeLocal(fb::SaveFiles& files, const std::string& mainFile) const;
};

} // namespace forgebound

// The last few local games, kept in the save directory so that a download, a restore or a new
// game never loses the game it replaces. Each version is one file ("gameVersion<slot>.sgf", one
// commit holding both save texts, its time and what replaced it); the oldest slot is reused once
// kVersionsKept are kept. The index file also holds the player's last cloud choice.
#pragma once

#include "core/GameProgress.h"
#include "core/GameSnapshot.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fb {
class SaveFiles;
}

namespace forgebound {

class GameVersions {
public:
    static constexpr int kVersionsKept = 6;
    static constexpr const char* kIndexFile = "gameVersions.sgf";

    // One kept game, without its texts.
    struct Version {
        int64_t sequence = 0;    // grows with every version kept
        std::string time;        // when it was kept (ISO text)
        std::string description; // what replaced it: "download", "restore", "newGame", "import"
        std::optional<GameProgress> progress;
    };

    explicit GameVersions(fb::SaveFiles& files) : files_(files) {}

    // Keeps a game; false (logged by the save files) when its file could not be written.
    bool keep(const GameSnapshot& game, const std::string& description, const std::string& time);
    // The kept versions, newest first.
    std::vector<Version> list();
    // Whether any version is kept (without reading them).
    bool hasAny();
    // The texts of a kept version; nullopt when there is no such version or it is unreadable.
    std::optional<GameSnapshot> load(int64_t sequence);

    // What the player last chose when a cloud copy and the local game met ("" before any).
    std::string lastCloudChoice();
    void setLastCloudChoice(const std::string& choice);

private:
    static std::string fileOf(int64_t sequence);
    // The version record of a slot's file.
    std::optional<fb::Json> record(const std::string& file);
    // The highest sequence kept, 0 for none.
    int64_t newestSequence();

    fb::SaveFiles& files_;
};

} // namespace forgebound

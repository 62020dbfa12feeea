// The main save file as the game loads it at start-up, for the fuzz targets of the save reader and
// of the cloud copy: read through the save files with the game's check of its content, then its
// values repaired into the ranges the game plays in.
#pragma once

#include "core/gameSaveData.h"

#include "platform/Log.h"
#include "platform/SaveFiles.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fuzz {

inline const std::filesystem::path& scratchDir() {
    static const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("fb-fuzz-" + std::to_string(::getpid()));
    return dir;
}

// Writes the two files of a game into a fresh directory and loads them as the game starts.
inline void loadGame(const std::string& mainText, const std::string& otherText) {
    const std::filesystem::path& dir = scratchDir();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / forgebound::kGameDataFile, std::ios::binary) << mainText;
    std::ofstream(dir / fb::SaveFiles::kDefaultFile, std::ios::binary) << otherText;
    fb::Log log;
    log.setEcho(false);
    fb::SaveFiles saves(dir, log);
    forgebound::gameSaveData loaded;
    fb::SaveFiles::Reader reader =
        saves.reader(forgebound::kGameDataFile, [&](const fb::Json& doc, std::string& problem) {
            auto entry = doc.find(forgebound::kGameDataTag);
            return entry != doc.end() && loaded.fromJson(*entry, &problem);
        });
    if (reader.ok()) loaded.repairValues();
    // The default file's values, read as the game reads its counters and flags.
    (void)saves.getInt("someCounter");
    (void)saves.getDouble("someAmount");
    (void)saves.getString("someText");
}

} // namespace fuzz

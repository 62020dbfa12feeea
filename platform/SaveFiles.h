// Key-value save files in the player's save directory.
#pragma once

#include <filesystem>

namespace fb {

class Log;

class SaveFiles {
public:
    SaveFiles(std::filesystem::path dir, Log& log) : dir_(std::move(dir)), log_(log) {}

private:
    std::filesystem::path dir_;
    Log& log_;
};

} // namespace fb

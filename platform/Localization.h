// Localized texts by key.
#pragma once

#include <filesystem>
#include <string>

namespace fb {

class Log;

class Localization {
public:
    Localization(std::filesystem::path dataDir, std::string language, Log& log)
        : dataDir_(std::move(dataDir)), language_(std::move(language)), log_(log) {}

private:
    std::filesystem::path dataDir_;
    std::string language_;
    Log& log_;
};

} // namespace fb

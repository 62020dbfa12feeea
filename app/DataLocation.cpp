#include "app/DataLocation.h"

#include <system_error>

namespace forgebound {
namespace {

namespace fs = std::filesystem;

bool holdsData(const fs::path& dir) {
    std::error_code ec;
    return fs::is_directory(dir / "scenes", ec);
}

// Found directories are made canonical: messages then name real files, and the icon set, which
// sits beside the data directory, is found from a path without "..", links or a trailing slash.
DataLocation found(const fs::path& dir) {
    std::error_code ec;
    fs::path canonical = fs::canonical(dir, ec);
    return {ec ? dir : canonical, ""};
}

} // namespace

DataLocation locateData(const std::string& option, const char* env) {
    // An explicit setting that holds no data is an error, not a reason to look elsewhere: falling
    // back would hide a typo behind other data.
    if (!option.empty()) {
        if (holdsData(option)) return found(option);
        return {{}, "--data-dir " + option + " holds no game data (no scenes/ in it); pass the data directory"};
    }
    if (env && *env) {
        if (holdsData(env)) return found(env);
        return {{},
                "FORGEBOUND_DATA=" + std::string(env) +
                    " holds no game data (no scenes/ in it); set it to the "
                    "data directory or unset it"};
    }
    std::error_code ec;
    fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (ec)
        return {{},
                "no game data found: the program's own path is unknown here (" + ec.message() +
                    "); pass --data-dir or set FORGEBOUND_DATA to the data directory"};
    fs::path beside = (program.parent_path() / FB_DATA_FROM_PROGRAM).lexically_normal();
    if (holdsData(beside)) return found(beside);
    return {{},
            "no game data found in " + beside.string() + " (beside the program " + program.string() +
                "); install the game with cmake --install, or pass --data-dir or set FORGEBOUND_DATA to the "
                "data directory"};
}

} // namespace forgebound

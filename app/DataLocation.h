// Finds the game's data directory at start-up, so the program runs from any working directory:
// the --data-dir option wins, then the FORGEBOUND_DATA environment variable, then the data
// installed beside the program (<prefix>/bin/forgebound reads <prefix>/share/forgebound/data;
// the build tree has the same layout). main() calls it once, before anything reads data.
#pragma once

#include <filesystem>
#include <string>

namespace forgebound {

struct DataLocation {
    std::filesystem::path dir; // the data directory, or empty when none was found
    std::string problem;       // when `dir` is empty: where it looked and what to set
};

// `option` is the --data-dir value ("" when not given), `env` the FORGEBOUND_DATA value (nullptr
// when unset). A directory holds game data when it has scenes/.
DataLocation locateData(const std::string& option, const char* env);

} // namespace forgebound

// The translation rule of the data check: every text key the game uses has an English and a
// Chinese text. Keys are found where they are used: a scene text's "key", any value in the scene
// and table files shaped like a key ("pet.name.0", "skill.3"), the keys the windows build from
// data (map titles per battle scene, leaderboard and achievement ids), and the key literals of
// the code (checked by a test over the sources with the same rule). Each missing text is reported
// with the file, the JSON path and the language that lacks it.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace forgebound {

// The English and Chinese tables of data/localization.
struct TextTables {
    using Table = std::unordered_map<std::string, std::string>;
    Table english, chinese;
    // Reads both tables; a table that cannot be read is reported and left empty.
    static TextTables load(const std::filesystem::path& dataDir, std::ostream& out, int& problems);
};

// Whether a text has the shape of a localization key: lower-case words joined by dots, the last
// not a file extension ("ability.name.3" is one, "cloud.json" and "Lv. 1" are not).
bool looksLikeTextKey(std::string_view text);

// The key-shaped string literals of a C++ source, in order of appearance; a literal that starts a
// key built at run time ("quest.type" + n) comes with a trailing '*', and any key with that start
// in both tables satisfies it.
std::vector<std::string> textKeysInSource(std::string_view source);

// Reports `key` (used at `where`) when a table lacks it; returns the number of missing texts.
int checkTranslated(const TextTables& tables, const std::string& key, const std::string& where, std::ostream& out);

// Checks every key the data uses, and that each table's keys are in the other; returns the
// number of problems.
int checkTextKeys(const std::filesystem::path& dataDir, std::ostream& out);

} // namespace forgebound

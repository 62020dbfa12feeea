/*
 * Compares the text keys used by the data files with the English and Chinese tables and prints a
 * line for each gap. checkTextKeys() loads both tables, gathers (key, place) pairs from JSON
 * values and from keys the program assembles, and hands each distinct pair to checkTranslated().
 * looksLikeTextKey() decides what counts as a key, for data values and for the literals
 * textKeysInSource() picks out of C++ code. That last function is not part of the data pass, but
 * checkTranslated() understands the '*' it appends.
 */
#include "app/TextKeyCheck.h"

#include "platform/Error.h"
#include "platform/JsonFile.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <set>
#include <tuple>

namespace forgebound {
namespace {

namespace fs = std::filesystem;

// The cast matters: std::isalnum() is undefined for a negative char, which a UTF-8 byte can be.
bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Keys the windows build from data instead of reading them whole: a map title per battle scene
// and a caption per leaderboard and achievement id.
void collectBuiltKeys(const fs::path& dataDir, std::vector<std::pair<std::string, std::string>>& used) {
    fs::path scenes = dataDir / "tables" / "gameScenes.json";
    if (fs::exists(scenes)) {
        fb::Json doc = fb::loadJsonFile(scenes);
        // contains() is false for a document that is not an object, so an odd root yields no keys.
        // Three scenes ask for map.title.0 to map.title.2, whatever the entries hold.
        if (doc.contains("gameScenes") && doc["gameScenes"].is_array())
            for (size_t i = 0; i < doc["gameScenes"].size(); ++i)
                used.emplace_back("map.title." + std::to_string(i),
                                  scenes.string() + ": /gameScenes/" + std::to_string(i) + " (its map title)");
    }
    fs::path services = dataDir / "services.json";
    if (fs::exists(services)) {
        fb::Json doc = fb::loadJsonFile(services);
        for (auto [list, prefix] :
             {std::pair{"leaderboardIds", "leaderboard."}, std::pair{"achievementIds", "achievement."}}) {
            // A missing list is skipped without a message. An entry that is not a string asks for
            // nothing but still takes an index, so the printed position matches the file.
            if (!doc.contains(list) || !doc[list].is_array()) continue;
            for (size_t i = 0; i < doc[list].size(); ++i)
                if (doc[list][i].is_string())
                    used.emplace_back(prefix + doc[list][i].get<std::string>(),
                                      services.string() + ": /" + list + "/" + std::to_string(i));
        }
    }
}

// Every key-shaped string value of a data file, with its JSON pointer.
void collectDataKeys(const fb::Json& node, const std::string& pointer, const std::string& file,
                     std::vector<std::pair<std::string, std::string>>& used) {
    // Only values are tested, not member names. With {"pets": [{"name": "pet.name.0"}]} the
    // recursion grows the pointer from "" to /pets, /pets/0 and /pets/0/name, and records the key
    // with the last one.
    if (node.is_string()) {
        const std::string& s = node.get_ref<const std::string&>();
        if (looksLikeTextKey(s)) used.emplace_back(s, file + ": " + pointer);
    } else if (node.is_array()) {
        for (size_t i = 0; i < node.size(); ++i)
            collectDataKeys(node[i], pointer + "/" + std::to_string(i), file, used);
    } else if (node.is_object()) {
        for (auto& [name, value] : node.items())
            if (name != "include" && name != "about") collectDataKeys(value, pointer + "/" + name, file, used);
    }
}

TextTables::Table loadTable(const fs::path& path, std::ostream& out, int& problems) {
    TextTables::Table table;
    try {
        fb::Json doc = fb::loadJsonFile(path);
        // Thrown into the handler below, so a wrong root and an unreadable file are reported
        // alike, as one problem and an empty table.
        if (!doc.is_object()) throw fb::Error(path.string() + ": must be one object of \"key\": \"text\" pairs");
        for (auto& [key, value] : doc.items()) {
            if (value.is_string())
                table.emplace(key, value.get<std::string>());
            else {
                out << path.string() << ": \"" << key << "\" must be a text\n";
                ++problems;
            }
        }
    } catch (const fb::Error& e) {
        out << e.what() << "\n";
        ++problems;
    }
    return table;
}

} // namespace

TextTables TextTables::load(const fs::path& dataDir, std::ostream& out, int& problems) {
    TextTables t;
    t.english = loadTable(dataDir / "localization" / "en.json", out, problems);
    t.chinese = loadTable(dataDir / "localization" / "zh.json", out, problems);
    return t;
}

// One pass splits the text at its dots and refuses empty segments and characters other than
// letters, digits and '_'. Only the first character must be lower case. "pet.name.0" has two dots
// and the last segment "0", so it passes.
bool looksLikeTextKey(std::string_view text) {
    static constexpr std::array<std::string_view, 11> kFileKinds{"json", "sgf", "png", "txt", "wav", "log",
                                                                 "ogg",  "mp3", "ttf", "ttc", "svg"};
    if (text.empty() || !std::islower(static_cast<unsigned char>(text[0]))) return false;
    size_t dots = 0;
    size_t segmentStart = 0;
    // The index runs one past the last character, so that the end of the text closes the final
    // segment as a dot does, without being counted as one.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '.') {
            if (i == segmentStart) return false; // empty segment: "a..b", "a." or ".a"
            if (i < text.size()) ++dots;
            segmentStart = i + 1;
        } else if (!isWordChar(text[i])) {
            return false;
        }
    }
    // Without a dot rfind() gives npos, and npos + 1 wraps to 0, so last is the whole text; the
    // dots > 0 test then refuses it.
    std::string_view last = text.substr(text.rfind('.') + 1);
    return dots > 0 && std::find(kFileKinds.begin(), kFileKinds.end(), last) == kFileKinds.end();
}

std::vector<std::string> textKeysInSource(std::string_view source) {
    std::vector<std::string> keys;
    for (size_t i = 0; i < source.size(); ++i) {
        // Comments may quote texts; they are not uses.
        if (source.compare(i, 2, "//") == 0) {
            i = source.find('\n', i);
            if (i == std::string_view::npos) break;
            continue;
        }
        if (source[i] == '\'') { // a character literal such as '"'
            size_t end = source.find('\'', i + 1 + (i + 1 < source.size() && source[i + 1] == '\\'));
            if (end == std::string_view::npos) break;
            i = end;
            continue;
        }
        if (source[i] != '"') continue;
        // A backslash takes the next character with it, so an escaped quote does not end the
        // literal. The step of 2 may pass the end of the source, hence the >= below.
        size_t end = i + 1;
        while (end < source.size() && source[end] != '"' && source[end] != '\n') end += source[end] == '\\' ? 2 : 1;
        if (end >= source.size()) break;
        std::string_view literal = source.substr(i + 1, end - i - 1);
        if (looksLikeTextKey(literal)) {
            // A literal followed by "+" is the start of a key built at run time ("quest.type" + n).
            size_t next = source.find_first_not_of(" \t", end + 1);
            bool prefix = next != std::string_view::npos && source[next] == '+';
            keys.emplace_back(std::string(literal) + (prefix ? "*" : ""));
        }
        // Resume after the closing quote, or it would be read as opening another literal. Skipping
        // the whole literal also keeps a "//" inside it from passing for a comment.
        i = end;
    }
    return keys;
}

int checkTranslated(const TextTables& tables, const std::string& key, const std::string& where, std::ostream& out) {
    int missing = 0;
    for (auto [table, language, file] :
         {std::tuple{&tables.english, "English", "en.json"}, std::tuple{&tables.chinese, "Chinese", "zh.json"}}) {
        if (table->count(key)) continue;
        if (!key.empty() && key.back() == '*') {
            // For "quest.type*" the prefix is "quest.type", which "quest.type0" satisfies. The
            // table is unordered, so its entries are walked; substr() clamps, so shorter keys
            // simply compare unequal.
            const std::string_view prefix(key.data(), key.size() - 1);
            bool found = false;
            for (const auto& [k, text] : *table)
                found = found || std::string_view(k).substr(0, prefix.size()) == prefix;
            if (found) continue;
        }
        out << where << ": the text key \"" << key << "\" has no " << language << " text; add it to data/localization/"
            << file << "\n";
        ++missing;
    }
    return missing;
}

int checkTextKeys(const fs::path& dataDir, std::ostream& out) {
    int problems = 0;
    TextTables tables = TextTables::load(dataDir, out, problems);
    std::vector<std::pair<std::string, std::string>> used;
    std::vector<fs::path> files;
    std::error_code ec;
    // With an error_code the walk does not throw: a missing directory or a failed step ends the
    // loop, and the files found so far are still checked.
    for (auto it = fs::recursive_directory_iterator(dataDir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->path().extension() == ".json" && it->path().parent_path() != dataDir / "localization")
            files.push_back(it->path());
    // Directory order is unspecified; sorting keeps the report the same from run to run.
    std::sort(files.begin(), files.end());
    // An unreadable file is already reported by the data check's own read of every file.
    for (const fs::path& file : files) {
        try {
            collectDataKeys(fb::loadJsonFile(file), "", file.string(), used);
        } catch (const fb::Error&) {
        }
    }
    try {
        collectBuiltKeys(dataDir, used);
    } catch (const fb::Error&) {
    }
    // One report per key and place, in file order.
    std::set<std::pair<std::string, std::string>> reported;
    for (const auto& [key, where] : used)
        if (reported.insert({key, where}).second) problems += checkTranslated(tables, key, where, out);
    // A text in one language only is a translation left for later: it fails here, not in a window.
    std::vector<std::string> onlyOne;
    for (const auto& [key, text] : tables.english)
        if (!tables.chinese.count(key))
            onlyOne.push_back("data/localization/en.json: \"" + key + "\" has no Chinese text in zh.json");
    for (const auto& [key, text] : tables.chinese)
        if (!tables.english.count(key))
            onlyOne.push_back("data/localization/zh.json: \"" + key + "\" has no English text in en.json");
    // Both tables are unordered maps, so these lines need sorting for the same reason as the
    // files.
    std::sort(onlyOne.begin(), onlyOne.end());
    for (const std::string& line : onlyOne) out << line << "\n";
    return problems + static_cast<int>(onlyOne.size());
}

} // namespace forgebound

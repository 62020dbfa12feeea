// Localized texts by key, from the flat tables data/localization/<code>.json ({"key": "text"}).
// English is the default; the Chinese table is used when the system language is Chinese. A key
// missing from the Chinese table falls back to English, then to the key itself. The engine owns
// one; widgets and game components read texts through engine().localization().
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace fb {

class DataCache;
class Log;

class Localization {
public:
    // `language` is the system language name ("English", "ChineseSimplified", ...). Missing or
    // malformed tables are logged with their path; the game then runs in English or on keys. A
    // table read whole is taken from and kept in `cache`, when given, for the next engine.
    Localization(std::filesystem::path dataDir, std::string language, Log& log, DataCache* cache = nullptr);

    // The text for a key in the current language; a missing key is logged once and returned as is.
    const std::string& text(const std::string& key) const;
    bool isChinese() const { return chinese_; }
    const std::string& language() const { return language_; }

private:
    using Table = std::unordered_map<std::string, std::string>;
    std::shared_ptr<const Table> table(const std::string& code, DataCache* cache) const;
    // The table, and whether it was read without a problem.
    std::pair<std::shared_ptr<const Table>, bool> loadTable(const std::filesystem::path& path) const;

    std::filesystem::path dataDir_;
    std::string language_;
    Log& log_;
    bool chinese_ = false;
    std::shared_ptr<const Table> english_;
    std::shared_ptr<const Table> chineseTable_;
    mutable std::unordered_set<std::string> reported_;
};

} // namespace fb

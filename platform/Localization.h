// Localized texts by key, from the flat tables data/localization/<code>.json ({"key": "text"}).
// English is the default; the Chinese table is used when the system language is Chinese. A key
// missing from the Chinese table falls back to English, then to the key itself. The engine owns
// one; widgets and game components read texts through engine().localization().
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace fb {

class Log;

class Localization {
public:
    // `language` is the system language name ("English", "ChineseSimplified", ...). Missing or
    // malformed tables are logged with their path; the game then runs in English or on keys.
    Localization(std::filesystem::path dataDir, std::string language, Log& log);

    // The text for a key in the current language; a missing key is logged once and returned as is.
    const std::string& text(const std::string& key) const;
    bool isChinese() const { return chinese_; }
    const std::string& language() const { return language_; }

private:
    using Table = std::unordered_map<std::string, std::string>;
    Table loadTable(const std::string& code) const;

    std::filesystem::path dataDir_;
    std::string language_;
    Log& log_;
    bool chinese_ = false;
    Table english_;
    Table chineseTable_;
    mutable std::unordered_set<std::string> reported_;
};

} // namespace fb

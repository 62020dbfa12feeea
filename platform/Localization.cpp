/*
 * Reads the text tables once, during construction, and answers later lookups from memory.
 * loadTable turns each failure into a log line and an empty table, so text needs no error path of
 * its own: in a table that failed to load it simply finds nothing. The references text returns
 * point into the tables or into the set of reported keys, and stay valid as long as this object
 * lives.
 */
#include "platform/Localization.h"

#include "platform/Fields.h"
#include "platform/JsonFile.h"
#include "platform/Log.h"

namespace fb {

Localization::Localization(std::filesystem::path dataDir, std::string language, Log& log)
    : dataDir_(std::move(dataDir)), language_(std::move(language)), log_(log) {
    chinese_ = language_ == "Chinese" || language_ == "ChineseSimplified" || language_ == "ChineseTraditional";
    english_ = loadTable("en");
    if (chinese_) chineseTable_ = loadTable("zh");
}

Localization::Table Localization::loadTable(const std::string& code) const {
    std::filesystem::path path = dataDir_ / "localization" / (code + ".json");
    Table table;
    FileRead file = readFileText(path, JsonLimits{}.maxBytes);
    if (file.status == FileReadStatus::Missing) {
        log_.warning("Localization table " + path.string() + " is missing; texts fall back to English or their keys.");
        return table;
    }
    // A failed read brings its own message; after a good read parseJson gets the same string, so
    // one log line serves both cases.
    std::string error = file.error;
    std::optional<Json> parsed = file.status == FileReadStatus::Ok ? parseJson(file.text, error) : std::nullopt;
    if (!parsed) {
        log_.error("Localization table " + path.string() + " cannot be used (" + error +
                   "); fix the file. Texts fall back to English or their keys.");
        return table;
    }
    const Json& doc = *parsed;
    if (!doc.is_object()) {
        log_.error("Localization table " + path.string() +
                   " must be one object of \"key\": \"text\" pairs; texts fall back to English or their keys.");
        return table;
    }
    for (auto& [key, value] : doc.items()) {
        // A value that is not a string costs only its own key; the rest of the table stays usable.
        if (value.is_string())
            table.emplace(key, value.get<std::string>());
        else
            log_.error("Localization table " + path.string() + ": \"" + key + "\" must be a text, got " + value.dump() +
                       ".");
    }
    return table;
}

const std::string& Localization::text(const std::string& key) const {
    if (chinese_) {
        auto it = chineseTable_.find(key);
        if (it != chineseTable_.end()) return it->second;
    }
    auto it = english_.find(key);
    if (it != english_.end()) return it->second;
    if (reported_.insert(key).second) log_.warning("No localized text for \"" + key + "\".");
    // Returns the copy kept in the set, not the parameter, which may be a temporary that dies with
    // the caller's expression.
    return *reported_.find(key);
}

} // namespace fb

/*
 * Loads the text tables in the constructor and afterwards answers lookups from memory. A table
 * comes from the cache if it is there, otherwise from its file; a file that cannot be used gives
 * an empty table, so lookups need no special case. The tables are shared as const, which lets the
 * cache hand the same one to several engines.
 */
#include "platform/Localization.h"

#include "platform/DataCache.h"
#include "platform/Fields.h"
#include "platform/JsonFile.h"
#include "platform/Log.h"

namespace fb {

Localization::Localization(std::filesystem::path dataDir, std::string language, Log& log, DataCache* cache)
    : dataDir_(std::move(dataDir)), language_(std::move(language)), log_(log) {
    chinese_ = language_ == "Chinese" || language_ == "ChineseSimplified" || language_ == "ChineseTraditional";
    english_ = table("en", cache);
    // The empty table keeps the pointer non-null; the "zh" file is not read at all, so its
    // problems are not reported to a game in another language.
    chineseTable_ = chinese_ ? table("zh", cache) : std::make_shared<const Table>();
}

std::shared_ptr<const Localization::Table> Localization::table(const std::string& code, DataCache* cache) const {
    std::filesystem::path path = dataDir_ / "localization" / (code + ".json");
    // The path is the cache key, so engines with different data directories do not mix their
    // tables.
    if (cache)
        if (std::shared_ptr<const Table> kept = cache->find<Table>(path.string())) return kept;
    auto [table, clean] = loadTable(path);
    // A table with a problem is read again by the next engine, which reports it in its own log.
    return clean && cache ? cache->keep(path.string(), std::move(table)) : table;
}

std::pair<std::shared_ptr<const Localization::Table>, bool>
Localization::loadTable(const std::filesystem::path& path) const {
    auto table = std::make_shared<Table>();
    FileRead file = readFileText(path, JsonLimits{}.maxBytes);
    if (file.status == FileReadStatus::Missing) {
        log_.warning("Localization table " + path.string() + " is missing; texts fall back to English or their keys.");
        return {table, false};
    }
    // Starts as the read failure's message; parseJson replaces it if the file was read but its
    // text is refused.
    std::string error = file.error;
    std::optional<Json> parsed = file.status == FileReadStatus::Ok ? parseJson(file.text, error) : std::nullopt;
    if (!parsed) {
        log_.error("Localization table " + path.string() + " cannot be used (" + error +
                   "); fix the file. Texts fall back to English or their keys.");
        return {table, false};
    }
    const Json& doc = *parsed;
    if (!doc.is_object()) {
        log_.error("Localization table " + path.string() +
                   " must be one object of \"key\": \"text\" pairs; texts fall back to English or their keys.");
        return {table, false};
    }
    bool clean = true;
    // A value that is not a text loses only its own entry; the others stay usable, but the table
    // is no longer clean and so is not cached.
    for (auto& [key, value] : doc.items()) {
        if (value.is_string()) {
            table->emplace(key, value.get<std::string>());
        } else {
            log_.error("Localization table " + path.string() + ": \"" + key + "\" must be a text, got " + value.dump() +
                       ".");
            clean = false;
        }
    }
    return {table, clean};
}

const std::string& Localization::text(const std::string& key) const {
    if (chinese_) {
        auto it = chineseTable_->find(key);
        if (it != chineseTable_->end()) return it->second;
    }
    auto it = english_->find(key);
    if (it != english_->end()) return it->second;
    // The set serves two ends: insert succeeds only the first time, which limits the warning to
    // one per key, and its stored copy gives a reference that outlives a temporary passed as the
    // key.
    if (reported_.insert(key).second) log_.warning("No localized text for \"" + key + "\".");
    return *reported_.find(key);
}

} // namespace fb

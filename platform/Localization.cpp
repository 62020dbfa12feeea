#include "platform/Localization.h"

#include "platform/Fields.h"
#include "platform/Log.h"

#include <fstream>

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
    std::ifstream in(path);
    if (!in) {
        log_.warning("Localization table " + path.string() + " is missing; texts fall back to English or their keys.");
        return table;
    }
    Json doc;
    try {
        doc = Json::parse(in);
    } catch (const Json::parse_error& e) {
        log_.error("Localization table " + path.string() + " is not valid JSON (" + e.what() +
                   "); fix the file. Texts fall back to English or their keys.");
        return table;
    }
    if (!doc.is_object()) {
        log_.error("Localization table " + path.string() +
                   " must be one object of \"key\": \"text\" pairs; texts fall back to English or their keys.");
        return table;
    }
    for (auto& [key, value] : doc.items()) {
        if (value.is_string()) table.emplace(key, value.get<std::string>());
        else log_.error("Localization table " + path.string() + ": \"" + key + "\" must be a text, got " + value.dump() + ".");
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
    return *reported_.find(key);
}

} // namespace fb

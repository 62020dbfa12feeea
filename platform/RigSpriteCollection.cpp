/*
 * Turns a JSON file of sprite lists and expressions into a read-only lookup table. Loading asks
 * the data cache, whose loader parses the file and passes the JSON on to be checked and built; a
 * collection comes back only if no problem was recorded. Lookups return references and pointers
 * into its maps, so callers must hold the shared_ptr while using them.
 */
#include "platform/RigSpriteCollection.h"

#include "platform/DataCache.h"
#include "platform/Engine.h"
#include "platform/Error.h"
#include "platform/JsonFile.h"

namespace fb {
namespace {

// At namespace scope because group() returns it by reference for an unknown name; a local would
// dangle.
const std::vector<RigSpriteEntry> kNoEntries;

// Holds both sections as raw JSON, since their keys are free names that fixed fields can't list.
struct FileDef {
    fb::Json groups = fb::Json::object();
    fb::Json expressions = fb::Json::object();
    void fields(fb::Fields& f) { f("groups", groups)("expressions", expressions); }
};

std::string joinProblems(const std::vector<std::string>& problems) {
    std::string out;
    for (const std::string& p : problems) out += "\n  " + p;
    return out;
}

} // namespace

std::shared_ptr<const RigSpriteCollection> RigSpriteCollection::load(const fb::Engine& engine,
                                                                     const std::string& name) {
    std::filesystem::path file = engine.config().dataDir / "rig" / (name + ".json");
    return engine.dataCache().get<RigSpriteCollection>(file.string(), [&] {
        fb::Json json;
        try {
            // Only reading the file is inside the try: fromJson puts the same prefix on its own
            // errors, which would otherwise show it twice.
            json = fb::loadJsonFile(file);
        } catch (const fb::Error& e) {
            throw fb::Error(std::string("cannot load the sprite collection ") + e.what());
        }
        return fromJson(json, file.string());
    });
}

std::shared_ptr<const RigSpriteCollection> RigSpriteCollection::fromJson(const fb::Json& json,
                                                                         const std::string& where) {
    FileDef def;
    fb::Fields f = fb::Fields::reading(json, where, true);
    if (!json.is_object()) f.addError(where, "expected an object with \"groups\" and \"expressions\"");
    def.fields(f);
    f.finish();
    auto collection = std::make_shared<RigSpriteCollection>();
    collection->source_ = where;
    // A bad section is recorded rather than thrown, so the other one is still checked. Problems
    // carry a path such as "<where>.groups.Head".
    if (!def.groups.is_object())
        f.addError(where + ".groups", "expected an object of lists");
    else
        for (auto it = def.groups.begin(); it != def.groups.end(); ++it)
            f.readValue(it.value(), where + ".groups." + it.key(), collection->groups_[it.key()]);
    if (!def.expressions.is_object())
        f.addError(where + ".expressions", "expected an object");
    else
        for (auto it = def.expressions.begin(); it != def.expressions.end(); ++it)
            f.readValue(it.value(), where + ".expressions." + it.key(), collection->expressions_[it.key()]);
    if (!f.ok()) throw fb::Error("cannot load the sprite collection " + where + ":" + joinProblems(f.errors()));
    return collection;
}

const std::vector<RigSpriteEntry>& RigSpriteCollection::group(std::string_view name) const {
    auto it = groups_.find(name);
    return it == groups_.end() ? kNoEntries : it->second;
}

const RigSpriteEntry* RigSpriteCollection::find(std::string_view groupName, std::string_view name,
                                                std::string_view collection) const {
    const RigSpriteEntry* found = nullptr;
    for (const RigSpriteEntry& e : group(groupName)) {
        if (e.Name != name || e.Collection != collection) continue;
        // The scan goes on after a match to detect duplicates: two "HeadScar"/"Basic" entries give
        // nullptr, not the first.
        if (found) return nullptr;
        found = &e;
    }
    return found;
}

const RigExpression* RigSpriteCollection::expression(std::string_view name) const {
    auto it = expressions_.find(name);
    return it == expressions_.end() ? nullptr : &it->second;
}

} // namespace fb

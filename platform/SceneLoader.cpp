#include "platform/SceneLoader.h"
#include "platform/JsonFile.h"

#include "platform/ComponentRegistry.h"
#include "platform/DataCache.h"
#include "platform/Engine.h"
#include "platform/Error.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <unordered_map>

namespace fb {
namespace {

// A component list set aside while the object tree is built. The node points into a document held
// by the builder, and the file is the one that contains the list, so relative includes in it
// resolve from there.
struct Pending {
    Object* object;
    const Json* node;
    std::string file;
};

// Resolves paths among the roots being built first, then among the objects already alive.
class LoaderRefs : public RefContext {
public:
    // The roots are held by reference, so the vector must outlive this object.
    LoaderRefs(Engine& engine, const std::vector<Object*>& roots) : engine_(engine), roots_(roots) {}
    Object* resolve(std::string_view path, std::string& error) override {
        // For "Menu/Panel/Button" the head is "Menu" and the root is asked for "Panel/Button".
        // Without a slash the head is the whole path and the root itself is the answer.
        size_t slash = path.find('/');
        std::string_view head = path.substr(0, slash);
        for (Object* root : roots_) {
            // Roots may share a name: when the rest of the path is not found under one, the search
            // goes on to the next.
            if (root->name() != head) continue;
            Object* found = slash == std::string_view::npos ? root : root->find(path.substr(slash + 1));
            if (found) return found;
        }
        // Reached only when no new root matches, so an object of the same path in the running
        // scene cannot take the place of one being built.
        if (Object* alive = engine_.find(path)) return alive;
        error = "the path '" + std::string(path) + "' names no object";
        return nullptr;
    }
    // Gives the id of the first component that matches, in the object's own order, or 0 when none
    // does.
    uint64_t componentOn(Object* object, bool (*match)(Component*)) override {
        for (auto& c : object->components())
            if (match(c.get())) return c->id();
        return 0;
    }
    std::string pathOf(ObjectRef ref) override {
        Object* o = engine_.get(ref);
        return o ? o->path() : std::string();
    }
    std::string pathOfComponent(uint64_t id) override {
        Component* c = engine_.component(id);
        return c ? c->object().path() : std::string();
    }
    // References pass through unchanged, because the objects being built already have their own
    // identities in the engine.
    ObjectRef remap(ObjectRef ref) override { return ref; }
    uint64_t remapComponent(uint64_t id) override { return id; }

private:
    Engine& engine_;
    const std::vector<Object*>& roots_;
};

} // namespace

class SceneBuilder {
public:
    SceneBuilder(Engine& engine, std::filesystem::path dataDir)
        : engine_(engine), cache_(engine.dataCache()), dataDir_(std::move(dataDir)) {}

    std::vector<Object*> build(const std::filesystem::path& file) {
        const std::string planKey = "plan:" + file.string();
        if (std::shared_ptr<const ScenePlan> plan = cache_.find<ScenePlan>(planKey))
            objects(*plan);
        else
            objects(file);
        if (problems_.empty()) {
            LoaderRefs refs(engine_, roots_);
            // Every component exists before any field is read, so a reference may name a component
            // on an object further down the file.
            std::vector<Created> created;
            for (const Pending& p : pending_) components(p, created);
            for (const Created& c : created) readFields(c, refs);
            if (problems_.empty())
                for (const Created& c : created) {
                    try {
                        c.component->validate();
                    } catch (const Error& e) {
                        problems_.push_back(c.where + ": " + e.what());
                    }
                }
        }
        if (!problems_.empty()) {
            for (Object* o : roots_) engine_.destroyImmediate(*o);
            std::string message = "cannot load the scene " + file.string() + ":";
            for (const auto& problem : problems_) message += "\n  " + problem;
            throw Error(message);
        }
        keepFresh(planKey);
        return roots_;
    }

private:
    // Transform, flags and layout of an object: read as fields so bad values are reported alike.
    struct Header {
        std::string name, tag = "Untagged";
        bool active = true, blocksRaycasts = true;
        Vec3 position;
        float rotation = 0;
        Vec3 scale{1, 1, 1};
        std::optional<RectLayout> rect;
        std::string include;
        void fields(Fields& f) {
            f("name", name)("include", include)("tag", tag)("active", active)("position", position)(
                "rotation", rotation)("scale", scale)("rect", rect)("blocksRaycasts", blocksRaycasts)
                .skip("components")
                .skip("children");
        }
    };

    // One object of a scene that built without a problem, in the order built (parents first).
    struct PlannedObject {
        std::string name;
        int parent; // index of the parent in the plan, -1 for a root
        Header header;
        const Json* components; // in one of the plan's documents, or nullptr
        std::string file;       // the file that holds the components
    };
    // What a scene's files make, kept for the next start with the documents its nodes belong to.
    struct ScenePlan {
        std::vector<PlannedObject> objects;
        std::vector<std::shared_ptr<const Json>> documents;
    };

    static void apply(Object& o, const Header& h) {
        o.setTag(h.tag);
        o.active_ = h.active;
        o.setBlocksRaycasts(h.blocksRaycasts);
        o.setLocalPosition(h.position);
        o.setLocalRotation(h.rotation);
        o.setLocalScale(h.scale);
        if (h.rect) o.setRect(*h.rect);
    }

    // The objects of a scene read from its files.
    void objects(const std::filesystem::path& file) {
        const Json& root = parse(file);
        std::string where = file.string();
        if (!problems_.empty()) {
            // The file could not be read; that one message says it all.
        } else if (!root.is_object() || !root.contains("objects") || !root["objects"].is_array()) {
            problems_.push_back(where + ": expected an object with a list \"objects\"");
        } else {
            for (auto it = root.begin(); it != root.end(); ++it)
                if (it.key() != "objects") problems_.push_back(where + ": unknown key \"" + it.key() + "\"");
            for (const Json& node : root["objects"]) {
                if (Object* o = object(node, nullptr, where, "")) roots_.push_back(o);
            }
        }
    }

    // The objects of a scene built before, as its plan lists them: nothing to read or check again.
    void objects(const ScenePlan& plan) {
        documents_ = plan.documents;
        std::vector<Object*> made;
        made.reserve(plan.objects.size());
        for (const PlannedObject& p : plan.objects) {
            Object& o = engine_.createDetached(p.name, p.parent < 0 ? nullptr : made[static_cast<size_t>(p.parent)]);
            apply(o, p.header);
            if (p.components) pending_.push_back({&o, p.components, p.file});
            if (p.parent < 0) roots_.push_back(&o);
            made.push_back(&o);
        }
    }

    // Reads a scene file, or a file included by `includer`, or takes it from the data cache; a file
    // that does not parse is reported in its own name, with the file that included it.
    const Json& parse(const std::filesystem::path& file, const std::string& includer = {}) {
        static const Json kEmpty = Json::object();
        const std::string key = "file:" + file.string();
        std::shared_ptr<const Json> doc = reuse(freshDocuments_, key);
        if (!doc) try {
                doc = freshDocuments_[key] = std::make_shared<const Json>(loadJsonFile(file));
            } catch (const Error& e) {
                problems_.push_back(e.what() + (includer.empty() ? std::string() : " (included by " + includer + ")"));
                return kEmpty;
            }
        documents_.push_back(doc);
        return *doc;
    }

    // The file an include names, relative to the including file. An include may not leave the
    // data directory (by "..", an absolute path or a link), and must name a readable file; either
    // fault is reported at the include (`where`, in the including file), since that is what to fix.
    std::optional<std::filesystem::path> includedFile(const std::string& includer, const std::string& where,
                                                      const std::string& name) {
        namespace fs = std::filesystem;
        auto refuse = [&](const std::string& why) {
            problems_.push_back(where + ": include \"" + name + "\" " + why);
            return std::nullopt;
        };
        if (name.empty()) return refuse("names no file");
        if (fs::path(name).is_absolute())
            return refuse("is an absolute path; name the file relative to " + includer + ", inside the data directory");
        fs::path file = (fs::path(includer).parent_path() / name).lexically_normal();
        // Links are followed before comparing, so a link inside the data directory that points
        // out of it is refused too.
        std::error_code fileError, rootError, ec;
        fs::path real = fs::weakly_canonical(file, fileError);
        fs::path root = fs::weakly_canonical(dataDir_, rootError);
        if (root.filename().empty()) root = root.parent_path();
        if (fileError || rootError ||
            std::mismatch(root.begin(), root.end(), real.begin(), real.end()).first != root.end())
            return refuse("leads outside the data directory " + dataDir_.string() +
                          " (by \"..\" or a link); include files from the data directory only");
        fs::file_status status = fs::status(file, ec);
        if (!fs::exists(status))
            return refuse("names " + file.string() + ", which does not exist; fix the path or restore the file");
        if (!fs::is_regular_file(status))
            return refuse("names " + file.string() + ", which is not a regular file; include a JSON file");
        return file;
    }

    Object* object(const Json& node, Object* parent, const std::string& file, const std::string& parentPath) {
        if (!node.is_object()) {
            problems_.push_back(file + ": " + (parentPath.empty() ? "(root)" : parentPath) +
                                ": expected an object, got " + node.dump());
            return nullptr;
        }
        const Json* body = &node;
        std::string bodyFile = file;
        if (node.contains("include")) {
            if (!node["include"].is_string()) {
                problems_.push_back(file + ": " + parentPath + ": \"include\" must be a file path");
                return nullptr;
            }
            std::optional<std::filesystem::path> inc = includedFile(
                file, file + ": " + (parentPath.empty() ? "(root)" : parentPath), node["include"].get<std::string>());
            if (!inc) return nullptr;
            const Json& included = parse(*inc, file);
            if (!included.is_object() || !included.contains("name")) {
                problems_.push_back(inc->string() + ": expected one object with a \"name\" (included by " + file + ")");
                return nullptr;
            }
            // A template that cannot be filled is not built, so its placeholders raise no more errors.
            body = instantiate(node, included, file, parentPath, inc->string());
            if (!body) return nullptr;
            bodyFile = inc->string();
            for (auto it = node.begin(); it != node.end(); ++it)
                if (it.key() != "include" && it.key() != "with" && it.key() != "name" && it.key() != "active" &&
                    it.key() != "position")
                    problems_.push_back(file + ": " + parentPath +
                                        ": an include may only override name, active and position, not \"" + it.key() +
                                        "\"");
        }
        if (!node.contains("include") && node.contains("with"))
            problems_.push_back(file + ": " + (parentPath.empty() ? "(root)" : parentPath) +
                                ": \"with\" gives the values of an included template, so it needs an \"include\"");
        const Json& b = *body;
        auto pick = [&](const char* key) -> const Json* {
            if (node.contains(key)) return &node[key];
            return b.contains(key) ? &b[key] : nullptr;
        };
        const Json* nameNode = pick("name");
        if (!nameNode || !nameNode->is_string() || nameNode->get<std::string>().empty()) {
            const std::string& nameFile = node.contains("name") ? file : bodyFile;
            problems_.push_back(nameFile + ": " + (parentPath.empty() ? "(root)" : parentPath) +
                                ": every object needs a non-empty \"name\"");
            return nullptr;
        }
        std::string name = nameNode->get<std::string>();
        std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        if (name.find('/') != std::string::npos)
            problems_.push_back(bodyFile + ": " + path + ": a name may not contain '/'");

        Object& o = engine_.createDetached(name, parent);
        Header h;
        Fields f = Fields::reading(b, bodyFile + ": " + path, true);
        h.fields(f);
        f.finish();
        for (const auto& e : f.errors()) problems_.push_back(e);
        if (body != &node) {
            // The overrides sit in the including file; their keys were checked above.
            Fields over = Fields::reading(node, file + ": " + path, true);
            h.fields(over);
            for (const auto& e : over.errors()) problems_.push_back(e);
        }
        apply(o, h);
        const Json* comps = b.contains("components") ? &b["components"] : nullptr;
        if (comps && !comps->is_array()) {
            problems_.push_back(bodyFile + ": " + path + ": \"components\" must be a list");
            comps = nullptr;
        } else if (comps) {
            pending_.push_back({&o, comps, bodyFile});
        }
        const auto parentAt = parent ? planned_.find(parent) : planned_.end();
        planned_.emplace(&o, static_cast<int>(plan_.objects.size()));
        plan_.objects.push_back({name, parentAt == planned_.end() ? -1 : parentAt->second, std::move(h), comps,
                                 comps ? bodyFile : std::string()});
        if (b.contains("children")) {
            if (!b["children"].is_array())
                problems_.push_back(bodyFile + ": " + path + ": \"children\" must be a list");
            else
                for (const Json& child : b["children"]) object(child, &o, bodyFile, path);
        }
        return &o;
    }

    // An include's "with" fills the "${name}" placeholders in the texts of the included file, so one
    // template file gives several objects that differ in a few values. A text that is a placeholder
    // and nothing else takes the value as it is (a number stays a number); within a longer text the
    // value is written in. Every placeholder needs a value and every value a placeholder.
    const Json* instantiate(const Json& node, const Json& included, const std::string& file,
                            const std::string& parentPath, const std::string& templateFile) {
        static const Json kNone = Json::object();
        const std::string withText = node.contains("with") ? node["with"].dump() : "";
        // The same template filled with the same values gives the same objects at every start.
        const std::string key = "fill:" + templateFile + "\n" + withText;
        if (std::shared_ptr<const Json> kept = reuse(freshDocuments_, key)) {
            documents_.push_back(kept);
            return kept.get();
        }
        // Copies of one template are siblings: their values tell them apart in messages.
        std::string at = file + ": " + (parentPath.empty() ? "(root)" : parentPath) + ": include \"" +
                         node["include"].get<std::string>() + "\"" + (withText.empty() ? "" : " with " + withText);
        size_t before = problems_.size();
        const Json* with = &kNone;
        if (node.contains("with")) {
            if (node["with"].is_object())
                with = &node["with"];
            else
                problems_.push_back(at + ": \"with\" must be an object of template values, such as {\"n\": 2}");
        }
        TemplateFill fill{*with, templateFile, at, problems_, {}};
        auto filled = std::make_shared<const Json>(fill.node(included, ""));
        for (auto it = with->begin(); it != with->end(); ++it)
            if (!fill.used.count(it.key()))
                problems_.push_back(at + ": with." + it.key() + ": " + templateFile + " has no \"${" + it.key() +
                                    "}\"; remove the value or correct its name");
        if (problems_.size() != before) return nullptr;
        documents_.push_back(freshDocuments_[key] = std::move(filled));
        return documents_.back().get();
    }

    struct TemplateFill {
        const Json& with;
        const std::string& file;
        const std::string& includer;
        std::vector<std::string>& problems;
        std::set<std::string> used;

        Json node(const Json& n, const std::string& pointer) {
            if (n.is_string()) return text(n.get_ref<const std::string&>(), pointer);
            if (n.is_array()) {
                Json out = Json::array();
                for (size_t i = 0; i < n.size(); ++i) out.push_back(node(n[i], pointer + "/" + std::to_string(i)));
                return out;
            }
            if (n.is_object()) {
                Json out = Json::object();
                for (auto it = n.begin(); it != n.end(); ++it)
                    out[it.key()] = node(it.value(), pointer + "/" + it.key());
                return out;
            }
            return n;
        }

        Json text(const std::string& s, const std::string& pointer) {
            size_t start = s.find("${");
            if (start == std::string::npos) return s;
            std::string where = file + ": " + (pointer.empty() ? "/" : pointer) + ": ";
            std::string out;
            size_t pos = 0;
            for (; start != std::string::npos; start = s.find("${", pos)) {
                size_t end = s.find('}', start + 2);
                if (end == std::string::npos) {
                    problems.push_back(where + "\"" + s + "\" opens \"${\" without a closing \"}\"");
                    return s;
                }
                std::string name = s.substr(start + 2, end - start - 2);
                out += s.substr(pos, start - pos);
                pos = end + 1;
                auto value = with.find(name);
                if (value == with.end()) {
                    problems.push_back(where + "\"${" + name + "}\" has no value; give it in \"with\" at " + includer);
                    continue;
                }
                used.insert(name);
                if (start == 0 && pos == s.size()) return *value;
                if (value->is_string())
                    out += value->get<std::string>();
                else if (value->is_number() || value->is_boolean())
                    out += value->dump();
                else
                    problems.push_back(where + "the value of \"${" + name +
                                       "}\" is a list or object, so it may only stand alone in a text, not within \"" +
                                       s + "\" (from " + includer + ")");
            }
            return out + s.substr(pos);
        }
    };

    // A component's entry merged with the tables it includes.
    struct TableValues {
        Json merged;
        std::map<std::string, std::string> tableKeys; // merged key -> the table file that gave its value
    };

    struct Created {
        Component* component;
        const Json* node;                          // the component's entry, or its merged values
        std::shared_ptr<const TableValues> tables; // when it includes tables
        std::string where;
        std::string includer; // names the component in messages about its tables
    };

    void components(const Pending& p, std::vector<Created>& created) {
        std::string path = p.object->path();
        for (const Json& c : *p.node) {
            std::string where = p.file + ": " + path;
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                problems_.push_back(where + ": a component needs a \"type\"");
                continue;
            }
            std::string type = c["type"].get<std::string>();
            std::unique_ptr<Component> component = engine_.registry().create(type);
            if (!component) {
                problems_.push_back(where + ": unknown component type '" + type + "'");
                continue;
            }
            std::shared_ptr<const TableValues> tables =
                c.contains("include") ? tableValues(p, c, where, type) : nullptr;
            Component& added = p.object->addComponent(std::move(component));
            created.push_back({&added, tables ? &tables->merged : &c, std::move(tables), where + ": " + type,
                               type + " on " + path + " in " + p.file});
        }
    }

    // A component may take its field values from table files ("include": one file or a list); its
    // own keys come last and win. The merge depends only on the entry and the file that holds it
    // (which the tables' paths are relative to), so one without problems is kept for the next start.
    std::shared_ptr<const TableValues> tableValues(const Pending& p, const Json& c, const std::string& where,
                                                   const std::string& type) {
        const std::string key = "tables:" + p.file + "\n" + c.dump();
        if (std::shared_ptr<const TableValues> kept = reuse(freshTables_, key)) return kept;
        const size_t before = problems_.size();
        auto values = std::make_shared<TableValues>();
        Json& merged = values->merged;
        std::map<std::string, std::string>& tableKeys = values->tableKeys;
        merged = Json::object();
        const Json& inc = c["include"];
        std::vector<std::string> files;
        if (inc.is_string())
            files.push_back(inc.get<std::string>());
        else if (inc.is_array())
            for (const Json& f : inc)
                if (f.is_string()) files.push_back(f.get<std::string>());
        if (files.empty()) problems_.push_back(where + ": " + type + ".include must be a file path or a list of them");
        for (const std::string& name : files) {
            std::optional<std::filesystem::path> file = includedFile(p.file, where + ": " + type, name);
            if (!file) continue;
            const Json& table = parse(*file, p.file);
            if (!table.is_object()) {
                problems_.push_back(file->string() + ": expected an object of field values (included by " + p.file +
                                    ")");
                continue;
            }
            for (auto it = table.begin(); it != table.end(); ++it) {
                merged[it.key()] = it.value();
                tableKeys[it.key()] = file->string();
            }
        }
        for (auto it = c.begin(); it != c.end(); ++it)
            if (it.key() != "include") {
                merged[it.key()] = it.value();
                tableKeys.erase(it.key());
            }
        if (problems_.size() == before) freshTables_[key] = values;
        return values;
    }

    void readFields(const Created& c, LoaderRefs& refs) {
        Fields f = Fields::reading(*c.node, c.where, true, &refs);
        std::string ignored;
        f("type", ignored);
        c.component->fields(f);
        f.finish();
        for (const auto& e : f.errors()) problems_.push_back(inTable(c, e));
    }

    // The fields of a component with tables are read from one merged node, so each message names
    // the including file; a key whose value came from a table is reported in that table's file,
    // at its JSON path there.
    static std::string inTable(const Created& c, const std::string& error) {
        std::string prefix = c.where + ".";
        if (!c.tables || c.tables->tableKeys.empty() || error.compare(0, prefix.size(), prefix) != 0) return error;
        size_t end = error.find_first_of(".[:", prefix.size());
        auto table = c.tables->tableKeys.find(error.substr(prefix.size(), end - prefix.size()));
        if (table == c.tables->tableKeys.end()) return error;
        return table->second + ": " + error.substr(prefix.size()) + " (included by " + c.includer + ")";
    }

    // What this build read or made, by key: reused within it (a template that many rows include is
    // filled once per set of values) and kept in the data cache once the scene builds without a
    // problem, so a file that fails is read again at the next start.
    template <class T> using Fresh = std::map<std::string, std::shared_ptr<const T>>;
    template <class T> std::shared_ptr<const T> reuse(const Fresh<T>& fresh, const std::string& key) const {
        auto it = fresh.find(key);
        return it != fresh.end() ? it->second : cache_.find<T>(key);
    }
    void keepFresh(const std::string& planKey) {
        if (!cache_.keeps()) return;
        for (auto& [key, doc] : freshDocuments_) cache_.keep(key, doc);
        for (auto& [key, tables] : freshTables_) cache_.keep(key, tables);
        if (plan_.objects.empty()) return; // built from a plan, or empty
        plan_.documents = documents_;
        cache_.keep(planKey, std::make_shared<const ScenePlan>(std::move(plan_)));
    }

    Engine& engine_;
    DataCache& cache_;
    Fresh<Json> freshDocuments_;                     // "file:" parsed files, "fill:" filled templates
    Fresh<TableValues> freshTables_;                 // "tables:" components merged with their tables
    ScenePlan plan_;                                 // the objects read from the files, for the next start
    std::unordered_map<const Object*, int> planned_; // an object's index in plan_
    std::filesystem::path dataDir_;
    std::vector<std::shared_ptr<const Json>> documents_; // what the nodes being read belong to
    std::vector<Pending> pending_;
    std::vector<Object*> roots_;
    std::vector<std::string> problems_;
};

std::filesystem::path SceneLoader::sceneFile(const Engine& engine, const std::string& name) {
    return engine.config().dataDir / "scenes" / (name + ".json");
}

std::vector<Object*> SceneLoader::build(Engine& engine, const std::filesystem::path& file) {
    return SceneBuilder(engine, engine.config().dataDir).build(file);
}

SceneLoad::SceneLoad(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}

// Advances the load by one stage per call and does nothing once done, so the built scene is handed
// over once.
void SceneLoad::step() {
    if (done_) return;
    switch (stage_) {
    case 0:
        // First frame: show the bar moving before the heavy work of the next one.
        progress_ = 0.1f;
        stage_ = 1;
        break;
    case 1: try { built_ = SceneLoader::build(engine_, SceneLoader::sceneFile(engine_, name_));
        } catch (const Error& e) {
            error_ = e.what();
            // The failure is kept here and in the engine. The current scene stays, because
            // replaceScene() is not reached.
            engine_.sceneError_ = error_;
            engine_.log().error(error_);
            done_ = true;
            return;
        }
        progress_ = 0.9f;
        stage_ = 2;
        break;
    default:
        // The built scene waits at 0.9 until allow_ is set; later calls check again.
        if (!allow_) break;
        progress_ = 1;
        // Set before the handover, so whatever runs inside replaceScene() sees the load as
        // finished.
        done_ = true;
        engine_.replaceScene(std::move(built_), name_);
        break;
    }
}

} // namespace fb

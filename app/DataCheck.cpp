#include "app/DataCheck.h"

#include "app/GameSetup.h"
#include "app/TextContrastCheck.h"
#include "app/TextKeyCheck.h"
#include "platform/Animator.h"
#include "platform/AnimatorController.h"
#include "platform/Engine.h"
#include "platform/Error.h"
#include "platform/Fields.h"
#include "platform/JsonFile.h"
#include "platform/RigSpriteCollection.h"
#include "platform/SceneLoader.h"

#include <algorithm>
#include <deque>
#include <set>
#include <vector>

namespace forgebound {
namespace {

namespace fs = std::filesystem;

// Files the engine and the front ends read by a fixed path. The service settings are optional:
// only something other than a readable file at their path is a problem.
struct FixedFile {
    const char* path;
    bool optional;
};
constexpr FixedFile kFixedFiles[] = {
    {"art/sprites.json", false}, {"fonts.json", false}, {"sounds/sounds.json", false}, {"services.json", true}};

// Fields of scene components that name another data file by its stem, and the folder of that file.
struct FileField {
    const char* field;
    const char* folder;
};
constexpr FileField kFileFields[] = {{"sceneName", "scenes"},
                                     {"HeroSpriteCollection", "rig"},
                                     {"mergeMonsterSpriteCollection", "rig"},
                                     {"mergeMonsterExtraBossSpriteCollection", "rig"},
                                     {"petSpriteCollection", "rig"},
                                     {"expressionCollection", "rig"}};

// A file some part of the game needs, and who asks for it.
struct NeededFile {
    fs::path file;
    std::string by;
};

// The problems found, one line each, every line naming its file.
class Report {
public:
    explicit Report(std::ostream& out) : out_(out) {}

    void problem(const fs::path& file, const std::string& line) {
        out_ << line << "\n";
        ++count_;
        bad_.insert(file.lexically_normal());
    }
    // Whether a problem was already reported for the file (one line per fault is enough).
    bool reported(const fs::path& file) const { return bad_.count(file.lexically_normal()) != 0; }
    // Runs one step of the check on `file`. Whatever it throws is reported in the file's name, so
    // one bad file never stops the check of the others.
    template <class Step> void guard(const fs::path& file, Step&& step) {
        try {
            step();
        } catch (const fb::Error& e) {
            problem(file, e.what()); // these name their file already
        } catch (const std::exception& e) {
            problem(file, file.string() + ": " + e.what() + "; fix or restore this file");
        }
    }
    // Problems that another check printed itself.
    void printed(int problems) { count_ += problems; }
    int count() const { return count_; }
    std::ostream& out() { return out_; }

private:
    std::ostream& out_;
    int count_ = 0;
    std::set<fs::path> bad_;
};

fb::EngineConfig checkConfig(const fs::path& dataDir) {
    fb::EngineConfig config;
    config.dataDir = dataDir;
    config.saveDir = fs::temp_directory_path() / "forgebound-check-data";
    config.logToStderr = false;
    return config;
}

// A needed file must be a regular file that can be read; a fault already reported is not repeated.
void requireFile(Report& report, const NeededFile& needed) {
    if (report.reported(needed.file)) return;
    fb::FileRead read = fb::readFileText(needed.file, fb::JsonLimits{}.maxBytes);
    if (read.status == fb::FileReadStatus::Ok) return;
    report.problem(needed.file,
                   needed.file.string() + ": " + read.error + "; the game needs it (" + needed.by + "), so restore it");
}

// The data files the components of a built scene name (the next scene, rig collections).
void collectNamedFiles(const fb::Object& object, const fs::path& dataDir, const std::string& sceneName,
                       std::vector<NeededFile>& named) {
    for (const auto& component : object.components()) {
        fb::Json values = fb::Json::object();
        fb::Fields f = fb::Fields::writing(values);
        component->fields(f);
        for (const FileField& field : kFileFields) {
            auto value = values.find(field.field);
            if (value == values.end() || !value->is_string() || value->get<std::string>().empty()) continue;
            named.push_back({dataDir / field.folder / (value->get<std::string>() + ".json"),
                             std::string(component->typeName()) + "." + field.field + " on " + object.path() +
                                 " in the scene " + sceneName + " names it"});
        }
    }
    for (const fb::Object* child : object.children()) collectNamedFiles(*child, dataDir, sceneName, named);
}

// Builds one scene in an engine of its own and checks what only a built scene shows.
void checkScene(Report& report, const fs::path& dataDir, const fs::path& file, std::vector<NeededFile>& named) {
    report.guard(file, [&] {
        fb::Engine engine(checkConfig(dataDir));
        setupGame(engine);
        auto roots = fb::SceneLoader::build(engine, file);
        struct Destroy {
            fb::Engine& engine;
            std::vector<fb::Object*>& roots;
            ~Destroy() {
                for (fb::Object* root : roots) engine.destroyImmediate(*root);
            }
        } destroy{engine, roots};
        report.printed(checkTextContrast(roots, file, dataDir / "art" / "sprites.json", report.out()));
        // An animator plays its controller file only when the scene first runs it.
        for (fb::Object* root : roots) {
            for (const fb::Animator* animator : root->getComponentsInChildren<fb::Animator>(true)) {
                if (animator->controllerName().empty()) continue;
                fs::path controller = dataDir / "animators" / (animator->controllerName() + ".json");
                if (fs::is_regular_file(controller)) continue;
                report.problem(controller, file.string() + ": " + animator->object().path() +
                                               ": Animator.controller: " + controller.string() +
                                               " is missing; add it or name an existing controller");
            }
            collectNamedFiles(*root, dataDir, file.stem().string(), named);
        }
    });
}

struct Checked {
    size_t files = 0, scenes = 0;
};

Checked check(const fs::path& dataDir, Report& report) {
    std::error_code ec;
    if (!fs::is_directory(dataDir, ec)) {
        report.problem(dataDir, "the data directory " + dataDir.string() + " does not exist; pass --data-dir");
        return {};
    }
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(dataDir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->path().extension() == ".json") files.push_back(it->path());
    if (ec) report.problem(dataDir, dataDir.string() + ": cannot list the data directory: " + ec.message());
    std::sort(files.begin(), files.end());
    // Every JSON file must be a readable file that parses within the game's limits (a directory
    // or a device named *.json is refused as the game would refuse it).
    for (const fs::path& file : files) {
        bool parsed = false;
        report.guard(file, [&] {
            fb::loadJsonFile(file);
            parsed = true;
        });
        if (!parsed) continue;
        // A key written twice in one object loses all but its last value without a word.
        for (const std::string& key : fb::duplicateKeys(fb::readFileText(file, fb::JsonLimits{}.maxBytes).text))
            report.problem(file, file.string() + ": the key \"" + key +
                                     "\" appears twice in one object; only the last is used, so remove the other");
    }
    for (const FixedFile& fixed : kFixedFiles) {
        fs::path file = dataDir / fixed.path;
        if (fixed.optional && !fs::exists(fs::symlink_status(file, ec))) continue;
        requireFile(report, {file, "it is read at start"});
    }
    // Rig sprite collections are read when a character is first dressed; check them all now.
    {
        fb::Engine engine(checkConfig(dataDir));
        for (const fs::path& file : files)
            if (file.parent_path() == dataDir / "rig" && !report.reported(file))
                report.guard(file, [&] { fb::RigSpriteCollection::load(engine, file.stem().string()); });
    }
    // Animator controllers are read when a scene first plays them; check them all now.
    for (const fs::path& file : files)
        if (file.parent_path() == dataDir / "animators" && !report.reported(file))
            report.guard(file, [&] { fb::AnimatorController::load(file); });

    // The scenes the game loads, from the first one on, then any other scene file.
    std::vector<NeededFile> named;
    std::set<fs::path> scenes;
    std::deque<NeededFile> toLoad;
    size_t built = 0;
    {
        fb::Engine engine(checkConfig(dataDir));
        toLoad.push_back({fb::SceneLoader::sceneFile(engine, firstScene(engine)), "the game starts with this scene"});
    }
    for (const fs::path& file : files)
        if (file.parent_path() == dataDir / "scenes") toLoad.push_back({file, ""});
    while (!toLoad.empty()) {
        NeededFile next = std::move(toLoad.front());
        toLoad.pop_front();
        if (!scenes.insert(next.file.lexically_normal()).second) continue;
        if (!next.by.empty()) requireFile(report, next);
        if (report.reported(next.file)) continue;
        size_t before = named.size();
        checkScene(report, dataDir, next.file, named);
        ++built;
        for (size_t i = before; i < named.size(); ++i)
            if (named[i].file.parent_path() == dataDir / "scenes") toLoad.push_back(named[i]);
    }
    for (const NeededFile& needed : named) requireFile(report, needed);

    report.guard(dataDir, [&] { report.printed(checkTextKeys(dataDir, report.out())); });
    return {files.size(), built};
}

} // namespace

int checkData(const std::filesystem::path& dataDir, std::ostream& out) {
    Report report(out);
    Checked checked;
    report.guard(dataDir, [&] { checked = check(dataDir, report); });
    out << "checked " << checked.files << " data files and " << checked.scenes
        << " scenes: " << (report.count() == 0 ? "no problems" : std::to_string(report.count()) + " with problems")
        << "\n";
    return report.count();
}

} // namespace forgebound

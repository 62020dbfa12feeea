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
#include <vector>

namespace forgebound {

int checkData(const std::filesystem::path& dataDir, std::ostream& out) {
    namespace fs = std::filesystem;
    int problems = 0;
    if (!fs::is_directory(dataDir)) {
        out << "the data directory " << dataDir.string() << " does not exist; pass --data-dir\n";
        return 1;
    }
    std::vector<fs::path> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(dataDir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->path().extension() == ".json") files.push_back(it->path());
    if (ec) {
        out << dataDir.string() << ": cannot list the data directory: " << ec.message() << "\n";
        ++problems;
    }
    std::sort(files.begin(), files.end());
    // Every JSON file must be a readable file that parses within the game's limits (a directory
    // or a device named *.json is refused as the game would refuse it).
    for (const fs::path& file : files) {
        try {
            fb::loadJsonFile(file);
        } catch (const fb::Error& e) {
            out << e.what() << "\n";
            ++problems;
            continue;
        }
        // A key written twice in one object loses all but its last value without a word.
        for (const std::string& key : fb::duplicateKeys(fb::readFileText(file, fb::JsonLimits{}.maxBytes).text)) {
            out << file.string() << ": the key \"" << key
                << "\" appears twice in one object; only the last is used, so remove the other\n";
            ++problems;
        }
    }
    // Rig sprite collections are read when a character is first dressed; check them all now.
    {
        fb::EngineConfig config;
        config.dataDir = dataDir;
        config.saveDir = fs::temp_directory_path() / "forgebound-check-data";
        config.logToStderr = false;
        fb::Engine engine(config);
        for (const fs::path& file : files) {
            if (file.parent_path() != dataDir / "rig") continue;
            try {
                fb::RigSpriteCollection::load(engine, file.stem().string());
            } catch (const fb::Error& e) {
                out << e.what() << "\n";
                ++problems;
            }
        }
    }
    // Animator controllers are read when a scene first plays them; check them all now.
    if (fs::is_directory(dataDir / "animators")) {
        for (auto& entry : fs::directory_iterator(dataDir / "animators")) {
            if (entry.path().extension() != ".json") continue;
            try {
                fb::AnimatorController::load(entry.path());
            } catch (const fb::Error& e) {
                out << e.what() << "\n";
                ++problems;
            }
        }
    }
    fs::path scenes = dataDir / "scenes";
    int sceneCount = 0;
    if (fs::is_directory(scenes)) {
        for (auto& entry : fs::directory_iterator(scenes)) {
            if (entry.path().extension() != ".json") continue;
            fb::EngineConfig config;
            config.dataDir = dataDir;
            config.saveDir = fs::temp_directory_path() / "forgebound-check-data";
            config.logToStderr = false;
            fb::Engine engine(config);
            setupGame(engine);
            ++sceneCount;
            try {
                auto roots = fb::SceneLoader::build(engine, entry.path());
                problems += checkTextContrast(roots, entry.path(), dataDir / "art" / "sprites.json", out);
                // An animator plays its controller file only when the scene first runs it.
                for (fb::Object* root : roots)
                    for (const fb::Animator* animator : root->getComponentsInChildren<fb::Animator>(true)) {
                        if (animator->controllerName().empty()) continue;
                        fs::path controller = dataDir / "animators" / (animator->controllerName() + ".json");
                        if (fs::is_regular_file(controller)) continue;
                        out << entry.path().string() << ": " << animator->object().path()
                            << ": Animator.controller: " << controller.string()
                            << " is missing; add it or name an existing controller\n";
                        ++problems;
                    }
                for (fb::Object* root : roots) engine.destroyImmediate(*root);
            } catch (const fb::Error& e) {
                out << e.what() << "\n";
                ++problems;
            }
        }
    }
    problems += checkTextKeys(dataDir, out);
    out << "checked " << files.size() << " data files and " << sceneCount
        << " scenes: " << (problems == 0 ? "no problems" : std::to_string(problems) + " with problems") << "\n";
    return problems;
}

} // namespace forgebound

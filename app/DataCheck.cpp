#include "app/DataCheck.h"

#include "app/GameSetup.h"
#include "platform/AnimatorController.h"
#include "platform/Engine.h"
#include "platform/Error.h"
#include "platform/Fields.h"
#include "platform/SceneLoader.h"

#include <algorithm>
#include <fstream>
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
    for (auto& entry : fs::recursive_directory_iterator(dataDir))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    // Every JSON file must parse; every top-level scene must load with all its includes.
    for (const fs::path& file : files) {
        std::ifstream in(file);
        try {
            fb::Json parsed = fb::Json::parse(in);
            (void)parsed;
        } catch (const std::exception& e) {
            out << file.string() << ": not valid JSON: " << e.what() << "\n";
            ++problems;
        }
    }
    // Animator controllers are read when a scene first plays them; check them all now.
    if (fs::is_directory(dataDir / "animators")) {
        for (auto& entry : fs::directory_iterator(dataDir / "animators")) {
            if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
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
            if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
            fb::EngineConfig config;
            config.dataDir = dataDir;
            config.saveDir = fs::temp_directory_path() / "forgebound-check-data";
            config.logToStderr = false;
            fb::Engine engine(config);
            setupGame(engine);
            ++sceneCount;
            try {
                auto roots = fb::SceneLoader::build(engine, entry.path());
                for (fb::Object* root : roots) engine.destroyImmediate(*root);
            } catch (const fb::Error& e) {
                out << e.what() << "\n";
                ++problems;
            }
        }
    }
    out << "checked " << files.size() << " data files and " << sceneCount << " scenes: "
        << (problems == 0 ? "no problems" : std::to_string(problems) + " with problems") << "\n";
    return problems;
}

} // namespace forgebound

// Scene files: data/scenes/<name>.json hold a list of root objects. Each object has a name and
// optionally a tag, an active flag, a position, rotation and scale, a UI rect, components (a type
// and its field values) and children. An object may instead "include" another file holding one
// object, overriding its name, active flag and position; "with" fills the "${name}" placeholders
// of that file's texts, so one template file gives every copy of a repeated row. References
// between objects are paths from a scene root. An include names a file relative to the including
// one and must stay inside the data directory. Loading checks everything and fails with every
// problem, each naming the file that holds the bad value (an included file or table, not the file
// including it; an include that names no readable file inside the data directory is the including
// file's), the object path and what is wrong. The files, filled templates and merged tables come
// from the engine's data cache when it keeps them from an earlier start.
#pragma once

#include "platform/Fields.h"

#include <filesystem>
#include <string>
#include <vector>

namespace fb {

class Engine;
class Object;

class SceneLoader {
public:
    // Builds the scene's objects, not yet in the scene tree and not yet awake. Throws fb::Error.
    static std::vector<Object*> build(Engine& engine, const std::filesystem::path& file);
    // The path of a scene's file.
    static std::filesystem::path sceneFile(const Engine& engine, const std::string& name);
};

// A scene loading over several frames. Progress runs from 0 to 0.9 while loading; the scene
// replaces the old one once loading is done and activation is allowed, and progress becomes 1.
class SceneLoad {
public:
    SceneLoad(Engine& engine, std::string name);
    const std::string& name() const { return name_; }
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    // Whether the loaded scene may replace the old one (true by default).
    void setAllowActivation(bool allow) { allow_ = allow; }
    bool allowActivation() const { return allow_; }
    // Advances loading by one frame; called by the engine.
    void step();
    // The problem that stopped loading, if any.
    const std::string& error() const { return error_; }

private:
    Engine& engine_;
    std::string name_;
    int stage_ = 0;
    float progress_ = 0;
    bool allow_ = true;
    bool done_ = false;
    std::string error_;
    std::vector<Object*> built_;
};

} // namespace fb

// Small scenes for the widget tests: an engine without log echo, UI objects with a rect and an
// image, and scene files written to a temporary data directory.
#pragma once

#include "demo/DemoComponents.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Image.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

namespace widgettest {

inline fb::EngineConfig quietConfig(const std::filesystem::path& dataDir = "data") {
    fb::EngineConfig config;
    config.dataDir = dataDir;
    config.saveDir = std::filesystem::temp_directory_path() / "fb-widgets-tests-save";
    config.logToStderr = false;
    config.registerComponents = demo::registerDemoComponents;
    return config;
}

// A UI object placed by its top-left corner in its parent's rect.
inline fb::Object& box(fb::Engine& engine, fb::Object* parent, const char* name, fb::Rect r) {
    fb::Object& o = engine.createObject(name, parent);
    fb::RectLayout layout;
    layout.anchorMin = layout.anchorMax = {0, 0};
    layout.pivot = {0, 0};
    layout.sizeDelta = {r.w, r.h};
    o.setRect(layout);
    o.setLocalPosition({r.x, r.y, 0});
    return o;
}

inline fb::Object& panel(fb::Engine& engine, fb::Object* parent, const char* name, fb::Rect r, fb::Color color = {}) {
    fb::Object& o = box(engine, parent, name, r);
    o.addComponent<fb::Image>().setColor(color);
    return o;
}

inline fb::Object& canvas(fb::Engine& engine, const char* name = "Canvas", int sortOrder = 0) {
    fb::Object& o = engine.createObject(name);
    o.addComponent<fb::Canvas>().setSortOrder(sortOrder);
    return o;
}

// A data directory holding one scene file, removed with the object.
class SceneDir {
public:
    SceneDir(const std::string& scene, const std::string& json)
        : dir_(std::filesystem::temp_directory_path() / ("fb-widgets-" + std::to_string(::getpid()) + "-" + scene)) {
        std::filesystem::create_directories(dir_ / "scenes");
        std::ofstream(dir_ / "scenes" / (scene + ".json")) << json;
    }
    ~SceneDir() { std::filesystem::remove_all(dir_); }
    const std::filesystem::path& path() const { return dir_; }

private:
    std::filesystem::path dir_;
};

} // namespace widgettest

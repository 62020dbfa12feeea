// The game on a fresh engine for tests: builds the engine with the game's components on a data
// directory and a save directory, loads a scene, and reaches the controllers and widgets by path.
// Test fixtures derive from it and add what their area needs.
#pragma once

#include "app/GameSetup.h"
#include "core/gameSaveData.h"
#include "core/mergeGameController.h"
#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/Log.h"
#include "platform/SaveFiles.h"
#include "tests/support/TestDir.h"
#include "ui/mergeUIController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace forgebound {

class GameHarness {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    fb::Engine& engine() { return *engine_; }
    mergeGameController& game() { return *engine_->singleton<mergeGameController>(); }
    mergeUIController& ui() { return *mergeUIController::of(game()); }
    gameSaveData::heroAttribute& hero() { return game().currentHeroAttribute(); }

    // The object at a scene path; a missing one fails the test with its path.
    fb::Object& at(const std::string& path) {
        fb::Object* o = engine_->find(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    bool shown(const std::string& path) {
        fb::Object* o = engine_->find(path);
        return o && o->activeInHierarchy();
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine_->step(kFrame);
    }
    void run(double seconds) { step(static_cast<int>(seconds / kFrame + 0.5)); }

    // A tap with the pointer at the middle of a widget, as a player would do it, a frame per event.
    fb::Vec2 centre(const std::string& path) {
        fb::Rect r = at(path).uiFrame().drawn();
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
    void tap(const std::string& path) {
        fb::Vec2 p = centre(path);
        engine_->events().pointerDown(0, p);
        step();
        engine_->events().pointerUp(0, p);
        step();
    }

    // Writes `save` as the main save file in `dir`, as a game that saved it would.
    static void writeSave(const std::filesystem::path& dir, const gameSaveData& save) {
        fb::Log log;
        log.setEcho(false);
        fb::SaveFiles files(dir, log);
        fb::SaveFiles::Writer writer = files.writer(kGameDataFile);
        writer.write(kGameDataTag, save.toJson());
        if (!writer.commit()) throw std::runtime_error("cannot write the test save in " + dir.string());
    }

protected:
    // Replaces the engine by a new one (a new process on the same files) with `scene` loaded and
    // one frame run; `beforeScene` may replace the engine's services first.
    void startEngine(const std::filesystem::path& dataDir, const std::filesystem::path& saveDir, std::string language,
                     const std::string& scene, uint64_t seed = 1,
                     const std::function<void(fb::Engine&)>& beforeScene = {}) {
        engine_.reset();
        fb::EngineConfig config;
        config.seed = seed;
        config.dataDir = dataDir;
        config.saveDir = saveDir;
        config.language = std::move(language);
        config.logToStderr = false;
        engine_ = std::make_unique<fb::Engine>(config);
        setupGame(*engine_);
        if (beforeScene) beforeScene(*engine_);
        engine_->loadScene(scene);
        step();
    }

    std::unique_ptr<fb::Engine> engine_;
};

} // namespace forgebound

#include "app/GameSetup.h"

#include "core/GameComponents.h"
#include "platform/Engine.h"
#include "platform/SceneLoader.h"

#include <filesystem>

namespace forgebound {

void setupGame(fb::Engine& engine) { registerGameComponents(engine.registry()); }

std::string firstScene(const fb::Engine& engine) {
    // Until the game's scenes exist, the engine's demo scene shows the layer at work.
    if (std::filesystem::exists(fb::SceneLoader::sceneFile(engine, "mergeLoadingScene"))) return "mergeLoadingScene";
    return "demo";
}

void writeGameSummary(fb::Engine&, fb::Json&) {}

} // namespace forgebound

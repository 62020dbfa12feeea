// The page's program (the web build): the game on the engine, started in the browser. Its data is
// packed under /data with the icon set beside it, and its saves live in /save, which the page
// mounts on the browser's storage before this runs.
#include "app/GameSetup.h"
#include "backends/web/WebApp.h"
#include "platform/Engine.h"
#include "platform/Error.h"

#include <iostream>
#include <memory>

int main() {
    fb::EngineConfig config;
    config.dataDir = "/data";
    config.saveDir = "/save";
    try {
        auto engine = std::make_unique<fb::Engine>(config);
        forgebound::setupGame(*engine);
        engine->loadScene(forgebound::firstScene(*engine));
        fb::WebOptions options;
        options.summaryWriters.push_back(forgebound::writeGameSummary);
        return fb::runWeb(std::move(engine), std::move(options));
    } catch (const fb::Error& e) {
        std::cerr << "forgebound: " << e.what() << "\n";
        return 1;
    }
}

// forgebound: plays the game in a window, or runs it headless for tests, simulations and
// screenshots, or checks every data file.
#include "app/AutoPlayer.h"
#include "app/DataCheck.h"
#include "app/DataLocation.h"
#include "app/GameSetup.h"
#include "backends/headless/HeadlessRunner.h"
#include "platform/Engine.h"
#include "platform/Error.h"
#ifdef FB_HAVE_SDL
#include "backends/sdl/SdlApp.h"
#endif

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace {

namespace fs = std::filesystem;

fs::path defaultSaveDir() {
    // A relative XDG_DATA_HOME is invalid and ignored, as the XDG base directory rules say.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "forgebound";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/forgebound";
    return fs::current_path() / "forgebound-save";
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Forgebound: an idle merge role-playing game"};
    bool headless = false, checkData = false, autoplay = false;
    double seconds = 10, progressEvery = 600;
    uint64_t seed = 1;
    std::string saveDir, dataDir, scriptFile, summaryFile, language, screenshot, size = "540x960";
    app.add_flag("--headless", headless, "Run without a window, as fast as possible, and print a JSON summary");
    app.add_flag("--autoplay", autoplay, "Headless: an automatic player plays through pointer events and prints progress lines (--progress-every)");
    app.add_option("--seconds", seconds, "Game seconds to run (headless and screenshots)")->check(CLI::NonNegativeNumber);
    app.add_option("--progress-every", progressEvery, "Autoplay: game seconds between two progress lines")
        ->check(CLI::PositiveNumber);
    app.add_option("--seed", seed, "Seed of the random numbers");
    app.add_option("--save-dir", saveDir, "Directory of the save files (default: the XDG data directory)");
    app.add_option("--data-dir", dataDir,
                   "Directory of the game data (scenes, tables, art); default: FORGEBOUND_DATA, else the data "
                   "installed beside the program");
    app.add_option("--script", scriptFile, "Script of input steps to play")->check(CLI::ExistingFile);
    app.add_option("--summary", summaryFile, "Write the JSON summary to this file instead of stdout");
    app.add_option("--language", language, "Language of the texts (English, ChineseSimplified); default from LANG");
    app.add_flag("--check-data", checkData, "Load every scene and data file, print each problem, exit non-zero if any");
    app.add_option("--screenshot", screenshot, "Run with the renderer for --seconds and write a PNG of the last frame");
    app.add_option("--size", size, "Window or screenshot size WxH")->check([](const std::string& s) {
        int w = 0, h = 0;
        char x = 0;
        return (std::sscanf(s.c_str(), "%d%c%d", &w, &x, &h) == 3 && x == 'x' && w > 0 && h > 0) ? "" : "expected WxH, for example 540x960";
    });
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        int code = app.exit(e);
        return code == 0 ? 0 : 2;
    }

    forgebound::DataLocation data = forgebound::locateData(dataDir, std::getenv("FORGEBOUND_DATA"));
    if (data.dir.empty()) {
        std::cerr << "forgebound: " << data.problem << "\n";
        return 2;
    }

    fb::EngineConfig config;
    config.seed = seed;
    config.dataDir = data.dir;
    config.saveDir = saveDir.empty() ? defaultSaveDir() : fs::path(saveDir);
    config.language = language;

    if (checkData) return forgebound::checkData(config.dataDir, std::cout) == 0 ? 0 : 1;

    std::optional<fb::Script> script;
    if (!scriptFile.empty()) {
        try {
            script = fb::Script::load(scriptFile);
        } catch (const fb::Error& e) {
            std::cerr << "forgebound: " << e.what() << "\n";
            return 2;
        }
    }

    std::error_code ec;
    fs::create_directories(config.saveDir, ec);
    if (ec) {
        std::cerr << "forgebound: cannot create the save directory " << config.saveDir.string() << ": " << ec.message()
                  << "; choose another with --save-dir\n";
        return 1;
    }

    try {
        fb::Engine engine(config);
        engine.log().openFile((config.saveDir / "forgebound.log").string());
        forgebound::setupGame(engine);
        engine.loadScene(forgebound::firstScene(engine));
        if (headless) {
            fb::HeadlessOptions options;
            options.seconds = seconds;
            options.script = std::move(script);
            options.summaryWriters.push_back(forgebound::writeGameSummary);
            forgebound::AutoPlayer player;
            if (autoplay) {
                options.beforeFrame = [&player](fb::Engine& e) { player(e); };
                options.progressInterval = progressEvery;
                options.onProgress = [](fb::Engine& e, double t) { std::cerr << forgebound::progressLine(e, t) << "\n"; };
                options.summaryWriters.push_back([&player](fb::Engine&, fb::Json& summary) {
                    summary["autoplay"] = {{"taps", player.taps()},
                                           {"drags", player.drags()},
                                           {"bossFalls", player.bossFalls()},
                                           {"longestIdleSeconds", player.longestIdleSeconds()},
                                           {"longestStallSeconds", player.longestStallSeconds()}};
                });
            }
            fb::Json summary = fb::HeadlessRunner::run(engine, options);
            if (summaryFile.empty()) {
                std::cout << summary.dump(2) << "\n";
            } else {
                std::ofstream out(summaryFile);
                out << summary.dump(2) << "\n";
                if (!out) {
                    std::cerr << "forgebound: cannot write the summary to " << summaryFile << "\n";
                    return 1;
                }
            }
            return summary["script_problems"].empty() ? 0 : 3;
        }
#ifdef FB_HAVE_SDL
        fb::SdlOptions sdl;
        sdl.size = size;
        sdl.screenshot = screenshot;
        sdl.seconds = seconds;
        sdl.script = std::move(script);
        return fb::runSdl(engine, sdl);
#else
        std::cerr << "forgebound: this build has no window (SDL2 was not found); run with --headless\n";
        return 1;
#endif
    } catch (const fb::Error& e) {
        std::cerr << "forgebound: " << e.what() << "\n";
        return 1;
    }
}

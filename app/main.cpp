// forgebound: plays the game in a window, or runs it headless for tests, simulations and
// screenshots, or checks every data file.
#include "app/AutoPlayer.h"
#include "app/DataCheck.h"
#include "app/DataLocation.h"
#include "app/GameSetup.h"
#include "app/Sessions.h"
#include "app/TwoDevices.h"
#include "backends/headless/HeadlessRunner.h"
#include "backends/services/RedisServices.h"
#include "platform/DataCache.h"
#include "platform/Engine.h"
#include "platform/Error.h"
#include "platform/Settings.h"
#ifdef FB_HAVE_SDL
#include "backends/sdl/SdlApp.h"
#endif

#include <CLI/CLI.hpp>

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// What to do when the game stops on a damaged data file.
constexpr const char* kDataHint =
    "Fix or restore the data file named above; forgebound --check-data lists every problem.\n";

// Tries XDG_DATA_HOME, then HOME, then the current directory. With HOME=/home/player the saves go
// to /home/player/.local/share/forgebound. An empty HOME is skipped because it would give a
// relative path that moves with the current directory.
fs::path defaultSaveDir() {
    // A relative XDG_DATA_HOME is invalid and ignored, as the XDG base directory rules say.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "forgebound";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/forgebound";
    return fs::current_path() / "forgebound-save";
}

// The engine's log file in `dir`, capped at the size the device's settings give.
void openLog(fb::Engine& engine, const fs::path& dir) {
    // Callers create `dir` before they come here.
    engine.log().openFile((dir / "forgebound.log").string());
    engine.log().setFileLimit(engine.settings().logFileBytes());
}

} // namespace

// Parses and checks the options, then takes the first mode that applies: data check, two devices,
// sessions, single headless run, window or screenshot. Exit codes: 0 for success, 1 when the data
// check finds problems or a run or its output fails, 2 for bad usage, 3 when the summary lists
// problems, 4 when the purse does not match its ledger. Keep them distinct, since scripts that
// call the program can tell the cases apart only by them.
int main(int argc, char** argv) {
    // Taken before any other work, so the time handed to the window code includes option parsing
    // and loading.
    const auto started = std::chrono::steady_clock::now();
    CLI::App app{"Forgebound: an idle merge role-playing game"};
    bool headless = false, checkData = false, autoplay = false, batterySaver = true, layoutCheck = false,
         twoDevices = false;
    double seconds = 10, progressEvery = 600;
    uint64_t seed = 1;
    std::string seedText = "1";
    std::string saveDir, dataDir, scriptFile, summaryFile, language, screenshot, size = "540x960", sessionsText;
    app.add_flag("--headless", headless, "Run without a window, as fast as possible, and print a JSON summary");
    app.add_flag("--autoplay", autoplay,
                 "An automatic player plays through pointer events (in a window, a screenshot or headless, where it "
                 "prints progress lines: --progress-every)");
    // A run longer than a year of game time is a typo, and NaN or infinity would never end.
    constexpr double kMaxSeconds = 366.0 * 86400;
    app.add_option("--seconds", seconds, "Game seconds to run (headless and screenshots)")
        ->check([&](const std::string& s) {
            // strtod also reads "nan" and "inf", hence the finite test, and it stops at the first
            // character it cannot use, hence the test that the end was reached: "10s" is refused.
            // The upper limit is 31622400 seconds. An empty result tells CLI11 that the value is
            // fine.
            char* end = nullptr;
            double v = std::strtod(s.c_str(), &end);
            bool ok = end != s.c_str() && *end == 0 && std::isfinite(v) && v >= 0 && v <= kMaxSeconds;
            return ok ? "" : "expected a number of seconds from 0 to " + std::to_string(static_cast<int>(kMaxSeconds));
        });
    app.add_option("--progress-every", progressEvery, "Autoplay: game seconds between two progress lines")
        ->check(CLI::PositiveNumber);
    app.add_option("--seed", seedText, "Seed of the random numbers (0 to 18446744073709551615)")
        ->check([](const std::string& s) {
            // from_chars takes no sign or leading space for an unsigned number and reports
            // overflow, so "-1" and 18446744073709551616 are both refused, as is "12a", where it
            // stops early.
            uint64_t v = 0;
            auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
            return !s.empty() && ec == std::errc() && end == s.data() + s.size()
                       ? ""
                       : "expected a whole number from 0 to 18446744073709551615";
        });
    app.add_option("--save-dir", saveDir, "Directory of the save files (default: the XDG data directory)");
    app.add_option("--data-dir", dataDir,
                   "Directory of the game data (scenes, tables, art); default: FORGEBOUND_DATA, else the data "
                   "installed beside the program");
    app.add_option("--script", scriptFile, "Script of input steps to play")->check(CLI::ExistingFile);
    app.add_option("--sessions", sessionsText,
                   "Headless: the automatic player plays --seconds in sessions as a phone user does: 'default' or "
                   "NAME=VALUE,... (docs/scripts.md); a --script plays at the start of the first session");
    app.add_flag("--two-devices", twoDevices,
                 "Headless: the automatic player plays one game on two devices in turn for --seconds, sessions of "
                 "5 minutes each downloading the other's game first and uploading at its end; the devices' save "
                 "directories are device1 and device2 under --save-dir and share one cloud store (docs/scripts.md)");
    app.add_option("--summary", summaryFile, "Write the JSON summary to this file instead of stdout");
    app.add_option("--language", language, "Language of the texts (English, ChineseSimplified); default from LANG");
    app.add_flag("--check-data", checkData, "Load every scene and data file, print each problem, exit non-zero if any");
    app.add_option("--screenshot", screenshot, "Run with the renderer for --seconds and write a PNG of the last frame");
    app.add_flag("--layout-check", layoutCheck,
                 "With --screenshot: print every text that overflows or overlaps, list row outside its list and "
                 "button too small in that frame, with its texts set for 540x960, 1080x2400 and 1024x768 windows; "
                 "exit 4 if any");
    // The leading "!" makes this a negative flag in CLI11: giving it sets batterySaver to false,
    // and leaving it out keeps the default of true.
    app.add_flag("!--no-battery-saver", batterySaver,
                 "In a window, keep the full frame rate while nobody touches the screen, whatever the options "
                 "menu's battery saver says (with it, the rate drops to 15 frames a second after 5 seconds)");
    app.add_option("--size", size, "Window or screenshot size WxH")->check([](const std::string& s) {
        int w = 0, h = 0;
        size_t x = s.find('x');
        // Reads one side from the characters in [from, to) and wants all of them used. For
        // "540x960" the ranges are 0 to 3 and 4 to 7. "540x" fails on an empty range, and
        // "540x960x2" fails because the number ends at the second x.
        auto whole = [&](size_t from, size_t to, int& out) {
            auto [end, ec] = std::from_chars(s.data() + from, s.data() + to, out);
            return from < to && ec == std::errc() && end == s.data() + to && out > 0 && out <= 8192;
        };
        // The test for a missing x comes first, so `x + 1` is never worked out from npos. The
        // numbers serve only this check; the text itself is passed on to the window code.
        bool ok = x != std::string::npos && whole(0, x, w) && whole(x + 1, s.size(), h);
        return ok ? "" : "expected WxH with sides from 1 to 8192, for example 540x960";
    });
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // exit() prints the help or the error and returns 0 for a request such as --help. CLI11's
        // other codes are folded into 2, so they cannot be mistaken for this program's own.
        int code = app.exit(e);
        return code == 0 ? 0 : 2;
    }

    // The result needs no check: the option's validator has accepted the text, and the default "1"
    // is a number.
    std::from_chars(seedText.data(), seedText.data() + seedText.size(), seed);
    forgebound::DataLocation data = forgebound::locateData(dataDir, std::getenv("FORGEBOUND_DATA"));
    // An empty directory means no game data was found, and `problem` then holds the reason.
    if (data.dir.empty()) {
        std::cerr << "forgebound: " << data.problem << "\n";
        return 2;
    }

    fb::EngineConfig config;
    config.seed = seed;
    config.dataDir = data.dir;
    config.saveDir = saveDir.empty() ? defaultSaveDir() : fs::path(saveDir);
    config.language = language;
    config.backgroundSaves = true;

    // A closed standard output would lose the summary, and the first file opened would take its
    // place and receive it; refuse before anything is opened.
    if ((checkData || (headless && summaryFile.empty())) && ::fcntl(STDOUT_FILENO, F_GETFD) < 0) {
        std::cerr << "forgebound: standard output is closed, so the result would be lost; pass --summary FILE\n";
        return 2;
    }
    // Comes before the save directory is created, so checking the data does not make one.
    if (checkData) return forgebound::checkData(config.dataDir, std::cout) == 0 ? 0 : 1;

    std::optional<fb::Script> script;
    if (!scriptFile.empty()) {
        try {
            // Parsed ahead of every mode, so a bad script ends the program with 2 before a save
            // directory is made. The parsed steps go to the single run; the session modes read the
            // file again as text.
            script = fb::Script::load(scriptFile);
        } catch (const fb::Error& e) {
            std::cerr << "forgebound: " << e.what() << "\n";
            return 2;
        }
    }

    std::error_code ec;
    // With an error code this overload reports failure instead of throwing, and a directory that
    // already exists is not an error.
    fs::create_directories(config.saveDir, ec);
    if (ec) {
        std::cerr << "forgebound: cannot create the save directory " << config.saveDir.string() << ": " << ec.message()
                  << "; choose another with --save-dir\n";
        return 1;
    }

    // The summary goes to --summary or standard output; losing it is a failure.
    auto writeSummary = [&](const fb::Json& summary) {
        if (summaryFile.empty()) {
            // The flush has to come before the test below: output is buffered, so a full disk or a
            // closed pipe may show only when the text is really written.
            std::cout << summary.dump(2) << "\n" << std::flush;
            if (!std::cout) {
                std::cerr << "forgebound: cannot write the summary to standard output\n";
                return false;
            }
            return true;
        }
        std::ofstream out(summaryFile);
        out << summary.dump(2) << "\n";
        if (!out) {
            std::cerr << "forgebound: cannot write the summary to " << summaryFile << "\n";
            return false;
        }
        return true;
    };

    // The steps of --script as text, for the runs that play them at the start of their first session.
    auto scriptText = [&] {
        std::string text;
        if (!scriptFile.empty()) {
            std::ifstream in(scriptFile);
            text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        return text;
    };
    // A fresh engine of a session on save directory `dir`; `beforeScene` may change its services.
    // The sessions of one run share the data files read (scenes, tables, texts), never the game.
    auto dataCache = std::make_shared<fb::DataCache>();
    // The cache pointer is copied into the lambda, so the engines share one cache, while `config`
    // is held by reference and must outlive the calls. `dir` has to exist already, since the log
    // is opened in it.
    auto sessionEngine = [&config, dataCache](const fs::path& dir,
                                              const std::function<void(fb::Engine&)>& beforeScene) {
        // A copy, so that one session's directory does not leak into the shared configuration.
        fb::EngineConfig c = config;
        c.saveDir = dir;
        c.dataCache = dataCache;
        auto engine = std::make_unique<fb::Engine>(c);
        openLog(*engine, dir);
        forgebound::setupGame(*engine, {{"redis", fb::useRedisServices}});
        // Runs after setupGame, so that it sees the services chosen there, and before the first
        // scene loads, so that the game starts with the replaced ones.
        if (beforeScene) beforeScene(*engine);
        engine->loadScene(forgebound::firstScene(*engine));
        return engine;
    };
    // Plays a run of sessions and writes its summary; exit 3 when its `part` lists problems.
    auto playSessions = [&](const std::function<fb::Json()>& play, const char* part) {
        try {
            fb::Json summary = play();
            // Written before the problems are looked at, so a run that ends with 3 still leaves
            // its full summary. `part` must be the key under which the played run stores its
            // problems.
            if (!writeSummary(summary)) return 1;
            return summary[part]["problems"].empty() ? 0 : 3;
        } catch (const fb::Error& e) {
            std::cerr << "forgebound: " << e.what() << "\n";
            return 1;
        }
    };
    // One line per session on standard error, which keeps standard output pure JSON for whoever
    // reads the summary.
    auto sessionLine = [](int n, const fb::Json& s) { std::cerr << "session " << n << ": " << s.dump() << "\n"; };

    if (twoDevices) {
        if (!headless || !sessionsText.empty()) {
            std::cerr << "forgebound: --two-devices is played headless and without --sessions; add --headless\n";
            return 2;
        }
        forgebound::TwoDevicesRun run;
        // Rounds to whole sessions of `run.play` seconds, with at least two so that the second
        // device gets a turn: 1000 seconds over 300 is 3.33 and gives 3 sessions, while the
        // default 10 seconds gives 0 and is raised to 2.
        run.sessions = std::max(2, static_cast<int>(std::lround(seconds / run.play)));
        run.seed = seed;
        run.firstScript = scriptText();
        const fs::path base = config.saveDir;
        run.makeEngine = [&](int device) {
            // Device numbers count from 0 in the code and from 1 on disk, so the save directory
            // ends up holding device1, device2 and, with the local store, the shared cloud beside
            // them.
            const fs::path dir = base / ("device" + std::to_string(device + 1));
            fs::create_directories(dir);
            return sessionEngine(dir, [&](fb::Engine& e) { forgebound::shareLocalCloud(e, base / "cloud"); });
        };
        run.onSession = sessionLine;
        return playSessions([&] { return forgebound::runTwoDevices(run); }, "devices");
    }

    if (!sessionsText.empty()) {
        std::string problem;
        std::optional<forgebound::SessionPattern> pattern = forgebound::SessionPattern::parse(sessionsText, problem);
        if (!headless || !pattern) {
            // When both things are wrong, the missing --headless is named first and the pattern's
            // own problem is left for the next try.
            std::cerr << "forgebound: --sessions: "
                      << (!headless ? "sessions are played headless; add --headless" : problem) << "\n";
            return 2;
        }
        forgebound::SessionsRun run;
        run.pattern = *pattern;
        run.seconds = seconds;
        run.seed = seed;
        run.firstScript = scriptText();
        // Every session opens the same save directory, which is how progress passes from one
        // engine to the next. The empty function leaves the services as setupGame made them.
        run.makeEngine = [&] { return sessionEngine(config.saveDir, {}); };
        run.onSession = sessionLine;
        return playSessions([&] { return forgebound::runSessions(run); }, "sessions");
    }

    try {
        fb::Engine engine(config);
        openLog(engine, config.saveDir);
        forgebound::setupGame(engine, {{"redis", fb::useRedisServices}});
        engine.loadScene(forgebound::firstScene(engine));
        // Declared outside the branches because the callbacks below hold it by reference and it
        // must live until the run returns. Without --autoplay nothing calls it, so it does
        // nothing.
        forgebound::AutoPlayer player;
        if (headless) {
            fb::HeadlessOptions options;
            options.seconds = seconds;
            options.script = std::move(script);
            options.summaryWriters.push_back(forgebound::writeGameSummary);
            if (autoplay) {
                options.beforeFrame = [&player](fb::Engine& e) { player(e); };
                options.progressInterval = progressEvery;
                options.onProgress = [](fb::Engine& e, double t) {
                    std::cerr << forgebound::progressLine(e, t) << "\n";
                };
                // Holds the player by reference so that the counters are read when the summary is
                // written, not now, when the run has not begun.
                options.summaryWriters.push_back([&player](fb::Engine&, fb::Json& summary) {
                    summary["autoplay"] = {{"taps", player.taps()},
                                           {"drags", player.drags()},
                                           {"bossFalls", player.bossFalls()},
                                           {"longestIdleSeconds", player.longestIdleSeconds()},
                                           {"longestStallSeconds", player.longestStallSeconds()},
                                           {"goldEarned", player.goldEarned()},
                                           {"goldEarnedLastHour", player.goldEarnedLastHour()}};
                });
            }
            fb::Json summary = fb::HeadlessRunner::run(engine, options);
            // A game that could not start has no result worth keeping, so this returns before any
            // summary is written.
            if (summary.contains("scene_error")) {
                std::cerr << "forgebound: the game cannot start: " << summary["scene_error"].get<std::string>() << "\n"
                          << kDataHint;
                return 1;
            }
            // Written ahead of the purse check, so the summary is still there to study when that
            // check fails.
            if (!writeSummary(summary)) return 1;
            // Every change of the purse goes through the wallet: a purse that does not add up to its
            // ledger was changed behind its back.
            if (autoplay)
                if (std::string problem = forgebound::purseProblem(engine); !problem.empty()) {
                    std::cerr << "forgebound: the purse does not add up to the wallet's ledger: " << problem
                              << "; something changed it without the wallet\n";
                    // Returns before the script's problems are looked at, so a run with both
                    // faults ends with 4, not 3.
                    return 4;
                }
            return summary["script_problems"].empty() ? 0 : 3;
        }
#ifdef FB_HAVE_SDL
        // The size, screenshot, layout check and battery saver options take effect only on this
        // path; a headless run has returned by now and ignores them. That is also why the script
        // can be moved in both branches.
        fb::SdlOptions sdl;
        sdl.size = size;
        sdl.screenshot = screenshot;
        sdl.layoutCheck = layoutCheck;
        sdl.seconds = seconds;
        sdl.script = std::move(script);
        sdl.started = started;
        sdl.batterySaver = batterySaver;
        if (autoplay) sdl.beforeFrame = [&player](fb::Engine& e) { player(e); };
        return fb::runSdl(engine, sdl);
#else
        // Reached for a window and for a screenshot alike, since both need SDL. The data check and
        // the headless modes have returned earlier and work in such a build.
        std::cerr << "forgebound: this build has no window (SDL2 was not found); run with --headless\n";
        return 1;
#endif
    } catch (const fb::Error& e) {
        // Errors that stop a started game come from its data files, read as the game needs them.
        std::cerr << "forgebound: " << e.what() << "\n" << kDataHint;
        return 1;
    } catch (const std::exception& e) {
        // A reader that missed a check must still end with a message, never an abort.
        std::cerr << "forgebound: unexpected error: " << e.what() << "\n" << kDataHint;
        return 1;
    }
}

// A phone user's day against the same game time unbroken: the automatic player plays the played
// seconds of a day of the default session pattern (six sessions of two to ten minutes, app
// switches, kills, gaps), each session a fresh engine that loads the game from its save directory,
// and then the same seconds in one run. Both start a new game on an empty save directory at the
// same date and seed. The sessions must cost no more per played second than the unbroken run:
// starting six times, loading the save and writing it at every switch are the price of a day of
// sessions. The time is the process's CPU, every thread counted (the saves are written by a
// thread of their own).
#include "app/AutoPlayer.h"
#include "app/GameSetup.h"
#include "app/Sessions.h"
#include "backends/headless/HeadlessRunner.h"

#include "platform/DataCache.h"
#include "platform/Engine.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

namespace forgebound {
namespace {

namespace fs = std::filesystem;

// The default pattern's day: six sessions of 360 s on average.
constexpr double kPlayedDay = 6 * 360;
constexpr const char* kDate = "date 2030-01-01T08:00:00\n";

struct SaveDir {
    fs::path dir = fs::temp_directory_path() / ("fb-sessionsbench-" + std::to_string(::getpid()));
    SaveDir() { fs::remove_all(dir); }
    ~SaveDir() { fs::remove_all(dir); }
    // An engine on the directory; `cache` shares the data files read by the engines before it.
    std::unique_ptr<fb::Engine> engine(std::shared_ptr<fb::DataCache> cache = nullptr) const {
        fb::EngineConfig config;
        config.seed = 1;
        config.dataDir = FB_SOURCE_DIR "/data";
        config.saveDir = dir;
        config.logToStderr = false;
        config.backgroundSaves = true;
        config.dataCache = std::move(cache);
        auto e = std::make_unique<fb::Engine>(config);
        setupGame(*e);
        e->loadScene(firstScene(*e));
        return e;
    }
};

void BM_PlayedDayInSessions(benchmark::State& state) {
    double played = 0;
    for (auto _ : state) {
        SaveDir save;
        SessionsRun run;
        run.seconds = kPlayedDay;
        run.seed = 1;
        run.firstScript = kDate;
        // One process plays the day: its sessions share the data files read, as the program's do.
        auto cache = std::make_shared<fb::DataCache>();
        run.makeEngine = [&save, cache] { return save.engine(cache); };
        fb::Json summary = runSessions(run);
        played += summary["sessions"]["playedSeconds"].get<double>();
        if (!summary["sessions"]["problems"].empty())
            state.SkipWithError(summary["sessions"]["problems"].dump().c_str());
        state.counters["sessions"] = summary["sessions"]["count"].get<double>();
    }
    state.counters["played_s"] = benchmark::Counter(played, benchmark::Counter::kAvgIterations);
    state.counters["played_s_per_cpu_s"] = benchmark::Counter(played, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlayedDayInSessions)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

void BM_PlayedDayUnbroken(benchmark::State& state) {
    double played = 0;
    for (auto _ : state) {
        SaveDir save;
        std::unique_ptr<fb::Engine> engine = save.engine();
        AutoPlayer player;
        fb::HeadlessOptions options;
        options.seconds = kPlayedDay;
        options.script = fb::Script::parse(kDate, "the date");
        options.beforeFrame = [&player](fb::Engine& e) { player(e); };
        played += fb::HeadlessRunner::run(*engine, options)["seconds"].get<double>();
    }
    state.counters["played_s"] = benchmark::Counter(played, benchmark::Counter::kAvgIterations);
    state.counters["played_s_per_cpu_s"] = benchmark::Counter(played, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlayedDayUnbroken)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace forgebound

#include "platform/Log.h"
#include "platform/SaveFiles.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>

namespace {

// A record tree of about 50 KB, shaped like a board save: many small objects with numbers.
fb::Json boardRecord() {
    fb::Json cells = fb::Json::array();
    for (int i = 0; cells.dump().size() < 50'000; ++i)
        cells.push_back(
            {{"ID", i % 40}, {"belongedToCellID", i}, {"type", i % 6}, {"atk", 1.5e12 * i}, {"isLocked", false}});
    return {{"weaponCells", cells}};
}

// One commit of the main save file, flushed to disk, replacing the previous one (which becomes
// the backup). Runs in FB_BENCH_DIR when set, so the disk that holds the saves can be measured.
void BM_SaveCommit50KB(benchmark::State& state) {
    const char* base = std::getenv("FB_BENCH_DIR");
    std::filesystem::path dir = std::filesystem::path(base ? base : std::filesystem::temp_directory_path().string()) /
                                ("fb-save-bench-" + std::to_string(std::random_device{}()));
    fb::Log log;
    log.setEcho(false);
    fb::SaveFiles saves(dir, log);
    fb::Json record = boardRecord();
    int gold = 0;
    for (auto _ : state) {
        record["gold"] = ++gold;
        auto writer = saves.writer("main.sgf");
        writer.write("gameData", record);
        if (!writer.commit()) state.SkipWithError("commit failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(record.dump().size()));
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveCommit50KB)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

// Many players on one Redis server: N accounts (1,000 or 10,000) on a redis-server of the
// benchmark's own on the loopback, played by a few connections the way the game's Redis stores
// talk (the same commands, pipelined the same way, through RedisSession). Each iteration is a
// fixed number of player actions picked at random among the accounts, so its time does not grow
// with N and a run stays bounded: score reports (ZADD GT on a few leaderboards and achievements,
// as one send of the game), leaderboard reads (ZSCORE and the best 20 of every leaderboard, as
// the leaderboard window) and cloud uploads (one HSET of both save texts, about 55 KB, and the
// HGETALL back, as a synchronisation). Counters: actions per second and the 99th percentile of
// each kind's latency. Without redis-server the benchmark skips with a message. CI's smoke run
// makes one short iteration; docs/services.md has the figures of a full run.
#include "backends/services/RedisClient.h"
#include "backends/services/RedisCloudStore.h"
#include "backends/services/RedisGameServices.h"

#include "tests/support/RedisServer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <random>
#include <thread>

namespace {

constexpr int kActionsPerIteration = 2000;
constexpr int kConnections = 8;
const std::vector<std::string> kBoards = {
    "HeroLevel", "maxMoney",  "maxGems", "numberOfKillMonster", "watchAds",   "maxCityLevel", "maxDeadLand",
    "maxForest", "maxDesert", "maxSnow", "weaponLevel",         "armorLevel", "helmetLevel"};

std::string account(int i) { return "player" + std::to_string(i); }

double seconds() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

double percentile99(std::vector<double>& v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(0.99 * static_cast<double>(v.size())))];
}

// One player's action, as the game's stores send it.
std::vector<std::vector<std::string>> action(int kind, const std::string& who, std::mt19937& rng,
                                             const std::string& mainText, const std::string& otherText) {
    std::vector<std::vector<std::string>> commands;
    switch (kind) {
    case 0: // a send of reports: the values that rose since the last one
        for (int i = 0; i < 3; ++i)
            commands.push_back({"ZADD", fb::RedisGameServices::leaderboardKey(kBoards[rng() % kBoards.size()]), "GT",
                                std::to_string(rng() % 1'000'000), who});
        commands.push_back({"ZADD", fb::RedisGameServices::achievementsKey(who), "GT", "100",
                            "victoryIn" + std::to_string(rng() % 10)});
        break;
    case 1: // the leaderboard window
        for (const std::string& board : kBoards) {
            commands.push_back({"ZSCORE", fb::RedisGameServices::leaderboardKey(board), who});
            commands.push_back({"ZREVRANGE", fb::RedisGameServices::leaderboardKey(board), "0", "19", "WITHSCORES"});
        }
        break;
    default: // an upload
        commands.push_back({"HSET", fb::RedisCloudStore::hashKey(who), "mergeGameSaveSGF2019!", mainText,
                            "mergeGameOtherSaveSGF2019!", otherText});
        commands.push_back({"HGETALL", fb::RedisCloudStore::hashKey(who)});
        break;
    }
    return commands;
}

void BM_RedisPlayers(benchmark::State& state) {
    const int players = static_cast<int>(state.range(0));
    forgebound::RedisServer server(std::filesystem::temp_directory_path() /
                                   ("fb-services-bench-" + std::to_string(std::random_device{}())));
    if (!server.available() || !server.running()) {
        state.SkipWithError("redis-server is not installed or did not start (scripts/install-deps.sh installs it)");
        return;
    }
    // Every account already on every leaderboard, so reads walk boards of N players.
    {
        fb::RedisSession setup(server.settings("setup"));
        std::mt19937 rng(1);
        for (const std::string& board : kBoards) {
            std::vector<std::string> zadd = {"ZADD", fb::RedisGameServices::leaderboardKey(board)};
            for (int i = 0; i < players; ++i) {
                zadd.push_back(std::to_string(rng() % 1'000'000));
                zadd.push_back(account(i));
            }
            if (!setup.run({zadd})) {
                state.SkipWithError(setup.error().c_str());
                return;
            }
        }
    }
    const std::string mainText(50'000, 'm'), otherText(5'000, 'o');
    // Reports are the most frequent action and uploads the rarest (docs/services.md).
    constexpr int kMix[] = {0, 0, 0, 0, 0, 0, 1, 1, 1, 2};
    std::vector<double> latency[3];
    std::atomic<int> failures{0};
    double busy = 0;
    int64_t actions = 0;
    for (auto _ : state) {
        std::mutex merge;
        std::vector<std::thread> threads;
        const double start = seconds();
        for (int c = 0; c < kConnections; ++c)
            threads.emplace_back([&, c, iteration = actions] {
                fb::RedisSession session(server.settings("bench"));
                std::mt19937 rng(static_cast<unsigned>(c * 7919 + iteration));
                std::vector<double> mine[3];
                for (int a = 0; a < kActionsPerIteration / kConnections; ++a) {
                    const int kind = kMix[rng() % std::size(kMix)];
                    auto commands = action(kind, account(static_cast<int>(rng() % players)), rng, mainText, otherText);
                    const double t = seconds();
                    if (!session.run(commands)) ++failures;
                    mine[kind].push_back(seconds() - t);
                }
                std::lock_guard lock(merge);
                for (int k = 0; k < 3; ++k) latency[k].insert(latency[k].end(), mine[k].begin(), mine[k].end());
            });
        for (auto& t : threads) t.join();
        const double took = seconds() - start;
        state.SetIterationTime(took);
        busy += took;
        actions += kActionsPerIteration;
    }
    if (failures > 0) state.SkipWithError("requests failed");
    state.counters["actions/s"] = static_cast<double>(actions) / busy;
    state.counters["report_p99_ms"] = 1e3 * percentile99(latency[0]);
    state.counters["board_p99_ms"] = 1e3 * percentile99(latency[1]);
    state.counters["upload_p99_ms"] = 1e3 * percentile99(latency[2]);
    fb::RedisSession probe(server.settings("probe"));
    if (auto reply = probe.run({{"INFO", "memory"}})) {
        const std::string& info = reply->front().text;
        const size_t at = info.find("used_memory:");
        if (at != std::string::npos) state.counters["server_MB"] = std::stod(info.substr(at + 12)) / (1 << 20);
    }
}
// Bounded: at most 10,000 accounts and 5 iterations of 2,000 actions.
BENCHMARK(BM_RedisPlayers)->Arg(1000)->Arg(10000)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

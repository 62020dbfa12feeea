#include "backends/headless/HeadlessRunner.h"

#include "platform/Engine.h"
#include "platform/Invoker.h"
#include "platform/Pool.h"
#include "platform/Tweens.h"

#include <chrono>

namespace fb {

Json HeadlessRunner::run(Engine& engine, const HeadlessOptions& options) {
    auto wallStart = std::chrono::steady_clock::now();
    std::optional<ScriptPlayer> player;
    if (options.script) player.emplace(engine, *options.script);
    double start = engine.time().unscaledTime;
    uint64_t frames = 0, backgroundFrames = 0;
    // The script's waits count on the run's own time, which goes on while the engine is stopped.
    if (player) player->setClock([&] { return start + static_cast<double>(frames) * options.step; });
    // The local date-time moves with game time, from the system's date or the script's "date":
    // a simulated day is a day on the calendar (daily quests and caps, offline gold).
    engine.clock().freeze(true);
    double nextProgress = options.progressInterval > 0 ? start + options.progressInterval : -1;
    bool killed = false;
    while (!engine.hasQuit()) {
        // Count frames rather than summing steps, so long runs do not drift.
        double elapsed = static_cast<double>(frames) * options.step;
        bool scriptBusy = player && !player->finished();
        if (elapsed >= options.seconds - 1e-9 && !scriptBusy) break;
        if (player) player->beforeFrame();
        killed = player && player->killed();
        const bool background = engine.isApplicationPaused();
        // The automatic player starts once the script has played its steps.
        const bool scriptPlays = player && !player->finished() && !options.playAlongScript;
        if (options.beforeFrame && !engine.hasQuit() && !killed && !background && !scriptPlays)
            options.beforeFrame(engine);
        // A quit asked for by the script or the player ends the run before another frame, so the
        // summary shows the state the quit saved; a kill ends it with nothing more saved; a scene
        // that cannot load ends it too.
        if (killed || engine.hasQuit() || !engine.sceneError().empty()) break;
        // In the background nothing of the game runs, as on a phone; only the calendar goes on.
        if (background)
            ++backgroundFrames;
        else
            engine.step(options.step);
        engine.clock().advance(options.step);
        ++frames;
        if (nextProgress > 0 && engine.time().unscaledTime >= nextProgress - 1e-9) {
            if (options.onProgress) options.onProgress(engine, engine.time().unscaledTime - start);
            nextProgress += options.progressInterval;
        }
    }
    // A run that used up its seconds ends as a quit does, so the game saves its last minutes; the
    // summary then shows the state that was saved. "quit" still tells whether the game quit first.
    bool quitEarly = engine.hasQuit();
    if (!killed) engine.quit();
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    Json summary = Json::object();
    summary["seconds"] = static_cast<double>(frames) * options.step;
    summary["frames"] = frames;
    summary["wall_seconds"] = wall;
    summary["scene"] = engine.activeScene();
    summary["objects"] = engine.objectCount();
    // What a long run could pile up: tweens that never end, calls by name, pooled objects.
    summary["engine"] = {{"tweens", engine.tweens().runningCount()},
                         {"calls", engine.invoker().pendingCount()},
                         {"pooledOut", engine.pool().spawnedCount()},
                         {"pooledWaiting", engine.pool().despawnedCount()}};
    summary["quit"] = quitEarly;
    summary["killed"] = killed;
    summary["backgroundSeconds"] = static_cast<double>(backgroundFrames) * options.step;
    Json problems = Json::array();
    if (player)
        for (const auto& p : player->problems()) problems.push_back(p);
    summary["script_problems"] = problems;
    if (!engine.sceneError().empty()) summary["scene_error"] = engine.sceneError();
    for (const auto& writer : options.summaryWriters) writer(engine, summary);
    return summary;
}

} // namespace fb

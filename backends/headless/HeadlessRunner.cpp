#include "backends/headless/HeadlessRunner.h"

#include "platform/Engine.h"

#include <chrono>

namespace fb {

Json HeadlessRunner::run(Engine& engine, const HeadlessOptions& options) {
    auto wallStart = std::chrono::steady_clock::now();
    std::optional<ScriptPlayer> player;
    if (options.script) player.emplace(engine, *options.script);
    double start = engine.time().unscaledTime;
    // The local date-time moves with game time, from the system's date or the script's "date":
    // a simulated day is a day on the calendar (daily quests and caps, offline gold).
    engine.clock().freeze(true);
    double nextProgress = options.progressInterval > 0 ? start + options.progressInterval : -1;
    uint64_t frames = 0;
    while (!engine.hasQuit()) {
        // Count frames rather than summing steps, so long runs do not drift.
        double elapsed = static_cast<double>(frames) * options.step;
        bool scriptBusy = player && !player->finished();
        if (elapsed >= options.seconds - 1e-9 && !scriptBusy) break;
        if (player) player->beforeFrame();
        // The automatic player starts once the script has played its steps.
        if (options.beforeFrame && !engine.hasQuit() && !(player && !player->finished())) options.beforeFrame(engine);
        // A quit asked for by the script or the player ends the run before another frame, so the
        // summary shows the state the quit saved; a scene that cannot load ends it too.
        if (engine.hasQuit() || !engine.sceneError().empty()) break;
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
    engine.quit();
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    Json summary = Json::object();
    summary["seconds"] = static_cast<double>(frames) * options.step;
    summary["frames"] = frames;
    summary["wall_seconds"] = wall;
    summary["scene"] = engine.activeScene();
    summary["objects"] = engine.objectCount();
    summary["quit"] = quitEarly;
    Json problems = Json::array();
    if (player)
        for (const auto& p : player->problems()) problems.push_back(p);
    summary["script_problems"] = problems;
    if (!engine.sceneError().empty()) summary["scene_error"] = engine.sceneError();
    for (const auto& writer : options.summaryWriters) writer(engine, summary);
    return summary;
}

} // namespace fb

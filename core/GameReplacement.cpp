/*
 * Swaps the saved game under a live engine in two stages. request() checks the new game, raises
 * replacementPending on the controller and queues replaceNow(), which does the actual exchange.
 * restoreVersion() only loads a kept game and feeds it into the same route.
 */
#include "core/GameReplacement.h"

#include "core/GameVersions.h"
#include "core/mergeGameController.h"

#include "platform/DateTime.h"
#include "platform/Engine.h"
#include "platform/SaveFiles.h"

namespace forgebound {

bool GameReplacement::request(fb::Engine& engine, GameSnapshot next, std::string reason) {
    if (!next.isComplete()) return false;
    mergeGameController* g = engine.singleton<mergeGameController>();
    if (g) {
        if (g->replacementPending) return false;
        g->replacementPending = true;
    }
    // The lambda owns next and reason, since the caller's objects may be gone when it runs. A
    // restored version therefore survives in memory even if keep() reuses its slot.
    engine.runBetweenFrames(
        [&engine, next = std::move(next), reason = std::move(reason)] { replaceNow(engine, next, reason); });
    return true;
}

bool GameReplacement::restoreVersion(fb::Engine& engine, int64_t sequence) {
    std::optional<GameSnapshot> kept = GameVersions(engine.saves()).load(sequence);
    if (!kept) {
        engine.log().error("The kept game " + std::to_string(sequence) + " cannot be read; nothing was replaced.");
        return false;
    }
    return request(engine, std::move(*kept), "restore");
}

void GameReplacement::replaceNow(fb::Engine& engine, const GameSnapshot& next, const std::string& reason) {
    fb::SaveFiles& files = engine.saves();
    mergeGameController* g = engine.singleton<mergeGameController>();
    // Copied now, because the controller that supplies it is destroyed before the files are
    // written.
    const std::string mainFile = g ? g->getMainSaveFileStr() : std::string(kGameDataFile);
    if (g) {
        g->saveGame();
        files.save();
    }
    if (std::optional<GameSnapshot> running = GameSnapshot::readLocal(files, mainFile)) {
        GameVersions versions(files);
        if (!versions.keep(*running, reason, engine.clock().now().toIso())) {
            engine.log().error("The running game could not be kept as a version; nothing was replaced.");
            // The game plays on, so the mark is lifted and a later request can be accepted.
            if (g) g->replacementPending = false;
            return;
        }
    }
    // Everything that uses the game controller goes with the game scene, before the controller.
    engine.loadScene(kLoadingScene);
    // Looked up afresh, since loading the scene may already have destroyed the controller and left
    // g dangling.
    if (mergeGameController* still = engine.singleton<mergeGameController>()) engine.destroyImmediate(still->object());
    if (!next.writeLocal(files, mainFile))
        engine.log().error("The other game could not be written; the game starts again from its own files.");
}

} // namespace forgebound

// The one way to put another game in place of the running one (a cloud download, a kept version,
// an imported file). The request only marks the running game; the work waits for the frame
// boundary, when nothing of the frame is running: the running game is saved and kept as a
// version, the game scene and then the game controller are ended (so nothing can use the
// controller or save over the new files), both save files are written as a pair, and the loading
// scene starts the game again from them. A failed write leaves both files as they were, and the
// game starts again from them.
#pragma once

#include "core/GameSnapshot.h"

#include <cstdint>
#include <string>

namespace fb {
class Engine;
}

namespace forgebound {

class GameReplacement {
public:
    static constexpr const char* kLoadingScene = "mergeLoadingScene";

    // Asks for the replacement at the next frame boundary; false when `next` is not a complete
    // game or a replacement is already asked for. `reason` is kept with the version of the
    // running game ("download", "restore", "import").
    static bool request(fb::Engine& engine, GameSnapshot next, std::string reason);
    // Puts a kept version (core/GameVersions.h) in place of the running game; false when that
    // version cannot be read.
    static bool restoreVersion(fb::Engine& engine, int64_t sequence);

private:
    static void replaceNow(fb::Engine& engine, const GameSnapshot& next, const std::string& reason);
};

} // namespace forgebound

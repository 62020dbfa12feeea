// Prepares an engine to run the game: registers the game's components and sets the platform SDKs
// that data/services.json chooses among the local ones and `cloudBackends` (the program's others,
// such as Redis); picks the first scene and the summary writers of headless runs.
#pragma once

#include "backends/services/ServiceChoice.h"
#include "platform/Fields.h"

#include <string>

namespace fb {
class Engine;
}

namespace forgebound {

void setupGame(fb::Engine& engine, const fb::CloudBackends& cloudBackends = {});
// The scene a new process starts with.
std::string firstScene(const fb::Engine& engine);
// The game's part of a headless summary.
void writeGameSummary(fb::Engine& engine, fb::Json& summary);
// Which purse of the game does not add up to its wallet's ledger, or empty (it does, or no game).
std::string purseProblem(fb::Engine& engine);

} // namespace forgebound

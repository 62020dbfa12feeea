// Prepares an engine to run the game: registers the game's components, picks the first scene
// and the summary writers of headless runs.
#pragma once

#include "platform/Fields.h"

#include <string>

namespace fb {
class Engine;
}

namespace forgebound {

void setupGame(fb::Engine& engine);
// The scene a new process starts with.
std::string firstScene(const fb::Engine& engine);
// The game's part of a headless summary.
void writeGameSummary(fb::Engine& engine, fb::Json& summary);
// Which purse of the game does not add up to its wallet's ledger, or empty (it does, or no game).
std::string purseProblem(fb::Engine& engine);

} // namespace forgebound

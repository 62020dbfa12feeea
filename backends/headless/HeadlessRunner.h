// Runs an engine without a window on a fixed step, as fast as the machine allows, feeding an
// optional script and writing a JSON summary at the end.
#pragma once

#include "backends/headless/Script.h"
#include "platform/Fields.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace fb {

class Engine;

struct HeadlessOptions {
    double seconds = 10;      // game seconds to run at least; a longer script runs to its end
    double step = 1.0 / 60.0; // fixed frame time
    std::optional<Script> script;
    // Called before every frame once the script has played its steps (an automatic player, which
    // would otherwise click through the screens the script means to click); may be empty.
    std::function<void(Engine&)> beforeFrame;
    // The player plays while the script runs, as when the script holds only app steps (a phone's
    // pauses, resumes, kills and dates) rather than the clicks of someone else.
    bool playAlongScript = false;
    // Add their parts of the summary (the game's state under "game").
    std::vector<std::function<void(Engine&, Json&)>> summaryWriters;
    // Called once per simulated interval with the game time, for progress lines.
    double progressInterval = 0;
    std::function<void(Engine&, double)> onProgress;
};

class HeadlessRunner {
public:
    // Runs until `seconds` of game time have passed and the script (its last wait included) has
    // finished, or until the game quits; then quits the engine (once), so components save as on
    // leaving the game (unless a kill step ended it). While the app is paused the engine is not
    // stepped, as on a phone; the calendar and the run's seconds go on. Returns the summary, with at
    // least "seconds", "frames", "wall_seconds", "quit" (whether the game or script quit before the
    // run was over), "killed", "backgroundSeconds" (paused) and "script_problems".
    static Json run(Engine& engine, const HeadlessOptions& options);
};

} // namespace fb

// The automatic player's day as a phone user lives it: several short sessions, app switches of
// seconds to minutes inside a session, the app ended by the system in the background or killed
// without a save now and then, and nights away. Each session is a fresh engine on the same save
// directory, played by the automatic player while a script of app steps (date, pause, resume,
// kill) runs beside it, as a person's phone would produce them.
#pragma once

#include "backends/headless/HeadlessRunner.h"
#include "platform/Fields.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace fb {
class Engine;
}

namespace forgebound {

struct SessionPattern {
    int sessionsPerDay = 6;
    double minPlay = 120, maxPlay = 600;   // seconds played in a session, switches aside
    int maxSwitches = 3;                   // app switches in a session, 0 to this many
    double minSwitch = 5, maxSwitch = 180; // seconds away at a switch
    double killedShare = 0.15;             // sessions killed without a save (else ended in the background)
    double minGap = 1200, maxGap = 7200;   // seconds away between two sessions of a day
    double night = 32400;                  // seconds away after the day's last session
    int days = 0;                          // days of sessions at most; 0: as many as the seconds take

    // "default", or comma-separated NAME=VALUE with the names above ("play=120-600" sets minPlay
    // and maxPlay; "switch=5-180", "gap=1200-7200", "sessions=6", "switches=3", "killed=0.15",
    // "night=32400", "days=7"). Returns nullopt and says why in `error`.
    static std::optional<SessionPattern> parse(std::string_view text, std::string& error);
    std::string describe() const;
};

struct SessionsRun {
    SessionPattern pattern;
    double seconds = 3600; // game seconds played (in the foreground) over all sessions
    uint64_t seed = 1;
    // Steps played at the start of the first session (a script's "date" sets the first day).
    std::string firstScript;
    // A fresh engine on the save directory, its game set up and its first scene loading.
    std::function<std::unique_ptr<fb::Engine>()> makeEngine;
    // Called with each session's number and summary as it ends (progress lines).
    std::function<void(int, const fb::Json&)> onSession;
};

// Plays the sessions and returns the last session's summary with a "sessions" part: what the
// pattern did and the invariants checked on the way (docs/scripts.md).
fb::Json runSessions(const SessionsRun& run);

// The headless run of one session: the app steps of `script` (named `name` in its problems) play
// beside the player the caller sets as beforeFrame; the summary has the game's part, and `purse`
// gets which purse does not add up to its ledger ("" when all do).
fb::HeadlessOptions sessionOptions(const std::string& script, const std::string& name, std::string& purse);

} // namespace forgebound

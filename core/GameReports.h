// Reports of the game's progress to the leaderboards and achievements, from wherever the progress
// happens (levels, hero upgrades, equipment, kills, the HUD). The game services controller
// implements it on the object of the game controller's gameServicesController reference; without
// one nothing is reported. Reports are fire-and-forget.
#pragma once

#include <cstdint>
#include <string>

namespace forgebound {

class GameReports {
public:
    virtual ~GameReports() = default;

    // A score for a leaderboard; the service keeps the player's best.
    virtual void ReportScoreWithGlobalID(const std::string& leaderboardGID, int64_t score) = 0;
    // Progress of an achievement in percent (100: done); the service keeps the highest.
    virtual void ReportProgressWithGlobalID(const std::string& achievementGID, double progress) = 0;
};

} // namespace forgebound

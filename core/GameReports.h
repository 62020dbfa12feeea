// Reports of the game's progress to the leaderboards and achievements. The game services
// controller implements it on the object of the game controller's gameServicesController
// reference; without one nothing is reported.
#pragma once

#include <cstdint>

namespace forgebound {

class GameReports {
public:
    virtual ~GameReports() = default;

    // Monsters killed in all, for the kill leaderboard and achievements.
    virtual void reportKills(int64_t kills) = 0;
};

} // namespace forgebound

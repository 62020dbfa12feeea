// The game's own leaderboard and achievement windows, which the game services controller fills
// when the service answers. The UI implements it on the object of the game controller's
// UIController reference.
#pragma once

#include "platform/GameServices.h"

#include <map>
#include <string>
#include <vector>

namespace forgebound {

class GameServicesView {
public:
    virtual ~GameServicesView() = default;

    // Every leaderboard with the player's best and the best players; `chosen` is the board
    // whose best players are listed.
    virtual void showLeaderboards(const std::vector<fb::LeaderboardPage>& pages, const std::string& chosen) = 0;
    // Every achievement of the game (`ids`) with the progress reached (absent: none).
    virtual void showAchievements(const std::vector<std::string>& ids,
                                  const std::map<std::string, double>& progress) = 0;
    // The service did not answer the request for the leaderboards (or the achievements).
    virtual void showGameServicesFailed(bool leaderboards) = 0;
};

} // namespace forgebound

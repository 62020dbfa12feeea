// The platform's game service: leaderboards and achievements under global ids, the player's
// sign-in, and the platform's own views of them. Reports are fire-and-forget.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fb {

enum class LeaderboardTimeScope { Today, Week, AllTime };

class GameServices {
public:
    virtual ~GameServices() = default;

    virtual bool isAvailable() const = 0;
    virtual bool isSignedIn() const = 0;
    virtual void signIn() = 0;

    virtual void reportScore(const std::string& leaderboardId, int64_t score) = 0;
    // Progress of an achievement in percent (100: complete).
    virtual void reportAchievementProgress(const std::string& achievementId, double percent) = 0;

    // Opens the leaderboard view on one board ("" for all of them).
    virtual void showLeaderboards(const std::string& leaderboardId, LeaderboardTimeScope scope) = 0;
    virtual void showAchievements() = 0;

    // The global ids configured for this game.
    virtual const std::vector<std::string>& leaderboardIds() const = 0;
    virtual const std::vector<std::string>& achievementIds() const = 0;

    // Called every frame by Services::update.
    virtual void update(double dt) = 0;
};

} // namespace fb

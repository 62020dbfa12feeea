// The platform's game service: leaderboards and achievements under global ids and the player's
// sign-in. Reports are fire-and-forget; a leaderboard keeps each player's best score and an
// achievement its highest progress. The game draws the views itself from loadLeaderboards() and
// loadAchievements(), whose answers arrive as events from update() on the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fb {

// The highest score a leaderboard keeps: a Redis sorted set holds doubles, exact up to 2^53.
inline constexpr int64_t kMaxScore = int64_t{1} << 53;
// What a score becomes before it is an integer, wherever it comes from (a double of the game, a
// number from a server): NaN is 0, everything else is clamped to 0..kMaxScore first.
int64_t scoreFrom(double value);
// Progress in percent as the views show it: NaN is 0, clamped to 0..100.
double progressFrom(double percent);
// Text from a server made fit for one field of a view: invalid UTF-8 and control characters
// (line breaks too) are dropped, and a text longer than `maxChars` characters is cut to
// `maxChars`, its last one an ellipsis.
std::string fieldText(std::string_view text, size_t maxChars);

// One place of a leaderboard.
struct LeaderboardEntry {
    // The characters of a player's name that the leaderboard's name column shows.
    static constexpr size_t kNameChars = 16;
    int64_t rank = 0;   // 1 for the best
    std::string player; // at most kNameChars characters (fieldText)
    int64_t score = 0;
    bool isPlayer = false; // the signed-in player
};

// A leaderboard as the views show it: the player's best and the best players.
struct LeaderboardPage {
    std::string id;
    std::optional<int64_t> playerScore;
    std::vector<LeaderboardEntry> top;
};

struct GameServiceEvents {
    // Every configured leaderboard, in the order of leaderboardIds(); empty when it failed.
    std::function<void(bool success, const std::vector<LeaderboardPage>& pages)> leaderboardsLoaded;
    // Progress in percent by achievement id (ids without progress are absent).
    std::function<void(bool success, const std::map<std::string, double>& progress)> achievementsLoaded;
};

class GameServices {
public:
    virtual ~GameServices() = default;

    virtual bool isAvailable() const = 0;
    virtual bool isSignedIn() const = 0;
    // Starts the sign-in; isSignedIn() turns true when it succeeded.
    virtual void signIn() = 0;

    virtual void reportScore(const std::string& leaderboardId, int64_t score) = 0;
    // Progress of an achievement in percent (100: complete).
    virtual void reportAchievementProgress(const std::string& achievementId, double percent) = 0;

    // Asks for every configured leaderboard with its best `maxResults` players.
    virtual void loadLeaderboards(int maxResults) = 0;
    virtual void loadAchievements() = 0;
    // Replaces the event handlers (an empty set unregisters them).
    void setEvents(GameServiceEvents events) { events_ = std::move(events); }

    // The global ids configured for this game.
    virtual const std::vector<std::string>& leaderboardIds() const = 0;
    virtual const std::vector<std::string>& achievementIds() const = 0;

    // Called every frame by Services::update.
    virtual void update(double dt) = 0;

protected:
    const GameServiceEvents& events() const { return events_; }

private:
    GameServiceEvents events_;
};

} // namespace fb

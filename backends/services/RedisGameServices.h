// Game services on a Redis server. Each leaderboard is a sorted set
// ("forgebound:leaderboard:<id>") of accounts by their best score, raised only by a higher one
// (ZADD GT); the achievements of an account are a sorted set ("forgebound:achievements:<account>")
// of ids by their highest progress. Signing in connects as the account. Scores come many times a
// minute, so reports are gathered and sent together every kSendInterval seconds, only when they
// beat what was sent before; a send that fails keeps them for the next one. Requests run on the
// client's thread and their answers arrive from update() on the main thread.
#pragma once

#include "backends/services/RedisClient.h"
#include "platform/GameServices.h"

#include <map>
#include <memory>

namespace fb {

class Log;

class RedisGameServices : public GameServices {
public:
    static constexpr double kSendInterval = 2;

    RedisGameServices(RedisSettings settings, Log& log, std::vector<std::string> leaderboardIds,
                      std::vector<std::string> achievementIds);

    // Available when the settings name a server and an account.
    bool isAvailable() const override { return settingsProblem_.empty(); }
    bool isSignedIn() const override { return signedIn_; }
    void signIn() override;
    void reportScore(const std::string& leaderboardId, int64_t score) override;
    void reportAchievementProgress(const std::string& achievementId, double percent) override;
    void loadLeaderboards(int maxResults) override;
    void loadAchievements() override;
    const std::vector<std::string>& leaderboardIds() const override { return leaderboardIds_; }
    const std::vector<std::string>& achievementIds() const override { return achievementIds_; }
    void update(double dt) override;

    // Sends the gathered reports now.
    void send();
    // A request is on its way (tests wait for it).
    bool busy() const { return client_->busy(); }
    static std::string leaderboardKey(const std::string& id) { return "forgebound:leaderboard:" + id; }
    static std::string achievementsKey(const std::string& account) { return "forgebound:achievements:" + account; }

private:
    Log& log_;
    std::string settingsProblem_;
    std::string account_;
    std::vector<std::string> leaderboardIds_;
    std::vector<std::string> achievementIds_;
    bool signingIn_ = false;
    bool signedIn_ = false;
    double sinceSend_ = 0;
    // Best reported, and what of it is not yet on the server.
    std::map<std::string, int64_t> scores_, unsentScores_;
    std::map<std::string, double> progress_, unsentProgress_;
    std::unique_ptr<RedisClient> client_;
};

} // namespace fb

// Game services on a Redis server. Each leaderboard is a sorted set
// ("forgebound:leaderboard:<id>") of accounts by their best score, raised only by a higher one
// (ZADD GT); the achievements of an account are a sorted set ("forgebound:{<account>}:achievements",
// the braces keep an account's keys in one cluster slot; docs/services.md) of ids by their highest
// progress. Signing in connects as the account. Reports are gathered and
// sent together every kSendInterval seconds, only when they beat what was sent before. When the
// server cannot be reached (at sign-in or later) the reports are kept and the service tries again
// with a growing delay (ServiceReconnect), signing in once the server answers. Requests run on
// the client's thread and their answers arrive from update() on the main thread.
#pragma once

#include "backends/services/RedisClient.h"
#include "backends/services/ServiceReconnect.h"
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
    const ServiceReconnect& reconnect() const { return reconnect_; }
    static std::string leaderboardKey(const std::string& id) { return "forgebound:leaderboard:" + id; }
    static std::string achievementsKey(const std::string& account) {
        return "forgebound:{" + account + "}:achievements";
    }

private:
    // The sign-in's request; a failure waits for the next attempt.
    void submitSignIn();
    // The main-thread step of a request: a failure keeps `scores` and `progress` for the next send.
    std::function<void()> answered(bool ok, const std::string& error, std::map<std::string, int64_t> scores = {},
                                   std::map<std::string, double> progress = {});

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
    ServiceReconnect reconnect_;
    std::unique_ptr<RedisClient> client_;
};

} // namespace fb

// Game services without a network: always available, signed in on request, keeping the best
// score of each leaderboard and the progress of each achievement in a JSON file in the save
// directory (gameservices.json). The only player of its leaderboards is this one. Reports are
// committed at most every few seconds (update) and when the services go away, since scores are
// reported many times a minute; loaded boards and achievements arrive at the next update.
#pragma once

#include "platform/GameServices.h"
#include "platform/SaveFiles.h"

#include <functional>
#include <optional>

namespace fb {

class Log;

class LocalGameServices : public GameServices {
public:
    static constexpr const char* kFile = "gameservices.json";
    static constexpr double kCommitInterval = 5;

    LocalGameServices(SaveFiles& files, Log& log, std::vector<std::string> leaderboardIds,
                      std::vector<std::string> achievementIds);
    ~LocalGameServices() override;

    bool isAvailable() const override { return available_; }
    bool isSignedIn() const override { return signedIn_; }
    void signIn() override;
    void reportScore(const std::string& leaderboardId, int64_t score) override;
    void reportAchievementProgress(const std::string& achievementId, double percent) override;
    void loadLeaderboards(int maxResults) override;
    void loadAchievements() override;
    const std::vector<std::string>& leaderboardIds() const override { return leaderboardIds_; }
    const std::vector<std::string>& achievementIds() const override { return achievementIds_; }

    // Delivers loaded boards and achievements; commits pending reports once kCommitInterval seconds have passed since
    // the first of them.
    void update(double dt) override;
    // Writes pending reports now; false (logged) if the file could not be written.
    bool commit();

    std::optional<int64_t> bestScore(const std::string& leaderboardId);
    double achievementProgress(const std::string& achievementId);
    // Switches the service off, as on a platform without one (tests).
    void setAvailable(bool available) { available_ = available; }

private:
    void load();

    SaveFiles& files_;
    Log& log_;
    std::vector<std::string> leaderboardIds_;
    std::vector<std::string> achievementIds_;
    bool available_ = true;
    bool signedIn_ = false;
    bool loaded_ = false;
    bool dirty_ = false;
    double sinceReport_ = 0;
    Json scores_ = Json::object();
    Json achievements_ = Json::object();
    std::vector<std::function<void()>> next_; // events of the next update
};

} // namespace fb

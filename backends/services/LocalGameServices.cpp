/*
 * Keeps best scores and achievement progress as JSON objects in memory, read from disk on first
 * use and written back in batches. Reports need an available, signed-in service; one that does not
 * beat the stored value is dropped, and the others mark the data dirty. update hands over queued
 * results, then counts the time until the next commit.
 */
#include "backends/services/LocalGameServices.h"

#include "platform/Log.h"

#include <algorithm>

namespace fb {
namespace {

// The file is the player's to edit: a score is any number of it made a score, nothing else.
std::optional<int64_t> scoreIn(const Json& value) {
    // Unsigned values take the path through double, because one above the int64_t range would turn
    // negative in get<int64_t>. A stored -5 gives 0.
    if (value.is_number_integer() && !value.is_number_unsigned())
        return std::clamp<int64_t>(value.get<int64_t>(), 0, kMaxScore);
    if (value.is_number()) return scoreFrom(value.get<double>());
    return std::nullopt;
}

} // namespace

LocalGameServices::LocalGameServices(SaveFiles& files, Log& log, std::vector<std::string> leaderboardIds,
                                     std::vector<std::string> achievementIds)
    : files_(files), log_(log), leaderboardIds_(std::move(leaderboardIds)), achievementIds_(std::move(achievementIds)) {
}

// files_ is a reference and is written to here, so it must outlive this object.
LocalGameServices::~LocalGameServices() { commit(); }

void LocalGameServices::signIn() {
    if (!available_) return;
    signedIn_ = true;
}

// Has to run before a report is compared or stored: otherwise the score would meet an empty table
// and the next commit would overwrite the saved values.
void LocalGameServices::load() {
    if (loaded_) return;
    loaded_ = true;
    SaveFiles::Reader reader = files_.reader(kFile);
    if (auto scores = reader.read("scores"); scores && scores->is_object()) scores_ = *scores;
    if (auto achievements = reader.read("achievements"); achievements && achievements->is_object())
        achievements_ = *achievements;
}

void LocalGameServices::reportScore(const std::string& leaderboardId, int64_t score) {
    if (!available_ || !signedIn_) return;
    load();
    score = std::clamp<int64_t>(score, 0, kMaxScore);
    auto it = scores_.find(leaderboardId);
    // An unreadable entry counts as -1, so even a score of 0 replaces it. With 1200 stored, 900 is
    // dropped and 1500 is kept.
    if (it != scores_.end() && scoreIn(*it).value_or(-1) >= score) return;
    scores_[leaderboardId] = score;
    dirty_ = true;
}

void LocalGameServices::reportAchievementProgress(const std::string& achievementId, double percent) {
    if (!available_ || !signedIn_) return;
    load();
    percent = progressFrom(percent);
    auto it = achievements_.find(achievementId);
    if (it != achievements_.end() && it->is_number() && it->get<double>() >= percent) return;
    achievements_[achievementId] = percent;
    dirty_ = true;
}

void LocalGameServices::loadLeaderboards(int maxResults) {
    load();
    std::vector<LeaderboardPage> pages;
    for (const std::string& id : leaderboardIds_) {
        LeaderboardPage page{id, bestScore(id), {}};
        // The only row is this player at rank 1; a board without a score has no rows but is still
        // listed.
        if (page.playerScore && maxResults > 0) page.top.push_back({1, "", *page.playerScore, true});
        pages.push_back(std::move(page));
    }
    next_.push_back([this, pages = std::move(pages)] {
        if (events().leaderboardsLoaded) events().leaderboardsLoaded(true, pages);
    });
}

void LocalGameServices::loadAchievements() {
    load();
    std::map<std::string, double> progress;
    // Achievements without stored progress are left out of the map rather than listed as 0.
    for (const std::string& id : achievementIds_)
        if (auto it = achievements_.find(id); it != achievements_.end() && it->is_number())
            progress[id] = progressFrom(it->get<double>());
    next_.push_back([this, progress = std::move(progress)] {
        if (events().achievementsLoaded) events().achievementsLoaded(true, progress);
    });
}

void LocalGameServices::update(double dt) {
    std::vector<std::function<void()>> due;
    due.swap(next_);
    for (auto& event : due) event();
    if (!dirty_) return;
    sinceReport_ += dt;
    if (sinceReport_ >= kCommitInterval) commit();
}

bool LocalGameServices::commit() {
    if (!dirty_) return true;
    // Reset before writing, so after a failure dirty_ stays set and update waits another 5 seconds
    // instead of trying every frame.
    sinceReport_ = 0;
    SaveFiles::Writer writer = files_.writer(kFile);
    writer.write("scores", scores_);
    writer.write("achievements", achievements_);
    if (!writer.commit()) return false;
    dirty_ = false;
    return true;
}

std::optional<int64_t> LocalGameServices::bestScore(const std::string& leaderboardId) {
    load();
    auto it = scores_.find(leaderboardId);
    if (it == scores_.end()) return std::nullopt;
    return scoreIn(*it);
}

double LocalGameServices::achievementProgress(const std::string& achievementId) {
    load();
    auto it = achievements_.find(achievementId);
    return it != achievements_.end() && it->is_number() ? progressFrom(it->get<double>()) : 0.0;
}

} // namespace fb

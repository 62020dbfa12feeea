#include "backends/services/RedisGameServices.h"

#include "platform/Log.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace fb {
namespace {

// Scores travel as decimal text; a sorted set answers with doubles written as text.
double number(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

std::string decimal(double value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : "0";
}

// Keeps the higher of two values under a key; true when `value` is the new one.
template <class T> bool raise(std::map<std::string, T>& map, const std::string& key, T value) {
    auto it = map.find(key);
    if (it != map.end() && it->second >= value) return false;
    map[key] = value;
    return true;
}

} // namespace

RedisGameServices::RedisGameServices(RedisSettings settings, Log& log, std::vector<std::string> leaderboardIds,
                                     std::vector<std::string> achievementIds)
    : log_(log), settingsProblem_(settings.problem()), account_(settings.account),
      leaderboardIds_(std::move(leaderboardIds)), achievementIds_(std::move(achievementIds)),
      client_(std::make_unique<RedisClient>(std::move(settings))) {}

void RedisGameServices::signIn() {
    if (!isAvailable() || signedIn_ || signingIn_) return;
    signingIn_ = true;
    client_->submit([this](RedisSession& session) -> std::function<void()> {
        bool ok = session.run({{"PING"}}).has_value();
        std::string error = session.error();
        return [this, ok, error] {
            signingIn_ = false;
            signedIn_ = ok;
            if (ok)
                log_.info("Game services: signed in as " + account_);
            else
                log_.warning("Game services: sign-in failed: " + error);
        };
    });
}

void RedisGameServices::reportScore(const std::string& leaderboardId, int64_t score) {
    if (!signedIn_) return;
    if (raise(scores_, leaderboardId, score)) unsentScores_[leaderboardId] = score;
}

void RedisGameServices::reportAchievementProgress(const std::string& achievementId, double percent) {
    if (!signedIn_) return;
    percent = std::clamp(percent, 0.0, 100.0);
    if (raise(progress_, achievementId, percent)) unsentProgress_[achievementId] = percent;
}

void RedisGameServices::send() {
    sinceSend_ = 0;
    if (unsentScores_.empty() && unsentProgress_.empty()) return;
    std::vector<std::vector<std::string>> commands;
    for (const auto& [id, score] : unsentScores_)
        commands.push_back({"ZADD", leaderboardKey(id), "GT", std::to_string(score), account_});
    for (const auto& [id, percent] : unsentProgress_)
        commands.push_back({"ZADD", achievementsKey(account_), "GT", decimal(percent), id});
    auto scores = std::move(unsentScores_);
    auto progress = std::move(unsentProgress_);
    unsentScores_.clear();
    unsentProgress_.clear();
    client_->submit([this, commands, scores, progress](RedisSession& session) -> std::function<void()> {
        if (session.run(commands)) return {};
        std::string error = session.error();
        return [this, error, scores, progress] {
            log_.warning("Game services: reports not sent, kept for the next try: " + error);
            for (const auto& [id, score] : scores) raise(unsentScores_, id, score);
            for (const auto& [id, percent] : progress) raise(unsentProgress_, id, percent);
        };
    });
}

void RedisGameServices::loadLeaderboards(int maxResults) {
    send(); // the player's own scores first, as the client works in order
    std::vector<std::vector<std::string>> commands;
    for (const std::string& id : leaderboardIds_) {
        commands.push_back({"ZSCORE", leaderboardKey(id), account_});
        if (maxResults > 0)
            commands.push_back({"ZREVRANGE", leaderboardKey(id), "0", std::to_string(maxResults - 1), "WITHSCORES"});
    }
    client_->submit(
        [this, commands, maxResults, ids = leaderboardIds_](RedisSession& session) -> std::function<void()> {
            auto replies = commands.empty() ? std::optional<std::vector<RedisReply>>(std::vector<RedisReply>{})
                                            : session.run(commands);
            std::vector<LeaderboardPage> pages;
            if (replies) {
                size_t r = 0;
                for (const std::string& id : ids) {
                    LeaderboardPage page{id, std::nullopt, {}};
                    const RedisReply& own = (*replies)[r++];
                    if (own.type == RedisReply::Type::String) page.playerScore = static_cast<int64_t>(number(own.text));
                    if (maxResults > 0) {
                        const RedisReply& top = (*replies)[r++];
                        for (size_t i = 0; i + 1 < top.elements.size(); i += 2) {
                            const std::string& player = top.elements[i].text;
                            page.top.push_back({static_cast<int64_t>(i / 2 + 1), player,
                                                static_cast<int64_t>(number(top.elements[i + 1].text)),
                                                player == account_});
                        }
                    }
                    pages.push_back(std::move(page));
                }
            }
            bool ok = replies.has_value();
            std::string error = session.error();
            return [this, ok, error, pages] {
                if (!ok) log_.warning("Game services: leaderboards not loaded: " + error);
                if (events().leaderboardsLoaded)
                    events().leaderboardsLoaded(ok, ok ? pages : std::vector<LeaderboardPage>{});
            };
        });
}

void RedisGameServices::loadAchievements() {
    send();
    client_->submit([this, key = achievementsKey(account_)](RedisSession& session) -> std::function<void()> {
        auto replies = session.run({{"ZRANGE", key, "0", "-1", "WITHSCORES"}});
        std::map<std::string, double> progress;
        if (replies)
            for (size_t i = 0; i + 1 < replies->front().elements.size(); i += 2)
                progress[replies->front().elements[i].text] = number(replies->front().elements[i + 1].text);
        bool ok = replies.has_value();
        std::string error = session.error();
        return [this, ok, error, progress] {
            if (!ok) log_.warning("Game services: achievements not loaded: " + error);
            if (events().achievementsLoaded) events().achievementsLoaded(ok, progress);
        };
    });
}

void RedisGameServices::update(double dt) {
    client_->deliver();
    sinceSend_ += dt;
    if (sinceSend_ >= kSendInterval) send();
}

} // namespace fb

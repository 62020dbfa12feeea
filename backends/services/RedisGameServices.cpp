/*
 * Gathers the best scores and achievement progress on the main thread and sends them in batches
 * through a RedisClient, which also fetches leaderboards and progress. A report passes raise()
 * into the unsent maps, send() moves those into a request, and answered() puts them back if the
 * request fails. update() drives it all: it delivers finished steps, then either counts towards
 * the next batch or, while the server is away, makes the attempts that reconnect_ allows.
 */
#include "backends/services/RedisGameServices.h"

#include "backends/services/RedisAnswers.h"
#include "platform/Log.h"

#include <algorithm>
#include <charconv>

namespace fb {
namespace {

// to_chars writes the shortest text that reads back as the same double, with a point in any
// locale: 12.5 becomes "12.5".
std::string decimal(double value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : "0";
}

// Keeps the higher of two values under a key; true when `value` is the new one.
template <class T> bool raise(std::map<std::string, T>& map, const std::string& key, T value) {
    auto it = map.find(key);
    // An equal value is not news, so reporting 500 twice queues it once. A key not yet present
    // always passes, even with 0.
    if (it != map.end() && it->second >= value) return false;
    map[key] = value;
    return true;
}

} // namespace

RedisGameServices::RedisGameServices(RedisSettings settings, Log& log, std::vector<std::string> leaderboardIds,
                                     std::vector<std::string> achievementIds)
    : log_(log), settingsProblem_(settings.problem()), account_(settings.account),
      leaderboardIds_(std::move(leaderboardIds)), achievementIds_(std::move(achievementIds)),
      reconnect_(log, "Game services", settings.account), client_(std::make_unique<RedisClient>(std::move(settings))) {}

// Needed once only: after a failed attempt update() makes the next ones itself.
void RedisGameServices::signIn() {
    if (!isAvailable() || signedIn_ || signingIn_) return;
    submitSignIn();
}

void RedisGameServices::submitSignIn() {
    signingIn_ = true;
    client_->submit([this](RedisSession& session) -> std::function<void()> {
        // PING carries no data; it is there to make the session connect and sign in.
        bool ok = session.run({{"PING"}}).has_value();
        std::string error = session.error();
        return [this, ok, error] {
            signingIn_ = false;
            if (!ok) {
                reconnect_.failed(error);
                return;
            }
            reconnect_.succeeded();
            signedIn_ = true;
            log_.info("Game services: signed in as " + account_);
        };
    });
}

// Called on the client's thread, where it only builds the step; the members are touched when
// deliver() runs that step on the main thread.
std::function<void()> RedisGameServices::answered(bool ok, const std::string& error,
                                                  std::map<std::string, int64_t> scores,
                                                  std::map<std::string, double> progress) {
    return [this, ok, error, scores = std::move(scores), progress = std::move(progress)] {
        if (ok) {
            reconnect_.succeeded();
            return;
        }
        reconnect_.failed(error);
        // Merged with raise() because newer reports may have come in meanwhile: if 500 failed and
        // 700 is now waiting, 700 stays; with nothing waiting, 500 returns.
        for (const auto& [id, score] : scores) raise(unsentScores_, id, score);
        for (const auto& [id, percent] : progress) raise(unsentProgress_, id, percent);
    };
}

// Reports made before signing in are dropped, not kept. scores_ remembers the best across sends,
// so after 500 a report of 300 goes no further.
void RedisGameServices::reportScore(const std::string& leaderboardId, int64_t score) {
    if (!signedIn_) return;
    score = std::clamp<int64_t>(score, 0, kMaxScore);
    if (raise(scores_, leaderboardId, score)) unsentScores_[leaderboardId] = score;
}

void RedisGameServices::reportAchievementProgress(const std::string& achievementId, double percent) {
    if (!signedIn_) return;
    percent = progressFrom(percent);
    if (raise(progress_, achievementId, percent)) unsentProgress_[achievementId] = percent;
}

void RedisGameServices::send() {
    sinceSend_ = 0;
    if (unsentScores_.empty() && unsentProgress_.empty()) return;
    std::vector<std::vector<std::string>> commands;
    // A board's set has accounts as members, while an account's achievement set has achievement
    // ids, so key and member swap roles between the two loops.
    for (const auto& [id, score] : unsentScores_)
        commands.push_back({"ZADD", leaderboardKey(id), "GT", std::to_string(score), account_});
    for (const auto& [id, percent] : unsentProgress_)
        commands.push_back({"ZADD", achievementsKey(account_), "GT", decimal(percent), id});
    auto scores = std::move(unsentScores_);
    auto progress = std::move(unsentProgress_);
    // A moved-from map has no guaranteed content, so both are cleared before new reports gather in
    // them.
    unsentScores_.clear();
    unsentProgress_.clear();
    client_->submit([this, commands, scores, progress](RedisSession& session) -> std::function<void()> {
        bool ok = session.run(commands).has_value();
        return answered(ok, session.error(), scores, progress);
    });
}

void RedisGameServices::loadLeaderboards(int maxResults) {
    send(); // the player's own scores first, as the client works in order
    std::vector<std::vector<std::string>> commands;
    // Each board adds one command, or two when maxResults is positive. ZREVRANGE includes its end
    // index, so 10 results are 0 to 9.
    for (const std::string& id : leaderboardIds_) {
        commands.push_back({"ZSCORE", leaderboardKey(id), account_});
        if (maxResults > 0)
            commands.push_back({"ZREVRANGE", leaderboardKey(id), "0", std::to_string(maxResults - 1), "WITHSCORES"});
    }
    client_->submit(
        [this, commands, maxResults, ids = leaderboardIds_](RedisSession& session) -> std::function<void()> {
            // With no boards there is nothing to ask, and an empty list counts as success without
            // a round trip.
            auto replies = commands.empty() ? std::optional<std::vector<RedisReply>>(std::vector<RedisReply>{})
                                            : session.run(commands);
            std::vector<LeaderboardPage> pages;
            if (replies) {
                // Walks the replies in the order the commands were built: for two boards with
                // results wanted, replies 0 and 1 belong to the first, 2 and 3 to the second. The
                // test of maxResults must match the one above or the pages shift.
                size_t r = 0;
                for (const std::string& id : ids) {
                    const RedisReply& own = (*replies)[r++];
                    const RedisReply* top = maxResults > 0 ? &(*replies)[r++] : nullptr;
                    pages.push_back(leaderboardPageOf(id, own, top, maxResults, account_));
                }
            }
            bool ok = replies.has_value();
            // step() runs first, so reconnect_ is up to date when the event's handler looks at it.
            return [this, ok, pages, step = answered(ok, session.error())] {
                step();
                if (events().leaderboardsLoaded)
                    events().leaderboardsLoaded(ok, ok ? pages : std::vector<LeaderboardPage>{});
            };
        });
}

void RedisGameServices::loadAchievements() {
    // Queued ahead of the fetch, so the answer already includes the player's latest reports.
    send();
    client_->submit([this, key = achievementsKey(account_)](RedisSession& session) -> std::function<void()> {
        auto replies = session.run({{"ZRANGE", key, "0", "-1", "WITHSCORES"}});
        std::map<std::string, double> progress;
        // achievementIds_ is read on the client's thread without a lock, which relies on it not
        // changing after construction.
        if (replies) progress = achievementsOf(replies->front(), achievementIds_);
        bool ok = replies.has_value();
        return [this, ok, progress, step = answered(ok, session.error())] {
            step();
            if (events().achievementsLoaded) events().achievementsLoaded(ok, progress);
        };
    });
}

void RedisGameServices::update(double dt) {
    client_->deliver();
    if (reconnect_.lost()) {
        // Nothing else is sent while the server is away; an attempt signs in or sends what waits.
        if (reconnect_.due(dt)) {
            if (!signedIn_)
                submitSignIn();
            else if (unsentScores_.empty() && unsentProgress_.empty())
                client_->submit([this](RedisSession& session) -> std::function<void()> {
                    // With nothing waiting, send() would return without a request and reconnect_
                    // would not learn that the server is back.
                    bool ok = session.run({{"PING"}}).has_value();
                    return answered(ok, session.error());
                });
            else
                send();
        }
        return;
    }
    // send() resets the count even when nothing waits; at 0.5 seconds a frame, every fourth frame
    // calls it.
    sinceSend_ += dt;
    if (sinceSend_ >= kSendInterval) send();
}

} // namespace fb

/*
 * Keeps a local copy of one Redis hash and exchanges it with the server through a RedisClient.
 * Each request is a pair of lambdas: the outer one runs on the client's thread and uses only its
 * session and captured copies, the inner one runs inside deliver() on the thread that calls
 * update(). Since only that second step touches the maps and flags, they need no lock, but no
 * request completes until update() is called. setText() fills the unsent keys, synchronise()
 * uploads them and takeFetched() merges the server's answer.
 */
#include "backends/services/RedisCloudStore.h"

#include "backends/services/RedisAnswers.h"
#include "platform/Log.h"

namespace fb {

// client_ is declared last, so settings is moved from only after the other members have read it.
// It is also destroyed first, which ends the client's thread while the rest of the store still
// exists.
RedisCloudStore::RedisCloudStore(RedisSettings settings, Log& log)
    : log_(log), settingsProblem_(settings.problem()), hash_(hashKey(settings.account)),
      reconnect_(log, "Cloud store", settings.account), client_(std::make_unique<RedisClient>(std::move(settings))) {}

void RedisCloudStore::start() {
    if (started_ || starting_) return;
    starting_ = true;
    if (!settingsProblem_.empty()) {
        // Goes through the queue although nothing is sent, so the event comes from a later
        // update() and not from inside start().
        client_->submit([this](RedisSession&) {
            return [this] {
                starting_ = false;
                log_.error("Cloud store: " + settingsProblem_ + "; the cloud stays off.");
                if (events().started) events().started(false);
            };
        });
        return;
    }
    submitStart();
}

void RedisCloudStore::submitStart() {
    starting_ = true;
    client_->submit([this, hash = hash_](RedisSession& session) -> std::function<void()> {
        auto replies = session.run({{"HGETALL", hash}});
        std::optional<Values> cloud = replies ? hashOf(replies->front()) : std::nullopt;
        std::string error = replies && !cloud ? "unexpected answer to HGETALL" : session.error();
        bool reached = replies.has_value();
        return [this, cloud, error, reached] {
            starting_ = false;
            // An unusable answer still counts as a success here, because reconnect_ follows only
            // whether the server replies.
            if (reached)
                reconnect_.succeeded();
            else
                reconnect_.failed(error);
            if (cloud) {
                started_ = true;
                // The returned keys are ignored: synced_ is empty before the first fetch, so
                // nearly every key would look changed by another device.
                takeFetched(*cloud);
            } else if (reached) {
                log_.warning("Cloud store: " + error);
            }
            // A start that keeps failing reports its first failure only.
            if (events().started && (started_ || reconnect_.failures() <= 1)) events().started(started_);
        };
    });
}

void RedisCloudStore::synchronise() {
    if (!started_ && !starting_) {
        client_->submit([this](RedisSession&) {
            return [this] {
                if (events().synchronised) events().synchronised(false);
            };
        });
        return;
    }
    // Runs after a start under way, since the client works in order; a failed start fails it.
    std::vector<std::vector<std::string>> commands;
    // HSET without fields is an error in Redis, so it is left out when nothing waits. With a=1 and
    // b=2 unsent the command is HSET hash a 1 b 2.
    if (!unsent_.empty()) {
        std::vector<std::string> hset = {"HSET", hash_};
        for (const auto& [key, text] : unsent_) {
            hset.push_back(key);
            hset.push_back(text);
        }
        commands.push_back(std::move(hset));
    }
    commands.push_back({"HGETALL", hash_});
    // unsent_ is copied, not emptied, so a failed upload needs no restoring.
    client_->submit([this, commands, sent = unsent_](RedisSession& session) -> std::function<void()> {
        auto replies = session.run(commands);
        // HGETALL is the last command with or without an HSET before it, hence back().
        std::optional<Values> cloud = replies ? hashOf(replies->back()) : std::nullopt;
        std::string error = replies && !cloud ? "unexpected answer to HGETALL" : session.error();
        bool reached = replies.has_value();
        return [this, cloud, error, sent, reached] {
            // Without started_, the start ahead in the queue has already told reconnect_ how it
            // went, so one outage is not counted twice.
            if (started_ && reached) reconnect_.succeeded();
            if (started_ && !reached) reconnect_.failed(error + "; the upload is kept for the next try");
            if (!started_ || !cloud) {
                if (started_ && reached)
                    log_.warning("Cloud store: " + error + "; the upload is kept for the next try.");
                if (events().synchronised) events().synchronised(false);
                return;
            }
            // Keys still unsent are this device's news, not another's; what was sent is on the
            // server unless it was set again meanwhile.
            std::vector<std::string> external = takeFetched(*cloud);
            // Runs after takeFetched(), which would otherwise report this device's own upload as
            // external. If a=1 was sent and a was set to 2 meanwhile, the texts differ and a=2
            // stays for the next upload.
            for (const auto& [key, text] : sent)
                if (auto it = unsent_.find(key); it != unsent_.end() && it->second == text) unsent_.erase(it);
            if (events().synchronised) events().synchronised(true);
            if (!external.empty() && events().changedExternally)
                events().changedExternally(CloudChangeReason::ServerChange, external);
        };
    });
}

// Returns the keys whose text differs from the previous fetch: with synced_ a=1 and a fetched a=1,
// b=2 it returns b. Keys missing from the fetched hash stay in values_.
std::vector<std::string> RedisCloudStore::takeFetched(const Values& cloud) {
    std::vector<std::string> external;
    for (const auto& [key, text] : cloud) {
        if (unsent_.count(key)) continue;
        auto seen = synced_.find(key);
        if (seen == synced_.end() || seen->second != text) external.push_back(key);
        values_[key] = text;
    }
    // Takes the skipped keys too, so an upload fetched back is not reported as a change next time.
    synced_ = cloud;
    return external;
}

std::optional<std::string> RedisCloudStore::getText(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void RedisCloudStore::setText(const std::string& key, const std::string& text) {
    values_[key] = text;
    unsent_[key] = text;
}

void RedisCloudStore::update(double dt) {
    // Comes before the check of reconnect_, so answers that have arrived count first.
    client_->deliver();
    if (!reconnect_.due(dt)) return;
    if (!started_) {
        submitStart();
        return;
    }
    // Started, then lost: a ping tells when the server is back; the upload waits for the player.
    client_->submit([this](RedisSession& session) -> std::function<void()> {
        bool ok = session.run({{"PING"}}).has_value();
        std::string error = session.error();
        return [this, ok, error] {
            if (ok)
                reconnect_.succeeded();
            else
                reconnect_.failed(error);
        };
    });
}

} // namespace fb

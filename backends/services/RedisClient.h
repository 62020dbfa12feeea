// A connection to a Redis server that works off the main thread. Work is queued with submit() and
// runs in order on the client's own thread, which connects (and signs in) when it needs to; each
// piece of work returns what should happen next on the main thread, and deliver() runs those on
// the caller's thread (the Redis cloud store and game services call it from their update()). A
// frame never waits for the network.
//
// Only this file's source includes hiredis; the stores speak RedisSession and RedisReply.
#pragma once

#include "backends/services/RedisSettings.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

struct redisContext;

namespace fb {

// One reply of the server, copied out of hiredis.
struct RedisReply {
    enum class Type { Nil, Status, Error, Integer, String, Array };
    Type type = Type::Nil;
    std::string text; // Status, Error and String
    long long integer = 0;
    std::vector<RedisReply> elements;

    bool isError() const { return type == Type::Error; }
};

// What the client takes from a server at most: a bigger answer fails its request (the connection
// is dropped) instead of filling the memory, and so does one that keeps trickling in for longer
// than a few timeouts.
struct RedisReplyLimits {
    static constexpr size_t kMaxBytes = size_t{64} << 20;
    static constexpr long long kMaxElements = 1'000'000;
    static constexpr double kTimeoutsPerRequest = 4;
};

// Reads the replies in `bytes` as the client reads the server's, with the same limits: every
// complete reply up to the first malformed one (`error` then says why) or an incomplete end.
std::vector<RedisReply> readRedisReplies(std::string_view bytes, std::string& error);

// The connection as the worker thread sees it.
class RedisSession {
public:
    explicit RedisSession(const RedisSettings& settings) : settings_(settings) {}
    ~RedisSession();
    RedisSession(const RedisSession&) = delete;
    RedisSession& operator=(const RedisSession&) = delete;

    // Connects and signs in unless connected; false with error() set when that fails.
    bool connect();
    // Sends the commands in one round trip and reads their replies; nullopt (error() set, the
    // connection dropped so the next call connects again) when the connection fails or any
    // reply is an error.
    std::optional<std::vector<RedisReply>> run(const std::vector<std::vector<std::string>>& commands);
    // Why the last connect or run failed, without the password.
    const std::string& error() const { return error_; }
    const RedisSettings& settings() const { return settings_; }

private:
    void drop();
    // Asks the sentinels, in order, where the master is now; false (error_ set) when none knows.
    bool locateMaster();
    // A command on the open connection, sent and answered at once; nullopt when it fails.
    std::optional<RedisReply> command(const std::vector<std::string>& args);
    // Waits for the next reply, no longer than `deadline`; false (error_ set) when none comes.
    bool nextReply(void** reply, double deadline);

    RedisSettings settings_;
    std::string host_; // where the connection goes: the settings' address or the master found
    int port_ = 0;
    redisContext* context_ = nullptr;
    std::string error_;
};

class RedisClient {
public:
    // Runs on the worker; returns the step for the main thread (may be empty).
    using Work = std::function<std::function<void()>(RedisSession&)>;

    explicit RedisClient(RedisSettings settings);
    // Waits for the work under way; queued work not yet started is dropped.
    ~RedisClient();
    RedisClient(const RedisClient&) = delete;
    RedisClient& operator=(const RedisClient&) = delete;

    void submit(Work work);
    // Runs the main-thread steps of the work finished so far, in order.
    void deliver();
    // Work queued or running whose step has not been delivered.
    bool busy() const;

private:
    void loop();

    RedisSession session_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Work> queue_;
    std::vector<std::function<void()>> done_;
    int unfinished_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace fb

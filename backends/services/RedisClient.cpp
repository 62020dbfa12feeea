/*
 * Talks to Redis over blocking hiredis connections, away from the thread that wants the answers.
 * RedisClient queues work for its own thread, which runs each piece with the one RedisSession and
 * stores the step it returns; deliver later runs those steps on its caller's thread. The session
 * connects when first needed, finds the master through sentinels if there are any, sends commands
 * in a batch and reads the replies under a shared deadline. After a connection failure it drops
 * the context, so the next run connects afresh.
 */
#include "backends/services/RedisClient.h"

#include <hiredis/hiredis.h>

#include <chrono>
#include <cmath>
#include <sys/time.h>

namespace fb {
namespace {

// Splits off the fraction as microseconds: 2.5 becomes 2 and 500000.
timeval toTimeval(double seconds) {
    timeval tv;
    tv.tv_sec = static_cast<time_t>(seconds);
    tv.tv_usec = static_cast<suseconds_t>((seconds - std::floor(seconds)) * 1e6);
    return tv;
}

double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// hiredis builds replies through a table of functions; these refuse an array longer than the
// limit before it is allocated (the reader then fails the reply as out of memory).
const redisReplyObjectFunctions& limitedFunctions() {
    static const redisReplyObjectFunctions table = [] {
        redisReader* plain = redisReaderCreate();
        // The default table is taken from a throwaway reader. It is static because the lambda
        // below may not capture anything if it is to become a plain function pointer.
        static const redisReplyObjectFunctions base = *plain->fn;
        redisReaderFree(plain);
        redisReplyObjectFunctions limited = base;
        limited.createArray = [](const redisReadTask* task, int elements) -> void* {
            if (elements > RedisReplyLimits::kMaxElements) return nullptr;
            return base.createArray(task, elements);
        };
        return limited;
    }();
    return table;
}

void limitReader(redisReader* reader) { reader->fn = const_cast<redisReplyObjectFunctions*>(&limitedFunctions()); }

// Copies the reply and its nested elements, so the original can be freed at once. Types without a
// case are reported as Nil. Text is copied by length, so zero bytes inside it survive.
RedisReply copyReply(const redisReply* r) {
    RedisReply out;
    switch (r->type) {
    case REDIS_REPLY_STATUS: out.type = RedisReply::Type::Status; break;
    case REDIS_REPLY_ERROR: out.type = RedisReply::Type::Error; break;
    case REDIS_REPLY_INTEGER: out.type = RedisReply::Type::Integer; break;
    case REDIS_REPLY_STRING: out.type = RedisReply::Type::String; break;
    case REDIS_REPLY_ARRAY: out.type = RedisReply::Type::Array; break;
    default: out.type = RedisReply::Type::Nil; break;
    }
    if (r->str) out.text.assign(r->str, r->len);
    out.integer = r->integer;
    for (size_t i = 0; i < r->elements; ++i) out.elements.push_back(copyReply(r->element[i]));
    return out;
}

} // namespace

// Replies parsed before an error are still returned, with `error` set. An incomplete reply at the
// end yields a null raw and ends the loop without an error; on success `error` is left as it was.
std::vector<RedisReply> readRedisReplies(std::string_view bytes, std::string& error) {
    std::vector<RedisReply> replies;
    if (bytes.size() > RedisReplyLimits::kMaxBytes) {
        error = "the answer is too long";
        return replies;
    }
    redisReader* reader = redisReaderCreate();
    limitReader(reader);
    if (redisReaderFeed(reader, bytes.data(), bytes.size()) != REDIS_OK) {
        error = reader->errstr;
        redisReaderFree(reader);
        return replies;
    }
    for (;;) {
        void* raw = nullptr;
        if (redisReaderGetReply(reader, &raw) != REDIS_OK) {
            error = reader->errstr;
            break;
        }
        if (!raw) break;
        replies.push_back(copyReply(static_cast<redisReply*>(raw)));
        freeReplyObject(raw);
    }
    redisReaderFree(reader);
    return replies;
}

RedisSession::~RedisSession() { drop(); }

void RedisSession::drop() {
    if (context_) redisFree(context_);
    context_ = nullptr;
}

// Needs an open context. Lengths are passed along, so arguments may hold spaces or zero bytes.
std::optional<RedisReply> RedisSession::command(const std::vector<std::string>& args) {
    std::vector<const char*> argv;
    std::vector<size_t> lengths;
    for (const std::string& a : args) {
        argv.push_back(a.data());
        lengths.push_back(a.size());
    }
    auto* reply = static_cast<redisReply*>(
        redisCommandArgv(context_, static_cast<int>(argv.size()), argv.data(), lengths.data()));
    if (!reply) return std::nullopt;
    RedisReply out = copyReply(reply);
    freeReplyObject(reply);
    return out;
}

// Asks the sentinels in order and stops at the first usable answer. context_ is borrowed for each
// one and is null again on return, which leaves connect free to open it to the master.
bool RedisSession::locateMaster() {
    const timeval timeout = toTimeval(settings_.timeoutSeconds);
    for (const std::string& sentinel : settings_.sentinels) {
        std::optional<std::pair<std::string, int>> at = RedisSettings::address(sentinel);
        if (!at) continue;
        context_ = redisConnectWithTimeout(at->first.c_str(), at->second, timeout);
        if (!context_ || context_->err) {
            drop();
            continue;
        }
        // The timeout given at connecting covers only the connect; this one covers reads and
        // writes.
        redisSetTimeout(context_, timeout);
        limitReader(context_->reader);
        std::optional<RedisReply> r = command({"SENTINEL", "get-master-addr-by-name", settings_.masterName});
        drop();
        std::optional<std::pair<std::string, int>> master;
        // The answer is host and port as two strings; an unknown master name gives Nil, and the
        // next sentinel is asked.
        if (r && r->type == RedisReply::Type::Array && r->elements.size() == 2)
            master = RedisSettings::address(r->elements[0].text + ":" + r->elements[1].text);
        if (!master) continue;
        host_ = master->first;
        port_ = master->second;
        return true;
    }
    error_ = "no sentinel of " + settings_.describe() + " could say where the master is";
    return false;
}

bool RedisSession::connect() {
    if (context_) return true;
    host_ = settings_.host;
    port_ = settings_.port;
    const bool followsSentinels = !settings_.sentinels.empty();
    if (followsSentinels && !locateMaster()) return false;
    const timeval timeout = toTimeval(settings_.timeoutSeconds);
    context_ = redisConnectWithTimeout(host_.c_str(), port_, timeout);
    // A failed connect can still return a context, which holds the error text and must be freed,
    // so error_ is built before drop.
    if (!context_ || context_->err) {
        error_ = "cannot connect to " + host_ + ":" + std::to_string(port_) +
                 (context_ ? std::string(": ") + context_->errstr : std::string());
        drop();
        return false;
    }
    redisSetTimeout(context_, timeout);
    limitReader(context_->reader);
    if (!settings_.password.empty()) {
        // The account is the Redis user; the server's answer names no secret.
        std::optional<RedisReply> reply = command({"AUTH", settings_.account, settings_.password});
        if (!reply || reply->isError()) {
            error_ = "the server refused the account " + settings_.account + (reply ? ": " + reply->text : "");
            drop();
            return false;
        }
    }
    if (followsSentinels) {
        // Right after a failover a sentinel can still name the old master, now a replica: writes
        // would fail there, so the connection waits for the next try.
        std::optional<RedisReply> role = command({"ROLE"});
        if (!role || role->type != RedisReply::Type::Array || role->elements.empty() ||
            role->elements[0].text != "master") {
            error_ = host_ + ":" + std::to_string(port_) + " is not the master of " + settings_.masterName +
                     " (a failover may be under way)";
            drop();
            return false;
        }
    }
    return true;
}

// Each command needs at least one argument, as its first names it in errors. The batch is no
// transaction: when one command fails the result is nullopt, though the others may have taken
// effect.
std::optional<std::vector<RedisReply>> RedisSession::run(const std::vector<std::vector<std::string>>& commands) {
    if (!connect()) return std::nullopt;
    for (const auto& command : commands) {
        std::vector<const char*> argv;
        std::vector<size_t> lengths;
        for (const std::string& a : command) {
            argv.push_back(a.data());
            lengths.push_back(a.size());
        }
        // Only fills the output buffer; nextReply does the sending.
        redisAppendCommandArgv(context_, static_cast<int>(argv.size()), argv.data(), lengths.data());
    }
    const double deadline = steadySeconds() + settings_.timeoutSeconds * RedisReplyLimits::kTimeoutsPerRequest;
    std::vector<RedisReply> replies;
    bool failed = false;
    for (size_t i = 0; i < commands.size(); ++i) {
        void* raw = nullptr;
        if (!nextReply(&raw, deadline)) {
            // Replies still on their way would otherwise be taken for answers to the next batch.
            drop();
            return std::nullopt;
        }
        auto* reply = static_cast<redisReply*>(raw);
        replies.push_back(copyReply(reply));
        freeReplyObject(reply);
        // The first error is kept, and the remaining replies are still read so that the connection
        // stays in step.
        if (replies.back().isError() && !failed) {
            error_ = "the server answered " + commands[i][0] + " with: " + replies.back().text;
            failed = true;
        }
    }
    if (failed) {
        // A master demoted to a replica refuses writes; the next connection finds the new one.
        for (const RedisReply& r : replies)
            if (r.isError() && r.text.rfind("READONLY", 0) == 0) drop();
        return std::nullopt;
    }
    return replies;
}

bool RedisSession::nextReply(void** reply, double deadline) {
    const std::string where = "the connection to " + host_ + ":" + std::to_string(port_);
    int written = 0;
    // With nothing left to send this succeeds at once, so later calls of a batch go straight to
    // reading.
    while (!written)
        if (redisBufferWrite(context_, &written) != REDIS_OK) {
            error_ = where + " failed: " + context_->errstr;
            return false;
        }
    for (;;) {
        // One read may bring several replies, so those already buffered are taken before reading
        // again.
        if (redisGetReplyFromReader(context_, reply) != REDIS_OK) {
            error_ = where + " failed: " + context_->errstr;
            return false;
        }
        if (*reply) return true;
        if (context_->reader->len > RedisReplyLimits::kMaxBytes) {
            error_ = where + " failed: the server's answer is too long";
            return false;
        }
        // A server sending a few bytes at a time would never hit the socket timeout, hence a
        // deadline for the whole batch. The read below may still block for one timeout more.
        if (steadySeconds() > deadline) {
            error_ = where + " failed: the server's answer did not come in time";
            return false;
        }
        if (redisBufferRead(context_) != REDIS_OK) {
            error_ = where + " failed: " + context_->errstr;
            return false;
        }
    }
}

// The thread starts inside the initialiser list, so the members that loop uses must be declared
// before thread_.
RedisClient::RedisClient(RedisSettings settings) : session_(std::move(settings)), thread_([this] { loop(); }) {}

// Queued work is discarded, but a piece already running is waited for; steps not yet delivered
// never run.
RedisClient::~RedisClient() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    thread_.join();
}

void RedisClient::submit(Work work) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(work));
        // Counts work until deliver takes its step, so busy covers queued, running and undelivered
        // work.
        ++unfinished_;
    }
    wake_.notify_all();
}

void RedisClient::deliver() {
    std::vector<std::function<void()>> steps;
    {
        std::lock_guard lock(mutex_);
        steps.swap(done_);
        unfinished_ -= static_cast<int>(steps.size());
    }
    // Steps run without the lock, so they may call submit.
    for (auto& step : steps)
        if (step) step();
}

bool RedisClient::busy() const {
    std::lock_guard lock(mutex_);
    return unfinished_ > 0;
}

void RedisClient::loop() {
    for (;;) {
        Work work;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            work = std::move(queue_.front());
            queue_.pop_front();
        }
        // Runs unlocked, so submit, deliver and busy do not wait for the network.
        std::function<void()> step = work(session_);
        std::lock_guard lock(mutex_);
        done_.push_back(std::move(step));
    }
}

} // namespace fb

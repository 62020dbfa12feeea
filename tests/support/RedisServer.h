// A redis-server of a test's own: started on a free loopback port with its files in a temporary
// directory, nothing kept on disk, stopped (or killed, to play a server dying) by the test. When
// redis-server is not installed, available() is false and the test skips with skipReason().
// It can also run as a replica of another test server, or as a Redis Sentinel that monitors one
// as the master "forgebound" and fails over within a few seconds of its death.
#pragma once

#include "backends/services/RedisSettings.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <hiredis/hiredis.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace forgebound {

class RedisServer {
public:
    static constexpr const char* skipReason() {
        return "redis-server is not installed (scripts/install-deps.sh installs it); the Redis tests need it";
    }

    enum class Kind { Server, Replica, Sentinel };

    explicit RedisServer(std::filesystem::path dir, Kind kind = Kind::Server, int masterPort = 0)
        : dir_(std::move(dir)), kind_(kind), masterPort_(masterPort) {
        binary_ = findBinary();
        if (binary_.empty()) return;
        std::filesystem::create_directories(dir_);
        port_ = freePort();
        spawn();
    }
    ~RedisServer() { stop(SIGTERM); }
    RedisServer(const RedisServer&) = delete;
    RedisServer& operator=(const RedisServer&) = delete;

    bool available() const { return !binary_.empty(); }
    bool running() const { return pid_ != 0; }
    int port() const { return port_; }

    // Settings that reach this server as `account`.
    fb::RedisSettings settings(const std::string& account, const std::string& password = {}) const {
        fb::RedisSettings s;
        s.port = port_;
        s.account = account;
        s.password = password;
        s.timeoutSeconds = 2;
        return s;
    }

    // Runs one command as the default user; false when it fails. `reply` gets a text answer, or
    // the texts of a flat array answer one per line.
    bool command(const std::vector<std::string>& args, std::string* reply = nullptr) const {
        timeval tv{1, 0};
        redisContext* c = redisConnectWithTimeout("127.0.0.1", port_, tv);
        if (!c || c->err) {
            if (c) redisFree(c);
            return false;
        }
        std::vector<const char*> argv;
        std::vector<size_t> lengths;
        for (const std::string& a : args) {
            argv.push_back(a.data());
            lengths.push_back(a.size());
        }
        auto* r =
            static_cast<redisReply*>(redisCommandArgv(c, static_cast<int>(argv.size()), argv.data(), lengths.data()));
        bool ok = r && r->type != REDIS_REPLY_ERROR;
        if (ok && reply && r->str) reply->assign(r->str, r->len);
        if (ok && reply && r->type == REDIS_REPLY_ARRAY) {
            reply->clear();
            for (size_t i = 0; i < r->elements; ++i)
                if (r->element[i]->str) reply->append(r->element[i]->str, r->element[i]->len).append("\n");
        }
        if (r) freeReplyObject(r);
        redisFree(c);
        return ok;
    }

    // Starts it again on the same port, empty (nothing is kept on disk).
    void restart() {
        stop(SIGTERM);
        spawn();
    }

    // Ends the server (SIGKILL: at once, as a crash would).
    void stop(int signal = SIGTERM) {
        if (!pid_) return;
        ::kill(pid_, signal);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = 0;
    }

private:
    void spawn() {
        std::vector<std::string> args = kind_ == Kind::Sentinel ? sentinelArgs() : serverArgs();
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, binary_.c_str(), nullptr, nullptr, argv.data(), environ) != 0) pid_ = 0;
        // Ready once it answers.
        for (int i = 0; i < 200 && pid_ && !command({"PING"}); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }

    std::vector<std::string> serverArgs() const {
        std::vector<std::string> args = {binary_.string(),
                                         "--port",
                                         std::to_string(port_),
                                         "--bind",
                                         "127.0.0.1",
                                         "--dir",
                                         dir_.string(),
                                         "--save",
                                         "",
                                         "--appendonly",
                                         "no",
                                         "--daemonize",
                                         "no",
                                         "--loglevel",
                                         "warning",
                                         "--logfile",
                                         (dir_ / "redis.log").string()};
        if (kind_ == Kind::Replica) args.insert(args.end(), {"--replicaof", "127.0.0.1", std::to_string(masterPort_)});
        return args;
    }

    // A sentinel reads (and rewrites) a configuration file of its own.
    std::vector<std::string> sentinelArgs() const {
        const std::filesystem::path conf = dir_ / "sentinel.conf";
        const std::string master = "forgebound";
        std::ofstream out(conf);
        out << "port " << port_ << "\nbind 127.0.0.1\ndaemonize no\ndir " << dir_.string() << "\nlogfile "
            << (dir_ / "sentinel.log").string() << "\nsentinel monitor " << master << " 127.0.0.1 " << masterPort_
            << " 1\nsentinel down-after-milliseconds " << master << " 1000\nsentinel failover-timeout " << master
            << " 3000\n";
        return {binary_.string(), conf.string(), "--sentinel"};
    }

    static std::filesystem::path findBinary() {
        std::vector<std::filesystem::path> dirs = {"/usr/bin", "/usr/sbin", "/usr/local/bin"};
        if (const char* path = std::getenv("PATH")) {
            std::string p = path;
            for (size_t start = 0, end; start <= p.size(); start = end + 1) {
                end = p.find(':', start);
                if (end == std::string::npos) end = p.size();
                if (end > start) dirs.emplace_back(p.substr(start, end - start));
            }
        }
        for (const auto& d : dirs)
            if (::access((d / "redis-server").c_str(), X_OK) == 0) return d / "redis-server";
        return {};
    }

    // A loopback port nothing listens on now (the kernel picks it).
    static int freePort() {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        ::close(fd);
        return ntohs(addr.sin_port);
    }

    std::filesystem::path dir_;
    Kind kind_ = Kind::Server;
    int masterPort_ = 0;
    std::filesystem::path binary_;
    int port_ = 0;
    pid_t pid_ = 0;
};

} // namespace forgebound

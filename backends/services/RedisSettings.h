// Where the Redis backend of the cloud store and the game services connects, and as whom. The
// address and the account come from data/services.json ("redis") or the environment; the password
// only from the environment (FORGEBOUND_REDIS_PASSWORD), so it is never in a file of the game,
// never logged and never written to a save. With sentinels set, the address is not fixed: the
// client asks the sentinels where the master of `masterName` is at every (re)connection, so it
// follows a failover to the promoted replica.
#pragma once

#include "platform/Fields.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace fb {

struct RedisSettings {
    std::string host = "127.0.0.1";
    int port = 6379;
    // The player's account: the name of their keys on the server and, with a password, the Redis
    // user they sign in as.
    std::string account;
    std::string password;      // from the environment only; not a field
    double timeoutSeconds = 5; // for connecting and for each request
    // "host:port" of Redis Sentinels that watch the master; empty to use host and port as they are.
    std::vector<std::string> sentinels;
    std::string masterName = "forgebound"; // the name the sentinels monitor the master under

    void fields(Fields& f) {
        f("host", host)("port", port)("account", account)("timeoutSeconds", timeoutSeconds)("sentinels", sentinels)(
            "masterName", masterName);
    }

    // Takes FORGEBOUND_REDIS_HOST, _PORT, _ACCOUNT, _PASSWORD, _SENTINELS (comma-separated
    // host:port) and _MASTER where they are set.
    void readEnvironment();
    // "host:port" split, or nullopt when it is not a host and a port from 1 to 65535.
    static std::optional<std::pair<std::string, int>> address(const std::string& text);
    // What is wrong with these settings for connecting ("" when nothing is).
    std::string problem() const;
    // "host:port as account", for the log (never the password).
    std::string describe() const;
};

} // namespace fb

// Where the Redis backend of the cloud store and the game services connects, and as whom. The
// address and the account come from data/services.json ("redis") or the environment; the password
// only from the environment (FORGEBOUND_REDIS_PASSWORD), so it is never in a file of the game,
// never logged and never written to a save.
#pragma once

#include "platform/Fields.h"

#include <string>

namespace fb {

struct RedisSettings {
    std::string host = "127.0.0.1";
    int port = 6379;
    // The player's account: the name of their keys on the server and, with a password, the Redis
    // user they sign in as.
    std::string account;
    std::string password;      // from the environment only; not a field
    double timeoutSeconds = 5; // for connecting and for each request

    void fields(Fields& f) { f("host", host)("port", port)("account", account)("timeoutSeconds", timeoutSeconds); }

    // Takes FORGEBOUND_REDIS_HOST, _PORT, _ACCOUNT and _PASSWORD where they are set.
    void readEnvironment();
    // What is wrong with these settings for connecting ("" when nothing is).
    std::string problem() const;
    // "host:port as account", for the log (never the password).
    std::string describe() const;
};

} // namespace fb

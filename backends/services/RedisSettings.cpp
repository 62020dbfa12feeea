#include "backends/services/RedisSettings.h"

#include <cctype>
#include <cstdlib>

namespace fb {
namespace {

const char* env(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

// Account names become part of key names, so they keep to a plain alphabet.
bool plainName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.')) return false;
    return true;
}

} // namespace

void RedisSettings::readEnvironment() {
    if (const char* v = env("FORGEBOUND_REDIS_HOST")) host = v;
    if (const char* v = env("FORGEBOUND_REDIS_PORT")) {
        char* end = nullptr;
        long p = std::strtol(v, &end, 10);
        // A port that is not a number is kept out rather than read as 0.
        port = end && *end == '\0' && p > 0 && p < 65536 ? static_cast<int>(p) : -1;
    }
    if (const char* v = env("FORGEBOUND_REDIS_ACCOUNT")) account = v;
    if (const char* v = env("FORGEBOUND_REDIS_PASSWORD")) password = v;
}

std::string RedisSettings::problem() const {
    if (host.empty()) return "no Redis host is set (FORGEBOUND_REDIS_HOST or \"redis.host\" in services.json)";
    if (port <= 0 || port >= 65536) return "the Redis port must be a number from 1 to 65535 (FORGEBOUND_REDIS_PORT)";
    if (!plainName(account))
        return "the account must be 1 to 64 letters, digits, '_', '-' or '.' (FORGEBOUND_REDIS_ACCOUNT)";
    if (!(timeoutSeconds > 0)) return "\"redis.timeoutSeconds\" must be above 0";
    return {};
}

std::string RedisSettings::describe() const {
    return host + ":" + std::to_string(port) + " as " + account + (password.empty() ? "" : " (with a password)");
}

} // namespace fb

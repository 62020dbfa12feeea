/*
 * Collects the Redis connection settings and checks them. readEnvironment() writes over the values
 * the fields already hold, so it has to run after the settings file is read. It rejects nothing
 * itself: bad values stay in place until problem() turns the first one into a message.
 */
#include "backends/services/RedisSettings.h"

#include <cctype>
#include <cstdlib>

namespace fb {
namespace {

// A variable that is set but empty counts as unset, so it cannot blank out a value from the file.
const char* env(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

// Account names become part of key names, so they keep to a plain alphabet.
bool plainName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    // The cast matters because isalnum is undefined for a negative char, such as a byte of a UTF-8
    // letter.
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.')) return false;
    return true;
}

// A port number, or -1 for a text that is not one.
int portNumber(const std::string& text) {
    char* end = nullptr;
    long p = std::strtol(text.c_str(), &end, 10);
    // The whole text must be digits up to its end: "6379x" stops at the x and gives -1, as do "0"
    // and "65536".
    return !text.empty() && end && *end == '\0' && p > 0 && p < 65536 ? static_cast<int>(p) : -1;
}

} // namespace

// Splits at the last colon, so a host may contain colons itself: "::1:6379" gives "::1" and 6379.
// An empty host is refused.
std::optional<std::pair<std::string, int>> RedisSettings::address(const std::string& text) {
    const size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) return std::nullopt;
    const int p = portNumber(text.substr(colon + 1));
    if (p < 0) return std::nullopt;
    return std::make_pair(text.substr(0, colon), p);
}

void RedisSettings::readEnvironment() {
    if (const char* v = env("FORGEBOUND_REDIS_HOST")) host = v;
    // A port that is not a number is kept out rather than read as 0.
    if (const char* v = env("FORGEBOUND_REDIS_PORT")) port = portNumber(v);
    if (const char* v = env("FORGEBOUND_REDIS_ACCOUNT")) account = v;
    if (const char* v = env("FORGEBOUND_REDIS_PASSWORD")) password = v;
    if (const char* v = env("FORGEBOUND_REDIS_SENTINELS")) {
        sentinels.clear();
        const std::string list = v;
        // Empty parts are skipped: "a:1,,b:2" gives two entries. The last part ends at
        // list.size(), which puts start past the end and stops the loop.
        for (size_t start = 0, end; start <= list.size(); start = end + 1) {
            end = list.find(',', start);
            if (end == std::string::npos) end = list.size();
            if (end > start) sentinels.push_back(list.substr(start, end - start));
        }
    }
    if (const char* v = env("FORGEBOUND_REDIS_MASTER")) masterName = v;
}

std::string RedisSettings::problem() const {
    if (host.empty()) return "no Redis host is set (FORGEBOUND_REDIS_HOST or \"redis.host\" in services.json)";
    if (port <= 0 || port >= 65536) return "the Redis port must be a number from 1 to 65535 (FORGEBOUND_REDIS_PORT)";
    if (!plainName(account))
        return "the account must be 1 to 64 letters, digits, '_', '-' or '.' (FORGEBOUND_REDIS_ACCOUNT)";
    // Written as a negation so that NaN is refused too.
    if (!(timeoutSeconds > 0)) return "\"redis.timeoutSeconds\" must be above 0";
    for (const std::string& s : sentinels)
        if (!address(s))
            return "the sentinel \"" + s +
                   "\" is not host:port with a port from 1 to 65535 (FORGEBOUND_REDIS_SENTINELS)";
    // The master name counts only with sentinels; host and port are checked either way.
    if (!sentinels.empty() && !plainName(masterName))
        return "the master name must be 1 to 64 letters, digits, '_', '-' or '.' (FORGEBOUND_REDIS_MASTER)";
    return {};
}

std::string RedisSettings::describe() const {
    std::string where = host + ":" + std::to_string(port);
    if (!sentinels.empty()) {
        where = "the master " + masterName + " of the sentinels ";
        for (size_t i = 0; i < sentinels.size(); ++i) where += (i ? "," : "") + sentinels[i];
    }
    return where + " as " + account + (password.empty() ? "" : " (with a password)");
}

} // namespace fb

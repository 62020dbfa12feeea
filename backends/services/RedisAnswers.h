// What the Redis stores make of the server's answers. A server is not trusted: an answer of the
// wrong shape is refused or read as empty, numbers become finite scores and percents, names are
// cut to what the views show, and nothing is taken beyond what was asked for.
#pragma once

#include "backends/services/RedisClient.h"
#include "platform/GameServices.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace fb {

// A hash fetched with HGETALL; nullopt when the answer is not one.
std::optional<std::map<std::string, std::string>> hashOf(const RedisReply& reply);

// A leaderboard from the answers to ZSCORE (`own`) and to ZREVRANGE ... WITHSCORES (`top`, absent
// when no best players were asked for); at most `maxResults` of them are kept.
LeaderboardPage leaderboardPageOf(const std::string& id, const RedisReply& own, const RedisReply* top, int maxResults,
                                  const std::string& account);

// An account's achievements from the answer to ZRANGE ... WITHSCORES: only the known ids.
std::map<std::string, double> achievementsOf(const RedisReply& reply, const std::vector<std::string>& knownIds);

} // namespace fb

/*
 * Converts raw Redis replies into the game's own types. The reply type is checked first, pairs are
 * then read from flat arrays two elements at a time, and scores and percents pass through
 * scoreFrom or progressFrom before they are stored.
 */
#include "backends/services/RedisAnswers.h"

#include <algorithm>
#include <cstdlib>

namespace fb {
namespace {

// A sorted set answers with its doubles written as text; anything else counts as 0.
double number(const RedisReply& reply) {
    if (reply.type == RedisReply::Type::Integer) return static_cast<double>(reply.integer);
    if (reply.type != RedisReply::Type::String) return 0;
    // Text without a leading number gives 0. strtod also accepts "inf" and "nan", so callers must
    // limit the result.
    return std::strtod(reply.text.c_str(), nullptr);
}

} // namespace

std::optional<std::map<std::string, std::string>> hashOf(const RedisReply& reply) {
    // Names and values alternate: coins, 50, level, 7 becomes two entries. An empty array gives an
    // empty map, not nullopt.
    if (reply.type != RedisReply::Type::Array || reply.elements.size() % 2 != 0) return std::nullopt;
    std::map<std::string, std::string> values;
    for (size_t i = 0; i + 1 < reply.elements.size(); i += 2)
        values[reply.elements[i].text] = reply.elements[i + 1].text;
    return values;
}

LeaderboardPage leaderboardPageOf(const std::string& id, const RedisReply& own, const RedisReply* top, int maxResults,
                                  const std::string& account) {
    LeaderboardPage page{id, std::nullopt, {}};
    if (own.type == RedisReply::Type::String || own.type == RedisReply::Type::Integer)
        page.playerScore = scoreFrom(number(own));
    if (!top || top->type != RedisReply::Type::Array) return page;
    // Five elements hold two whole pairs. A negative maxResults becomes 0 first, as the cast would
    // make it huge.
    const size_t kept = std::min(top->elements.size() / 2, static_cast<size_t>(std::max(maxResults, 0)));
    for (size_t i = 0; i < kept; ++i) {
        const std::string& player = top->elements[2 * i].text;
        // The full name is compared with the account, since two long names can be equal once cut.
        page.top.push_back({static_cast<int64_t>(i + 1), fieldText(player, LeaderboardEntry::kNameChars),
                            scoreFrom(number(top->elements[2 * i + 1])), player == account});
    }
    return page;
}

std::map<std::string, double> achievementsOf(const RedisReply& reply, const std::vector<std::string>& knownIds) {
    std::map<std::string, double> progress;
    if (reply.type != RedisReply::Type::Array) return progress;
    for (size_t i = 0; i + 1 < reply.elements.size(); i += 2) {
        const std::string& id = reply.elements[i].text;
        if (std::find(knownIds.begin(), knownIds.end(), id) != knownIds.end())
            progress[id] = progressFrom(number(reply.elements[i + 1]));
    }
    return progress;
}

} // namespace fb

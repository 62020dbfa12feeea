// The server's answers as the Redis client reads them off the socket, then as the game services
// and the cloud store take them: any bytes must give replies or a clean error, never a crash, a
// hang or an unbounded allocation.
#include "backends/services/RedisAnswers.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const std::vector<fb::RedisReply> replies =
        fb::readRedisReplies(std::string_view(reinterpret_cast<const char*>(data), size), error);
    const std::vector<std::string> known = {"victoryInCity", "weaponLevel5"};
    for (size_t i = 0; i < replies.size(); ++i) {
        (void)fb::hashOf(replies[i]);
        (void)fb::achievementsOf(replies[i], known);
        const fb::RedisReply* top = i + 1 < replies.size() ? &replies[i + 1] : nullptr;
        fb::LeaderboardPage page = fb::leaderboardPageOf("HeroLevel", replies[i], top, 20, "alice");
        for (const fb::LeaderboardEntry& entry : page.top)
            if (entry.score < 0 || entry.score > fb::kMaxScore || entry.player.size() > 4 * 16 + 3) __builtin_trap();
    }
    return 0;
}

/*
 * Installs the Redis cloud store and game services in the engine, each with its own client and so
 * its own connection and thread.
 */
#include "backends/services/RedisServices.h"

#include "backends/services/RedisCloudStore.h"
#include "backends/services/RedisGameServices.h"
#include "platform/Engine.h"
#include "platform/Services.h"

namespace fb {

void useRedisServices(Engine& engine, const ServiceChoice& choice) {
    const RedisSettings& redis = choice.redis;
    engine.log().info("Cloud store and game services: Redis at " + redis.describe());
    // Both services are installed even then; each finds the same problem in its settings and stays
    // off.
    if (std::string problem = redis.problem(); !problem.empty())
        engine.log().error("Redis settings: " + problem + "; the cloud and the game services stay off.");
    Services& services = engine.services();
    services.setCloud(std::make_unique<RedisCloudStore>(redis, engine.log()));
    services.setGameServices(std::make_unique<RedisGameServices>(
        redis, engine.log(), services.settings().leaderboardIds, services.settings().achievementIds));
}

} // namespace fb

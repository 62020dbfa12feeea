/*
 * Chooses the ads, analytics, cloud store and game services implementations at start-up and passes
 * each frame's tick on to ads, cloud and game services. The constructor layers the settings:
 * built-in defaults, then services.json, then the environment. Only after that does it compare the
 * backend name, which picks either the Redis pair or the local pair of cloud store and game
 * services. Ads and analytics start as the local ones whatever the backend. Each setter replaces
 * one implementation and destroys the previous one.
 */
#include "platform/Services.h"

#include "platform/Engine.h"
#include "platform/LocalAnalytics.h"
#include "platform/LocalCloudStore.h"
#include "platform/LocalGameServices.h"
#ifdef FB_HAVE_REDIS
#include "platform/RedisCloudStore.h"
#include "platform/RedisGameServices.h"
#endif
#include "platform/JsonFile.h"
#include "platform/SaveFiles.h"

#include <cstdlib>
#include <optional>

namespace fb {

Services::Services(Engine& engine) {
    std::filesystem::path path = engine.config().dataDir / "services.json";
    // The file is optional; anything else at its path (a directory, a file that cannot be read or
    // parsed) is reported with its name and the defaults are used.
    FileRead read = readFileText(path, JsonLimits{}.maxBytes);
    if (read.status != FileReadStatus::Missing) {
        std::string problem = read.error;
        std::optional<Json> doc = read.status == FileReadStatus::Ok ? parseJson(read.text, problem) : std::nullopt;
        Json empty = Json::object();
        // Without a parsed document the reader gets an empty object, so it serves only to collect
        // the error, and a failed read, a failed parse and a bad field all reach the log through
        // the same loop.
        Fields f = Fields::reading(doc ? *doc : empty, path.string(), true);
        if (doc)
            f.readValue(*doc, path.string(), settings_);
        else
            f.addError(path.string(), problem);
        for (const std::string& error : f.errors())
            engine.log().error(error + "; the service settings keep their defaults where they are wrong.");
    }
    const std::filesystem::path& saveDir = engine.saves().directory();
    ads_ = std::make_unique<LocalAds>(settings_.localAds, engine.log());
    analytics_ = std::make_unique<LocalAnalytics>(saveDir / "analytics.jsonl", engine.log());
    // An empty variable counts as unset and keeps the backend chosen so far. This has to precede
    // the comparisons below.
    if (const char* backend = std::getenv("FORGEBOUND_SERVICES"); backend && *backend) settings_.backend = backend;
    settings_.redis.readEnvironment();
#ifdef FB_HAVE_REDIS
    if (settings_.backend == "redis") {
        engine.log().info("Cloud store and game services: Redis at " + settings_.redis.describe());
        // A problem here is logged without falling back to the local stores: both Redis objects
        // are still created, so update() has something to call.
        if (std::string problem = settings_.redis.problem(); !problem.empty())
            engine.log().error("Redis settings: " + problem + "; the cloud and the game services stay off.");
        cloud_ = std::make_unique<RedisCloudStore>(settings_.redis, engine.log());
        gameServices_ = std::make_unique<RedisGameServices>(settings_.redis, engine.log(), settings_.leaderboardIds,
                                                            settings_.achievementIds);
        return;
    }
#else
    // The trailing else joins the check after the #endif, so in this build "redis" logs this
    // message and not the unknown backend one as well.
    if (settings_.backend == "redis")
        engine.log().error("This build has no Redis backend; the local cloud store and game services are used.");
    else
#endif
    if (settings_.backend != "local")
        engine.log().error("Unknown services backend \"" + settings_.backend +
                           "\" (use \"local\" or \"redis\"); the local stores are used.");
    cloud_ = std::make_unique<LocalCloudStore>(
        settings_.cloudDir.empty() ? saveDir / "cloud" : std::filesystem::path(settings_.cloudDir), engine.log());
    gameServices_ = std::make_unique<LocalGameServices>(engine.saves(), engine.log(), settings_.leaderboardIds,
                                                        settings_.achievementIds);
}

// Defined here because the header only forward-declares the interfaces, and unique_ptr needs
// complete types to delete them.
Services::~Services() = default;

// The pointers are used unchecked, so a setter must not be given null.
void Services::update(double dt) {
    ads_->update(dt);
    cloud_->update(dt);
    gameServices_->update(dt);
}

void Services::setAds(std::unique_ptr<Ads> ads) { ads_ = std::move(ads); }
void Services::setAnalytics(std::unique_ptr<Analytics> analytics) { analytics_ = std::move(analytics); }
void Services::setCloud(std::unique_ptr<CloudStore> cloud) { cloud_ = std::move(cloud); }
void Services::setGameServices(std::unique_ptr<GameServices> gameServices) { gameServices_ = std::move(gameServices); }

} // namespace fb

// The platform SDKs behind interfaces: ads, analytics, cloud store and game services. The engine
// owns one Services; it starts with the local implementations, which work without any network,
// and a backend or a test may replace any of them. update() runs each frame (Engine::step) and
// delivers the SDKs' events on the main thread.
#pragma once

#include "platform/LocalAds.h"
#include "platform/RedisSettings.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fb {

class Engine;
class Ads;
class Analytics;
class CloudStore;
class GameServices;

// Accounts and ids of the SDKs. The defaults stand in for the real accounts, which a release
// sets in data/services.json; game code reads them from here and never spells them out.
struct ServiceSettings {
    std::string adsAppKey = "00000000";                              // 8 hexadecimal digits
    std::string analyticsAppId = "00000000000000000000000000000000"; // 32 hexadecimal digits
    std::string analyticsChannel = "local";
    std::string cloudDir; // "" = <save dir>/cloud
    // Where the cloud copy, the leaderboards and the achievements live: "local" (files beside the
    // saves) or "redis" (a Redis server, see RedisSettings). FORGEBOUND_SERVICES overrides it.
    std::string backend = "local";
    RedisSettings redis;
    std::vector<std::string> leaderboardIds;
    std::vector<std::string> achievementIds;
    LocalAdsSettings localAds;

    void fields(Fields& f) {
        f("adsAppKey", adsAppKey)("analyticsAppId", analyticsAppId)("analyticsChannel", analyticsChannel);
        f("cloudDir", cloudDir)("leaderboardIds", leaderboardIds)("achievementIds", achievementIds);
        f("localAds", localAds)("backend", backend)("redis", redis);
    }
};

class Services {
public:
    // Reads <data dir>/services.json when there is one and the environment, then creates the
    // local implementations, or the Redis ones for the cloud and game services when so set.
    explicit Services(Engine& engine);
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    // Delivers SDK events that became due, on the main thread; called by the engine each frame.
    void update(double dt);

    const ServiceSettings& settings() const { return settings_; }

    Ads& ads() { return *ads_; }
    Analytics& analytics() { return *analytics_; }
    CloudStore& cloud() { return *cloud_; }
    GameServices& gameServices() { return *gameServices_; }
    void setAds(std::unique_ptr<Ads> ads);
    void setAnalytics(std::unique_ptr<Analytics> analytics);
    void setCloud(std::unique_ptr<CloudStore> cloud);
    void setGameServices(std::unique_ptr<GameServices> gameServices);

private:
    ServiceSettings settings_;
    std::unique_ptr<Ads> ads_;
    std::unique_ptr<Analytics> analytics_;
    std::unique_ptr<CloudStore> cloud_;
    std::unique_ptr<GameServices> gameServices_;
};

} // namespace fb

// The platform SDKs behind interfaces: ads, analytics, cloud store and game services. The engine
// owns one Services, which starts empty: the program picks the implementations after its settings
// and hands them over with the setters before the game starts (a test may replace any of them).
// update() runs each frame (Engine::step) and delivers the SDKs' events on the main thread.
#pragma once

#include "platform/Fields.h"

#include <memory>
#include <string>
#include <vector>

namespace fb {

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
    std::vector<std::string> leaderboardIds;
    std::vector<std::string> achievementIds;

    void fields(Fields& f) {
        f("adsAppKey", adsAppKey)("analyticsAppId", analyticsAppId)("analyticsChannel", analyticsChannel);
        f("leaderboardIds", leaderboardIds)("achievementIds", achievementIds);
    }
};

class Services {
public:
    Services();
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    // Delivers SDK events that became due, on the main thread; called by the engine each frame.
    void update(double dt);

    const ServiceSettings& settings() const { return settings_; }
    void setSettings(ServiceSettings settings) { settings_ = std::move(settings); }

    // Each throws fb::Error while its SDK has not been set.
    Ads& ads();
    Analytics& analytics();
    CloudStore& cloud();
    GameServices& gameServices();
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

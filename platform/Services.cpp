#include "platform/Services.h"

#include "platform/Ads.h"
#include "platform/Analytics.h"
#include "platform/CloudStore.h"
#include "platform/Error.h"
#include "platform/GameServices.h"

namespace fb {
namespace {

template <class T> T& present(const std::unique_ptr<T>& sdk, const char* name) {
    if (!sdk)
        throw Error(std::string("no ") + name +
                    " implementation is set on the engine: the program sets them before the game starts");
    return *sdk;
}

} // namespace

Services::Services() = default;
Services::~Services() = default;

void Services::update(double dt) {
    if (ads_) ads_->update(dt);
    if (cloud_) cloud_->update(dt);
    if (gameServices_) gameServices_->update(dt);
}

Ads& Services::ads() { return present(ads_, "ads"); }
Analytics& Services::analytics() { return present(analytics_, "analytics"); }
CloudStore& Services::cloud() { return present(cloud_, "cloud store"); }
GameServices& Services::gameServices() { return present(gameServices_, "game services"); }

void Services::setAds(std::unique_ptr<Ads> ads) { ads_ = std::move(ads); }
void Services::setAnalytics(std::unique_ptr<Analytics> analytics) { analytics_ = std::move(analytics); }
void Services::setCloud(std::unique_ptr<CloudStore> cloud) { cloud_ = std::move(cloud); }
void Services::setGameServices(std::unique_ptr<GameServices> gameServices) { gameServices_ = std::move(gameServices); }

} // namespace fb

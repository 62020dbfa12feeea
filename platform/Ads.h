// The advertising SDK as the game's ad gateway sees it: rewarded videos, interstitials and a
// bottom banner, shown by placement name. Results never come back from a call; they arrive later
// as events, delivered by update() on the main thread (Services::update calls it every frame).
#pragma once

#include <functional>
#include <string>

namespace fb {

// What the SDK reports. Unset handlers are skipped.
struct AdsEvents {
    std::function<void(bool available)> rewardedAvailabilityChanged;
    std::function<void(const std::string& placement)> rewardedOpened;
    std::function<void(const std::string& placement)> rewardedClicked;
    // The video paid its reward; comes before rewardedClosed.
    std::function<void(const std::string& placement)> rewardedRewarded;
    std::function<void(const std::string& placement)> rewardedClosed;
    std::function<void(const std::string& placement, const std::string& reason)> rewardedShowFailed;
    std::function<void()> interstitialReady;
    std::function<void(const std::string& reason)> interstitialLoadFailed;
    std::function<void(const std::string& placement)> interstitialShown;
    std::function<void(const std::string& placement)> interstitialClicked;
    std::function<void(const std::string& placement)> interstitialClosed;
    std::function<void(const std::string& placement, const std::string& reason)> interstitialShowFailed;
};

class Ads {
public:
    virtual ~Ads() = default;

    // Starts the SDK with the ad account's application key; videos start loading.
    virtual void start(const std::string& appKey) = 0;
    virtual bool isStarted() const = 0;
    // Replaces the event handlers (an empty set unregisters them).
    void setEvents(AdsEvents events) { events_ = std::move(events); }

    virtual bool isRewardedVideoAvailable() const = 0;
    virtual void showRewardedVideo(const std::string& placement) = 0;

    virtual void loadInterstitial() = 0;
    virtual bool isInterstitialReady() const = 0;
    virtual void showInterstitial(const std::string& placement) = 0;

    virtual void showBanner() = 0;
    virtual void hideBanner() = 0;
    virtual bool isBannerVisible() const = 0;

    // The application went to the background (true) or came back.
    virtual void setPaused(bool paused) = 0;
    // Delivers the events that became due during the last `dt` seconds.
    virtual void update(double dt) = 0;

protected:
    const AdsEvents& events() const { return events_; }

private:
    AdsEvents events_;
};

// An ad network without real videos plays them in the game's own screen: it says what plays and
// for how long, and that screen's close button ends it early. A real network draws its own screen
// and does not implement this.
class SimulatedAds {
public:
    virtual ~SimulatedAds() = default;

    virtual bool isVideoPlaying() const = 0;
    virtual bool isInterstitialPlaying() const = 0;
    // Seconds until the playing video pays or the interstitial ends; 0 when nothing plays.
    virtual double secondsLeft() const = 0;
    // The player closes the playing video or interstitial before its end: closed, no reward.
    virtual void closeEarly() = 0;
};

} // namespace fb

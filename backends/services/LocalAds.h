// Ads without a network, for development builds, headless runs and tests: a video becomes
// available a moment after start, and showing it plays "watched" for a few seconds of the
// engine's clock (the window shows it as a simulated video screen), then reports rewarded and,
// one frame later, closed. Settings, scripts and tests make videos unavailable, make showing
// them fail, or close a video early, which reports closed without a reward.
#pragma once

#include "platform/Ads.h"
#include "platform/Fields.h"

#include <functional>
#include <string>
#include <vector>

namespace fb {

class Log;

struct LocalAdsSettings {
    double loadSeconds = 1;      // from start (or the end of a video) until the next is available
    double watchSeconds = 3;     // how long a video plays before it pays
    bool videosAvailable = true; // false: loading always ends unavailable
    bool failToShow = false;     // true: every show reports a failure
    void fields(Fields& f) {
        f("loadSeconds", loadSeconds)("watchSeconds", watchSeconds)("videosAvailable", videosAvailable);
        f("failToShow", failToShow);
    }
};

class LocalAds : public Ads, public SimulatedAds {
public:
    LocalAds(LocalAdsSettings settings, Log& log) : settings_(settings), log_(log) {}

    void start(const std::string& appKey) override;
    bool isStarted() const override { return started_; }
    bool isRewardedVideoAvailable() const override { return videoAvailable_; }
    void showRewardedVideo(const std::string& placement) override;
    void loadInterstitial() override;
    bool isInterstitialReady() const override { return interstitialReady_; }
    void showInterstitial(const std::string& placement) override;
    void showBanner() override;
    void hideBanner() override;
    bool isBannerVisible() const override { return banner_; }
    void setPaused(bool paused) override { paused_ = paused; }
    void update(double dt) override;

    LocalAdsSettings& settings() { return settings_; }

    // Videos become available again (after a load) or unavailable at once; either way showing
    // stops failing on purpose.
    void setVideosAvailable(bool available);
    // Every show from now on fails (true) or works again.
    void setFailToShow(bool fail) { settings_.failToShow = fail; }
    // With nothing playing, the next video shown is closed early right after it opens.
    void closeEarly() override;

    // What plays now, for the simulated video screen.
    bool isVideoPlaying() const override { return watch_.running(); }
    bool isInterstitialPlaying() const override { return interstitialShow_.running(); }
    double secondsLeft() const override;

private:
    // Counts down while the application runs; fires once.
    struct Countdown {
        double left = -1;
        void start(double seconds) { left = seconds; }
        bool running() const { return left >= 0; }
        bool tick(double dt);
    };
    // Runs an event at the start of the next update, never inside the call that caused it.
    void later(std::function<void()> event) { next_.push_back(std::move(event)); }

    LocalAdsSettings settings_;
    Log& log_;
    bool started_ = false;
    bool paused_ = false;
    bool banner_ = false;
    bool videoAvailable_ = false;
    bool interstitialReady_ = false;
    std::string placement_;
    std::string interstitialPlacement_;
    Countdown videoLoad_;
    Countdown watch_;
    Countdown interstitialLoad_;
    Countdown interstitialShow_;
    bool closeNextEarly_ = false;
    std::vector<std::function<void()>> next_;
};

} // namespace fb

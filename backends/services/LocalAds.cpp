/*
 * Drives simulated ads with four countdowns, two for loading and two for showing, that advance
 * only in update. Calls from the game change the state at once but queue their events, so handlers
 * hear of them in the next update. A rewarded video goes by itself from loading to available, and
 * back to loading once shown, while an interstitial has to be requested again after each show.
 */
#include "backends/services/LocalAds.h"

#include "platform/Log.h"

namespace fb {

// A negative `left` means idle, so firing sets -1 and later ticks return false until the next
// start. Started with 1 and ticked by 0.4, it goes to 0.6, then 0.2, and fires on the third call.
bool LocalAds::Countdown::tick(double dt) {
    if (left < 0) return false;
    left -= dt;
    if (left > 0) return false;
    left = -1;
    return true;
}

void LocalAds::start(const std::string& appKey) {
    if (started_) return;
    started_ = true;
    log_.info("Local ads started (application key of " + std::to_string(appKey.size()) + " characters).");
    videoLoad_.start(settings_.loadSeconds);
}

void LocalAds::showRewardedVideo(const std::string& placement) {
    if (!started_ || !videoAvailable_ || settings_.failToShow) {
        // The reason is worked out now, since the state may have changed by the time the event
        // runs.
        std::string reason = !started_ ? "ads not started" : !videoAvailable_ ? "no video available" : "show failed";
        later([this, placement, reason] {
            if (events().rewardedShowFailed) events().rewardedShowFailed(placement, reason);
        });
        return;
    }
    // Cleared at once, so a second show in the same frame is refused.
    videoAvailable_ = false;
    placement_ = placement;
    later([this, placement] {
        if (events().rewardedAvailabilityChanged) events().rewardedAvailabilityChanged(false);
        if (events().rewardedOpened) events().rewardedOpened(placement);
    });
    watch_.start(settings_.watchSeconds);
    // The opened event is already queued, so closed follows it in the same update.
    if (closeNextEarly_) {
        closeNextEarly_ = false;
        closeEarly();
    }
}

void LocalAds::setVideosAvailable(bool available) {
    settings_.videosAvailable = available;
    settings_.failToShow = false;
    if (!available && videoAvailable_) {
        videoAvailable_ = false;
        later([this] {
            if (events().rewardedAvailabilityChanged) events().rewardedAvailabilityChanged(false);
        });
    }
    // While a video plays no load is started here, because its end starts one; a load under way is
    // not restarted.
    if (available && started_ && !videoAvailable_ && !videoLoad_.running() && !watch_.running())
        videoLoad_.start(settings_.loadSeconds);
}

void LocalAds::closeEarly() {
    if (watch_.running()) {
        // An idle countdown never fires, so update pays no reward for this video.
        watch_ = {};
        later([this, placement = placement_] {
            if (events().rewardedClosed) events().rewardedClosed(placement);
        });
        videoLoad_.start(settings_.loadSeconds);
    } else if (interstitialShow_.running()) {
        interstitialShow_ = {};
        later([this, placement = interstitialPlacement_] {
            if (events().interstitialClosed) events().interstitialClosed(placement);
        });
    } else {
        closeNextEarly_ = true;
    }
}

double LocalAds::secondsLeft() const {
    if (watch_.running()) return watch_.left;
    if (interstitialShow_.running()) return interstitialShow_.left;
    return 0;
}

void LocalAds::loadInterstitial() {
    if (!started_ || interstitialReady_ || interstitialLoad_.running()) return;
    interstitialLoad_.start(settings_.loadSeconds);
}

void LocalAds::showInterstitial(const std::string& placement) {
    if (!interstitialReady_ || settings_.failToShow) {
        later([this, placement] {
            if (events().interstitialShowFailed) events().interstitialShowFailed(placement, "no interstitial ready");
        });
        return;
    }
    interstitialReady_ = false;
    interstitialPlacement_ = placement;
    later([this, placement] {
        if (events().interstitialShown) events().interstitialShown(placement);
    });
    interstitialShow_.start(settings_.watchSeconds);
}

void LocalAds::showBanner() {
    if (!banner_) log_.info("Local ads: banner shown at the bottom of the screen.");
    banner_ = true;
}

void LocalAds::hideBanner() { banner_ = false; }

void LocalAds::update(double dt) {
    // Handlers may call back into the ads, which queues more events for the next frame.
    std::vector<std::function<void()>> due;
    due.swap(next_);
    for (auto& event : due) event();
    // Queued events arrive even while paused; only the countdowns stand still.
    if (paused_) return;

    if (videoLoad_.tick(dt)) {
        // The setting is read when the load ends, so a change made during the load counts. After
        // an unavailable result nothing reloads until setVideosAvailable(true).
        videoAvailable_ = settings_.videosAvailable;
        if (events().rewardedAvailabilityChanged) events().rewardedAvailabilityChanged(videoAvailable_);
    }
    if (watch_.tick(dt)) {
        if (events().rewardedRewarded) events().rewardedRewarded(placement_);
        later([this, placement = placement_] {
            if (events().rewardedClosed) events().rewardedClosed(placement);
        });
        // videoLoad_ was ticked above, so the new load first loses time in the next update.
        videoLoad_.start(settings_.loadSeconds);
    }
    if (interstitialLoad_.tick(dt)) {
        interstitialReady_ = settings_.videosAvailable;
        if (interstitialReady_ && events().interstitialReady) events().interstitialReady();
        if (!interstitialReady_ && events().interstitialLoadFailed) events().interstitialLoadFailed("no fill");
    }
    if (interstitialShow_.tick(dt) && events().interstitialClosed) events().interstitialClosed(interstitialPlacement_);
}

} // namespace fb

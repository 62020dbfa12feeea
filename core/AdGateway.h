// The ad gateway as the rest of the game asks it for advertisements: whether a rewarded video or
// an interstitial can be shown, showing one, and the requests of the game controller itself
// (offline gold, the interstitial at a level change). The surprise controller (rewards)
// implements it on the object of the game controller's surpriseController reference; without
// one no advertisement is shown and every video button stays disabled.
//
// A caller never gets its result from the call: it asks with its reward type (or the gateway's
// watch flag for its request) and hears the end of the video through VideoRewardReceiver.
#pragma once

#include "core/gameEnums.h"

#include <cstdint>

namespace forgebound {

// Indexes of showAds and isAdsAvail.
inline constexpr int32_t kAdsRewardedVideo = 0;
inline constexpr int32_t kAdsTimedInterstitial = 1;
inline constexpr int32_t kAdsOfflineGoldVideo = 2;
inline constexpr int32_t kAdsInterstitial = 3;

class AdGateway {
public:
    virtual ~AdGateway() = default;

    // 0 and 2: a rewarded video is available; 1: an interstitial is ready; anything else true.
    virtual bool isAdsAvail(int32_t adsIndex) const = 0;
    // 0 rewarded video, 1 the timed interstitial when it is due, 2 the offline-gold video,
    // 3 an interstitial now. Silences the game while it plays.
    virtual void showAds(int32_t adsIndex) = 0;
    // Marks the video as paying `type` and shows it (currVideoRewardTypes, then showAds(0)).
    virtual void requestVideo(VIDEO_ADS_REWARD_TYPE type) = 0;
    // Marks the video as the offline-gold one and shows it.
    virtual void doubleOfflineMoneyByWatchVideo() = 0;
    // Whether a video was available when the offline gold was offered (isOfflineVideoAvail).
    virtual bool offlineVideoAvailable() const = 0;
    // Shows an interstitial at a level change and marks it as such (the caller counts it).
    virtual void showNextLevelInterstitial() = 0;
};

} // namespace forgebound

// The ad gateway: the part of the surprise controller through which every rewarded video and
// every interstitial of the game goes. It starts the ad SDK, tells callers whether a video is
// available, shows videos and interstitials with the game's sound silenced, and routes each
// SDK result to the request that asked for it: the watch flags first, then the reward type
// (currVideoRewardTypes). What belongs to the game controller (a revival, offline gold) it calls
// itself; every other request hears its result through core's VideoRewardReceiver. It also
// offers the offline gold once it knows at start-up whether a video is available, and runs the
// timed interstitial.
//
// The online surprises (rewards/OnlineSurprise) sit beside it on the same object; they reach
// the gateway through these fields (isSurpriseWatch) and it reaches them through core's
// SurpriseOffers. Today's interstitial count is restored and reset by the daily quests' day change.
#pragma once

#include "core/AdGateway.h"
#include "core/GameEvents.h"
#include "core/GameStartListener.h"
#include "core/KeptWait.h"
#include "core/SummarySource.h"
#include "core/VideoRewardReceiver.h"
#include "core/defaultSaveEntries.h"

#include "platform/Component.h"

#include <cstdint>
#include <string>

namespace forgebound {

class mergeGameController;

class mergeSuppriseController : public fb::ComponentOf<mergeSuppriseController>,
                                public AdGateway,
                                public GameStartListener,
                                public SummarySource {
public:
    static constexpr const char* kTypeName = "mergeSuppriseController";

    // ------------------------------------------------------------------ gateway fields

    VIDEO_ADS_REWARD_TYPE currVideoRewardTypes = VIDEO_ADS_REWARD_TYPE::NONE; // what the running video pays
    bool isOfflineMoneyWatch = false;        // the running video triples the offline gold
    bool isOfflineVideoAvail = true;         // a video was available when the offline gold was offered
    bool isSurpriseWatch = false;            // the running video pays an accepted surprise
    bool isOpenDropBoxWatch = false;         // the running video opens a boss drop box
    bool isShopGetDiamondWatch = false;      // the running video pays the shop's gem video
    bool isShopGetCashWatch = false;         // the running video pays the shop's gold video
    bool isNextLevelShowInterstitle = false; // the interstitial on screen came with a level change
    bool inited = false;                     // the SDK handlers are registered
    bool isInitSDK = false;                  // the SDK was started
    bool isNeedShowInstrialAds = false;      // the timed interstitial is due
    float minInstrialInaterval = 120, maxInstrialInaterval = 300; // bounds of the timed wait, seconds
    float instrialAdsInterval = 60;                               // the wait drawn last
    bool isMusicOn = false;           // music played when the last advertisement was asked for
    bool isSoundEffectOn = false;     // sound effects were on then
    int32_t instrialShowCountNum = 0; // eligible showInstrialAds calls since its last interstitial

    // What this run's videos did, for the headless summary.
    int64_t videosRequested = 0, videosRewarded = 0, videosAbandoned = 0, videosFailed = 0;

    // ------------------------------------------------------------------ lifecycle

    mergeSuppriseController();
    void fields(fb::Fields& f) override;
    void awake() override;
    // Starts the timed interstitial and listens for the app's pauses.
    void start() override;
    // Unregisters the SDK handlers, which point at this component.
    void onDestroy() override;
    void startGame(bool newGame) override;
    void writeSummary(fb::Json& game) const override;

    // ------------------------------------------------------------------ operations

    // Starts the SDK once and registers its handlers; shows the bottom banner.
    void initAdsSdk();
    bool isAdsAvail(int32_t adsIndex) const override;
    void showAds(int32_t adsIndex) override;
    void requestVideo(VIDEO_ADS_REWARD_TYPE type) override;
    // 1 loads an interstitial; other values do nothing.
    void adsFetch(int32_t adsIndex);
    // The application went to the background (true) or came back (AppPaused).
    void pauseAds(bool isPause);
    void doubleOfflineMoneyByWatchVideo() override;
    // The drop-box window's video button: when a video is available, marks it as opening a boss
    // drop box (isOpenDropBoxWatch) and shows it.
    void watchVideoToOpenDropBox();
    bool offlineVideoAvailable() const override { return isOfflineVideoAvail; }
    void showNextLevelInterstitial() override;
    // Carries out the result of a video asked for with a reward type, then clears the type.
    void onGetVideoRewardResult(VIDEO_ADS_REWARD_TYPE videoType, bool isFinishedWatch);

    // The timed interstitial: a random wait, then it is due (showAds(1) shows it while due).
    void startInvokeInstrialAds();
    void InstrialAdsInterval();
    // Every third eligible call shows an interstitial.
    void showInstrialAds();

    // ------------------------------------------------------------------ SDK handlers

    void actionForSdkRewardDidOpen(const std::string& placement);
    void actionForSdkRewardDidClick(const std::string& placement);
    void actionForSdkRewardDidGiven(const std::string& placement);
    void actionForSdkRewardDidClose(const std::string& placement);
    void actionForSdkRewardDidAbandon(const std::string& placement);
    void RewardedVideoAvailabilityChangedEvent(bool available);
    void actionForInterstitialDidClose(const std::string& placement);

private:
    mergeGameController* game() const;
    // The first set watch flag, cleared, with its result routed; false when none was set.
    bool handleWatchFlag(bool watched);
    // Tells every VideoRewardReceiver of the scene.
    template <class Call> void tellReceivers(Call call);
    void silenceSound();
    void restoreSound();
    // The surprise wait starts over after a video; after the offline gold's it goes on (resumeSurprises).
    void startSurprises(bool offlineGoldSettled = false);
    void logCallback(const std::string& name, const std::string& placement);

    bool videoRunning_ = false; // a rewarded video was asked for and has not ended
    bool videoPaid_ = false;    // the running video reported its reward
    KeptWait interstitialWait_{"InstrialAdsInterval", kInterstitialWaitLeftKey};
    bool entryHandled_ = false; // the news of a video after the game started made its one offer
    Subscriptions subscriptions_;
};

} // namespace forgebound

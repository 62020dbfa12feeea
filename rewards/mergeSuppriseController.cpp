/*
 * Runs the game's rewarded videos and interstitials through the platform's ads service and brings
 * each result back to whoever asked for it. A request marks its reason, either as a watch flag or
 * as a reward type, then silences the game and shows the ad; the SDK handlers later read that
 * mark, clear it and tell the receivers whether the video paid. The sound state noted when the ad
 * is shown decides what comes back on once it ends. Alongside this, a repeating random wait marks
 * when a timed interstitial is due, and the first availability news after a game starts may open
 * the offline gold or a surprise.
 */
#include "rewards/mergeSuppriseController.h"

#include "core/GameReports.h"
#include "core/OfflineGoldView.h"
#include "core/STGDataController.h"
#include "core/SurpriseOffers.h"
#include "core/defaultSaveEntries.h"
#include "core/mergeGameController.h"

#include "platform/Ads.h"
#include "platform/AudioSource.h"
#include "platform/DateTime.h"
#include "platform/Engine.h"
#include "platform/SaveFiles.h"
#include "platform/Services.h"

#include <vector>

namespace forgebound {
namespace {

// The placement comes back in every SDK callback, and the close and failure handlers compare it
// with kOfflineGoldPlacement, so the two rewarded placements must stay different.
constexpr const char* kRewardedPlacement = "rewardvideo201901";
constexpr const char* kOfflineGoldPlacement = "offlineGoldDoubleVideo";
constexpr const char* kInterstitialPlacement = "video201901";

} // namespace

// The delayed calls are made by name, so the first string must match the one that
// startInvokeInstrialAds and startGame pass to invoke, cancelInvoke and isInvoking.
mergeSuppriseController::mergeSuppriseController() {
    method("InstrialAdsInterval", &mergeSuppriseController::InstrialAdsInterval);
    method("showInstrialAds", &mergeSuppriseController::showInstrialAds);
    method("startInvokeInstrialAds", &mergeSuppriseController::startInvokeInstrialAds);
}

void mergeSuppriseController::fields(fb::Fields& f) {
    f("minInstrialInaterval", minInstrialInaterval)("maxInstrialInaterval", maxInstrialInaterval);
    f("instrialAdsInterval", instrialAdsInterval);
}

mergeGameController* mergeSuppriseController::game() const { return engine().singleton<mergeGameController>(); }

void mergeSuppriseController::awake() { initAdsSdk(); }

// The wait starts here even before a game has begun; startGame then replaces it if a saved rest of
// a wait exists.
void mergeSuppriseController::start() {
    startInvokeInstrialAds();
    if (mergeGameController* g = game())
        subscriptions_.add(g->events().subscribe<AppPaused>([this](const AppPaused& p) { pauseAds(p.paused); }));
}

// The handlers given to the ads service capture this object, so they are replaced by an empty set
// before it goes away. Without a finished initAdsSdk there is nothing to take back.
void mergeSuppriseController::onDestroy() {
    if (!inited) return;
    engine().services().ads().setEvents({});
    inited = false;
}

// Clearing entryHandled_ lets the next availability news make the entry offer once more for this
// game.
void mergeSuppriseController::startGame(bool newGame) {
    entryHandled_ = false;
    if (mergeGameController* g = game()) {
        interstitialWait_.start(*this, engine().saves(), g->events(), !newGame);
        // A restarted game waits for its interstitial what was left of the wait it saved; a wait
        // the gateway's start scheduled before the game began becomes that rest.
        if (interstitialWait_.holdsWait() && isInvoking("InstrialAdsInterval")) {
            // Cancelled first, so that the wait scheduled by start does not run beside the
            // restored one and fire InstrialAdsInterval twice.
            cancelInvoke("InstrialAdsInterval");
            invoke("InstrialAdsInterval", interstitialWait_.firstWait(instrialAdsInterval, maxInstrialInaterval));
        }
    }
    // Today's interstitial count comes with the day change of the daily quests.
    adsFetch(kAdsRewardedVideo);
    adsFetch(kAdsTimedInterstitial);
}

// ---------------------------------------------------------------- start-up of the SDK

void mergeSuppriseController::initAdsSdk() {
    // The SDK is started and the handlers are set only while inited is false, so a repeated call
    // merely shows the banner again. The handlers are in place before the banner is asked for.
    fb::Services& services = engine().services();
    fb::Ads& ads = services.ads();
    if (!inited) {
        ads.start(services.settings().adsAppKey);
        fb::AdsEvents events;
        events.rewardedOpened = [this](const std::string& p) { actionForSdkRewardDidOpen(p); };
        events.rewardedClicked = [this](const std::string& p) { actionForSdkRewardDidClick(p); };
        events.rewardedClosed = [this](const std::string& p) { actionForSdkRewardDidClose(p); };
        events.rewardedAvailabilityChanged = [this](bool available) {
            RewardedVideoAvailabilityChangedEvent(available);
        };
        events.rewardedRewarded = [this](const std::string& p) { actionForSdkRewardDidGiven(p); };
        // A video that could not be shown ends here; the handler settles the request as unpaid and
        // brings the sound back. The error text is dropped.
        events.rewardedShowFailed = [this](const std::string& p, const std::string&) {
            actionForSdkRewardDidAbandon(p);
        };
        events.interstitialClosed = [this](const std::string& p) { actionForInterstitialDidClose(p); };
        // An interstitial that fails to show silenced the game all the same: its end restores it.
        events.interstitialShowFailed = [this](const std::string& p, const std::string&) {
            actionForInterstitialDidClose(p);
        };
        ads.setEvents(std::move(events));
    }
    inited = true;
    isInitSDK = true;
    ads.showBanner();
}

// ---------------------------------------------------------------- asking

bool mergeSuppriseController::isAdsAvail(int32_t adsIndex) const {
    fb::Ads& ads = engine().services().ads();
    switch (adsIndex) {
    case kAdsRewardedVideo:
    case kAdsOfflineGoldVideo: return ads.isRewardedVideoAvailable();
    case kAdsTimedInterstitial: return ads.isInterstitialReady();
    // Other indexes, kAdsInterstitial among them, count as available without asking the service.
    // That is why showInstrialAds asks with kAdsTimedInterstitial although it shows
    // kAdsInterstitial.
    default: return true;
    }
}

// Shows the ad without checking that one is available. For a video, the caller must have set its
// watch flag or reward type before this call, because the result is routed by that mark alone.
void mergeSuppriseController::showAds(int32_t adsIndex) {
    mergeGameController* g = game();
    fb::AudioSource* music = g ? g->component<fb::AudioSource>(g->audioController) : nullptr;
    fb::AudioSource* effects = g ? g->component<fb::AudioSource>(g->soundEffectController) : nullptr;
    // Both states are read before silenceSound, which stops the music and mutes the effects; read
    // afterwards they would be false and restoreSound would leave the game silent. Without a game
    // both are false.
    isMusicOn = music && music->isPlaying();
    isSoundEffectOn = effects && !effects->mute;
    fb::Ads& ads = engine().services().ads();
    switch (adsIndex) {
    case kAdsRewardedVideo:
    case kAdsOfflineGoldVideo:
        silenceSound();
        ++videosRequested;
        videoRunning_ = true;
        // Cleared for each new video, so that a reward paid by the previous one does not hide that
        // this one was abandoned.
        videoPaid_ = false;
        ads.showRewardedVideo(adsIndex == kAdsRewardedVideo ? kRewardedPlacement : kOfflineGoldPlacement);
        break;
    case kAdsTimedInterstitial:
        // Nothing is shown while the timed interstitial is not due, so the sound stays as it is.
        if (!isNeedShowInstrialAds) return;
        silenceSound();
        ads.showInterstitial(kInterstitialPlacement);
        break;
    case kAdsInterstitial:
        silenceSound();
        ads.showInterstitial(kInterstitialPlacement);
        break;
    default: break;
    }
}

// The type is kept until onGetVideoRewardResult clears it, whether the video pays, closes or
// fails.
void mergeSuppriseController::requestVideo(VIDEO_ADS_REWARD_TYPE type) {
    currVideoRewardTypes = type;
    showAds(kAdsRewardedVideo);
}

// Only the timed interstitial index loads anything; any other index returns without effect.
void mergeSuppriseController::adsFetch(int32_t adsIndex) {
    if (adsIndex == kAdsTimedInterstitial) engine().services().ads().loadInterstitial();
}

void mergeSuppriseController::pauseAds(bool isPause) { engine().services().ads().setPaused(isPause); }

void mergeSuppriseController::doubleOfflineMoneyByWatchVideo() {
    isOfflineMoneyWatch = true;
    showAds(kAdsOfflineGoldVideo);
}

void mergeSuppriseController::watchVideoToOpenDropBox() {
    // Checked before the flag is set: with no video to show, a flag left up would claim the result
    // of a later, unrelated video.
    if (!isAdsAvail(kAdsRewardedVideo)) return;
    isOpenDropBoxWatch = true;
    showAds(kAdsRewardedVideo);
}

void mergeSuppriseController::showNextLevelInterstitial() {
    showAds(kAdsInterstitial);
    isNextLevelShowInterstitle = true;
}

// ---------------------------------------------------------------- sound

void mergeSuppriseController::silenceSound() {
    // The hero has an audio source of its own, so muting the shared effects source would not quiet
    // it.
    mergeGameController* g = game();
    if (!g) return;
    if (auto* effects = g->component<fb::AudioSource>(g->soundEffectController)) effects->setMute(true);
    if (auto* hero = g->component<fb::AudioSource>(g->currHero)) hero->setMute(true);
    if (auto* music = g->component<fb::AudioSource>(g->audioController)) music->stop();
}

void mergeSuppriseController::restoreSound() {
    mergeGameController* g = game();
    if (!g) return;
    if (isMusicOn)
        if (auto* music = g->component<fb::AudioSource>(g->audioController)) music->play();
    // The hero follows the effects setting: if the effects were muted before the ad, the hero
    // stays muted as well.
    if (isSoundEffectOn) {
        if (auto* effects = g->component<fb::AudioSource>(g->soundEffectController)) effects->setMute(false);
        if (auto* hero = g->component<fb::AudioSource>(g->currHero)) hero->setMute(false);
    }
}

// ---------------------------------------------------------------- routing results

template <class Call> void mergeSuppriseController::tellReceivers(Call call) {
    // Collected first: a receiver may change the tree (close a window, add a cell).
    std::vector<VideoRewardReceiver*> receivers;
    for (fb::Object* root : engine().roots())
        for (VideoRewardReceiver* r : root->getComponentsInChildren<VideoRewardReceiver>(true)) receivers.push_back(r);
    for (VideoRewardReceiver* r : receivers) call(*r);
}

// Settles at most one raised flag and returns true if it found one, even when the video did not
// pay. False means no flag was up, so the result belongs to the reward type, if one is set.
bool mergeSuppriseController::handleWatchFlag(bool watched) {
    mergeGameController* g = game();
    struct flagRoute {
        bool mergeSuppriseController::*flag;
        VIDEO_WATCH_FLAG kind;
    };
    // The order decides which flag goes first. With isOfflineMoneyWatch and isShopGetCashWatch
    // both up, a paid video settles the offline gold, and the close that follows finds the cash
    // flag and reports it as not watched.
    static constexpr flagRoute kFlags[] = {
        {&mergeSuppriseController::isOfflineMoneyWatch, VIDEO_WATCH_FLAG::OFFLINE_MONEY},
        {&mergeSuppriseController::isSurpriseWatch, VIDEO_WATCH_FLAG::SURPRISE},
        {&mergeSuppriseController::isOpenDropBoxWatch, VIDEO_WATCH_FLAG::OPEN_DROP_BOX},
        {&mergeSuppriseController::isShopGetDiamondWatch, VIDEO_WATCH_FLAG::SHOP_GET_DIAMOND},
        {&mergeSuppriseController::isShopGetCashWatch, VIDEO_WATCH_FLAG::SHOP_GET_CASH},
    };
    for (const flagRoute& route : kFlags) {
        if (!(this->*route.flag)) continue;
        // Cleared before anyone hears of it, so a receiver may ask for the next video at once.
        this->*route.flag = false;
        if (route.kind == VIDEO_WATCH_FLAG::OFFLINE_MONEY) {
            if (!g) return true;
            // An unfinished video still pays the offline gold once, through getOfflineGold(1). The
            // surprises are left to the close or failure handler, which calls startSurprises
            // itself.
            if (!watched) {
                g->getOfflineGold(1);
                return true;
            }
            g->getOfflineGoldDouble();
            if (OfflineGoldView* window = g->offlineGoldView()) window->hideOfflineGoldWindow();
            startSurprises(true);
            return true;
        }
        tellReceivers([&](VideoRewardReceiver& r) { r.watchResult(route.kind, watched); });
        // Published after the receivers have heard the result, and only for a surprise whose video
        // was watched to its reward.
        if (route.kind == VIDEO_WATCH_FLAG::SURPRISE && watched && g) g->events().publish(SurpriseGranted{});
        return true;
    }
    return false;
}

// The field is cleared before the receivers run, so one of them may request the next video without
// its new type being wiped. The parameter is a copy and keeps the old type. The boss revive is
// carried out here, then announced to the receivers like any other type.
void mergeSuppriseController::onGetVideoRewardResult(VIDEO_ADS_REWARD_TYPE videoType, bool isFinishedWatch) {
    currVideoRewardTypes = VIDEO_ADS_REWARD_TYPE::NONE;
    if (videoType == VIDEO_ADS_REWARD_TYPE::NONE) return;
    if (isFinishedWatch && videoType == VIDEO_ADS_REWARD_TYPE::BOSS_FIGHT_REVIVE)
        if (mergeGameController* g = game()) g->reviveHeroToFight();
    tellReceivers([&](VideoRewardReceiver& r) { r.videoResult(videoType, isFinishedWatch); });
}

// True resumes the surprises after the offline gold video, false starts their wait. The handlers
// derive it from the placement: "offlineGoldDoubleVideo" gives true, "rewardvideo201901" false.
void mergeSuppriseController::startSurprises(bool offlineGoldSettled) {
    mergeGameController* g = game();
    SurpriseOffers* surprises = g ? g->surpriseOffers() : nullptr;
    if (!surprises) return;
    if (offlineGoldSettled)
        surprises->resumeSurprises();
    else
        surprises->startInvokeSurprise();
}

// ---------------------------------------------------------------- SDK handlers

void mergeSuppriseController::logCallback(const std::string& name, const std::string& placement) {
    engine().log().info("===> " + name + " Callback at: " + placement);
}

void mergeSuppriseController::actionForSdkRewardDidOpen(const std::string& placement) {
    logCallback("actionForSdkRewardDidOpen", placement);
}

void mergeSuppriseController::actionForSdkRewardDidClick(const std::string& placement) {
    logCallback("actionForSdkRewardDidClick", placement);
}

void mergeSuppriseController::actionForSdkRewardDidGiven(const std::string& placement) {
    logCallback("actionForSdkRewardDidGiven", placement);
    mergeGameController* g = game();
    if (g) {
        // The watched video is counted even when no GameReports component exists to send the new
        // total.
        const int64_t watched = g->countWatchedVideo();
        if (GameReports* reports = g->component<GameReports>(g->gameServicesController))
            reports->ReportScoreWithGlobalID("watchAds", watched);
    }
    ++videosRewarded;
    videoPaid_ = true;
    // One video pays one request: when a watch flag took the reward, a reward type marked as well
    // hears that its video did not pay.
    const bool flagPaid = handleWatchFlag(true);
    // Worked out before onGetVideoRewardResult, which resets currVideoRewardTypes to NONE;
    // VideoEnded would otherwise lose the paid type. When a flag took the reward it carries NONE.
    const VIDEO_ADS_REWARD_TYPE paid = flagPaid ? VIDEO_ADS_REWARD_TYPE::NONE : currVideoRewardTypes;
    if (currVideoRewardTypes != VIDEO_ADS_REWARD_TYPE::NONE) onGetVideoRewardResult(currVideoRewardTypes, !flagPaid);
    if (g) g->events().publish(VideoEnded{placement, true, paid});
    restoreSound();
}

void mergeSuppriseController::actionForSdkRewardDidClose(const std::string& placement) {
    logCallback("actionForSdkRewardDidClose", placement);
    // A video closed after it paid has already been heard of as rewarded.
    const bool abandoned = videoRunning_ && !videoPaid_;
    if (abandoned) ++videosAbandoned;
    videoRunning_ = false;
    // After a paid video the flag and the type that it settled are already cleared, so these two
    // calls reach only requests that are still open.
    handleWatchFlag(false);
    if (currVideoRewardTypes != VIDEO_ADS_REWARD_TYPE::NONE) onGetVideoRewardResult(currVideoRewardTypes, false);
    if (mergeGameController* g = game(); g && abandoned) g->events().publish(VideoEnded{placement, false});
    startSurprises(placement == kOfflineGoldPlacement);
    restoreSound();
}

void mergeSuppriseController::actionForSdkRewardDidAbandon(const std::string& placement) {
    logCallback("actionForSdkRewardDidAbandon", placement);
    ++videosFailed;
    // With the video no longer running, a close arriving after the failure is not counted as
    // abandoned too.
    videoRunning_ = false;
    handleWatchFlag(false);
    if (currVideoRewardTypes != VIDEO_ADS_REWARD_TYPE::NONE) onGetVideoRewardResult(currVideoRewardTypes, false);
    if (mergeGameController* g = game()) g->events().publish(VideoEnded{placement, false});
    startSurprises(placement == kOfflineGoldPlacement);
    restoreSound();
}

void mergeSuppriseController::RewardedVideoAvailabilityChangedEvent(bool available) {
    logCallback(available ? "actionForRewardLoadsucceed" : "actionForRewardLoadFail", "");
    mergeGameController* g = game();
    // The game is not there yet (a notice about the save is open): the next change offers it.
    if (!g || !g->hasSaveData()) return;
    // Only the first news after a returning game starts makes an offer: its offline gold, or else
    // a surprise. Every video ends with such news, and the surprises keep their own wait: offering
    // one each time (the leave flag stays after a pause) made them come every few seconds.
    if (entryHandled_) return;
    // Set before the returning-game check, so a game that was not just entered also uses up its
    // one chance, and later news makes no offer. News that no video is available counts as well.
    entryHandled_ = true;
    if (!g->isJustEnterGame()) return;
    if (!isOfflineMoneyWatch && !g->offlineGoldHandled()) {
        // Stored before findOfflineGold, so the value is current while that call runs.
        isOfflineVideoAvail = available;
        g->findOfflineGold();
        engine().saves().setBool(std::string(kLeaveGameFlagKey), false);
        return;
    }
    if (SurpriseOffers* surprises = g->surpriseOffers()) surprises->showFlyingSurprise();
}

void mergeSuppriseController::actionForInterstitialDidClose(const std::string& placement) {
    logCallback("actionForInterstitialDidClose", placement);
    isNextLevelShowInterstitle = false;
    restoreSound();
    // The shown interstitial is used up, so the next one is loaded right away. This also runs
    // after a failed show.
    adsFetch(kAdsTimedInterstitial);
}

// ---------------------------------------------------------------- timed interstitial

void mergeSuppriseController::startInvokeInstrialAds() {
    cancelInvoke("InstrialAdsInterval");
    instrialAdsInterval = engine().random().range(minInstrialInaterval, maxInstrialInaterval);
    isNeedShowInstrialAds = false;
    invoke("InstrialAdsInterval", interstitialWait_.firstWait(instrialAdsInterval, maxInstrialInaterval));
}

// When the wait ends the interstitial becomes due. If none is ready, or the tutorial is
// unfinished, startInvokeInstrialAds lowers the flag again and begins another wait; otherwise it
// stays up and no new wait is scheduled here. The log line therefore shows the outcome.
void mergeSuppriseController::InstrialAdsInterval() {
    isNeedShowInstrialAds = true;
    mergeGameController* g = game();
    if (!isAdsAvail(kAdsTimedInterstitial) || !g || !g->isTutorialFinished()) startInvokeInstrialAds();
    engine().log().info(std::string("===> InstrialAdsInterval isNeedShowInstrialAds is : ") +
                        (isNeedShowInstrialAds ? "True" : "False"));
}

void mergeSuppriseController::showInstrialAds() {
    mergeGameController* g = game();
    if (!g || !g->hasSaveData() || !isAdsAvail(kAdsTimedInterstitial)) return;
    // Level 3 is the first that can show one. With a daily maximum of 5, counts 0 to 4 pass and 5
    // is refused.
    if (g->levelInPlay() <= 2 || g->interstitialsToday() >= g->data().adsGetInterstitialEveryDayMaxTimes) return;
    // Shows one interstitial for every third call that passed the checks above: the counter goes
    // 1, 2, then 3 shows the ad and is set back to 0. Calls refused earlier do not advance it.
    if (++instrialShowCountNum < 3) return;
    instrialShowCountNum = 0;
    showAds(kAdsInterstitial);
    g->interstitialsToday() += 1;
}

// ---------------------------------------------------------------- summary

void mergeSuppriseController::writeSummary(fb::Json& out) const {
    // Without a game the interstitial count is written as 0 and offlineGold as null, so both keys
    // are still present.
    mergeGameController* g = game();
    out["ads"] = {{"videosRequested", videosRequested},
                  {"videosRewarded", videosRewarded},
                  {"videosAbandoned", videosAbandoned},
                  {"videosFailed", videosFailed},
                  {"interstitialsToday", g ? g->interstitialsToday() : 0}};
    if (g)
        g->writeOfflineGoldSummary(out);
    else
        out["offlineGold"] = nullptr;
}

} // namespace forgebound

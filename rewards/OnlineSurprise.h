// The online surprises, the part of the surprise controller that sits beside the ad gateway on
// its object: every invokeSurpriseInterval seconds, while a rewarded video is available, a flying
// surprise and an information button appear; a tap opens the surprise menu with one gift drawn by
// weight from surpriseAttribs (gems, gold, doubled attack or critical rate, double monster gold,
// pet shards, an extra ability; most need a video, the entry at index 5 never does). The gateway
// reaches it through core's SurpriseOffers and pays an accepted video gift through its watch flag;
// a fight reads the double gold through core's SurpriseEffects. The menu's looks are drawn by the
// surprise window (ui/SurpriseWindow) from the offer held here.
#pragma once

#include "core/GameStartListener.h"
#include "core/KeptWait.h"
#include "core/SummarySource.h"
#include "core/SurpriseEffects.h"
#include "core/SurpriseOffers.h"
#include "core/VideoRewardReceiver.h"
#include "core/defaultSaveEntries.h"

#include "platform/Component.h"

#include <cstdint>
#include <string>
#include <vector>

namespace forgebound {

class mergeGameController;

// The gifts of a surprise. Stored and compared as integers; never renumber.
enum class ONLINE_SURPRISE_TYPE : int32_t {
    GET_DIAMOND_AFTER_VIDEO = 0,
    GET_MONEY_AFTER_VIDEO = 1,
    GET_DOUBLE_ATTACK_MOVESPEED_AFTER_VIDEO = 2,
    GET_DOUBLE_CRITICAL_AFTER_VIDEO = 3,
    GET_DOUBLE_DOUBLE_MONEY_MONSTER_AFTER_VIDEO = 4,
    GET_FREE_MONEY = 5,
    GET_FREE_DIAMOND = 6,
    GET_PET_FRAGMENTS = 7,
    GET_EXTRA_ABILITY = 8,
};
inline constexpr int kSurpriseTypeCount = 9;

class OnlineSurprise : public fb::ComponentOf<OnlineSurprise>,
                       public SurpriseOffers,
                       public SurpriseEffects,
                       public VideoRewardReceiver,
                       public GameStartListener,
                       public SummarySource {
public:
    static constexpr const char* kTypeName = "OnlineSurprise";

    // One offer of the list.
    struct surpriseAttri {
        ONLINE_SURPRISE_TYPE type = ONLINE_SURPRISE_TYPE::GET_FREE_MONEY;
        std::string surpriseTitleSprite;
        std::string surpriseTitleText, surpriseTitleText_cn;     // heading of the menu
        std::string surpriseContentText, surpriseContentText_cn; // content of the types without an amount
        float surpriseShowRate = 0;                              // relative weight

        void fields(fb::Fields& f);
    };

    // The offer on the menu and the timed gifts running.
    struct surpriseMenuAttri {
        ONLINE_SURPRISE_TYPE currSurpriseType = ONLINE_SURPRISE_TYPE::GET_FREE_MONEY;
        double currSurpriseValue = 0;  // amount or duration of the offer
        int32_t currSurpriseIndex = 0; // its entry in surpriseAttribs
        bool isSurpriseDoubleAttack = false, isSurpriseDoubleCritical = false, isSurpriseDoubleMonsterMoney = false;
        std::vector<surpriseAttri> surpriseAttribs;

        void fields(fb::Fields& f);
    };

    fb::ObjectRef flyingSurpriseObj, surpriseMenu, surpriseInforBtn;
    fb::ObjectRef coinCashPrefab, diamondPrefab;
    int32_t invokeSurpriseInterval = 90; // seconds between the end of one surprise and the next
    double longSurpriseDuration = 180;   // seconds of the timed gifts
    float surpriseShowSeconds = 30;      // an unclaimed announcement leaves after this
    surpriseMenuAttri surpriseMenuAttris;

    // What this run's surprises did, for the headless summary.
    int64_t surprisesShown = 0, surprisesAccepted = 0, surprisesGranted = 0;

    OnlineSurprise();
    void fields(fb::Fields& f) override;
    void startGame(bool newGame) override;
    void watchResult(VIDEO_WATCH_FLAG flag, bool watched) override;
    void writeSummary(fb::Json& game) const override;
    bool isSurpriseDoubleMonsterMoney() const override { return surpriseMenuAttris.isSurpriseDoubleMonsterMoney; }

    void startInvokeSurprise() override;
    void resumeSurprises() override;
    void showFlyingSurprise() override;
    void stopInvokeSurprise();
    // The wait ended: announce, or wait once more while no video is available.
    void showSurpriseInfor();
    // An unclaimed announcement leaves and the wait starts over.
    void autoStopShowSurpriseInfor();
    // Opens the menu with a new offer.
    void showSurprise();
    void acceptSurpriseGift();
    void rejectSurpriseGift();
    // Grants the video gift on the menu (its video paid).
    void finishWatchVideoAndGetGift();
    void startDoubleMonsterMoney(float duration);
    void finishDoubleMonsterMoney();

    // Whether an offer of this type needs a video.
    static bool needsVideo(ONLINE_SURPRISE_TYPE type);
    // The entry drawn by weight (index 0 when the draws run out), before the no-video fallback.
    int32_t drawOffer();

private:
    KeptWait wait_{"showSurpriseInfor", kSurpriseWaitLeftKey};
    bool waitingKeptRest_ = false; // the pending wait is the rest the saved game had left
    mergeGameController* game() const;
    // Whether the game can grant this type now (its boost, pets or abilities are there, and a
    // timed gift of the kind is not running already).
    bool grantable(ONLINE_SURPRISE_TYPE type) const;
    void setOffer(int32_t index);
    void closeMenu();
    void countGrant();
    void refreshView();
};

} // namespace forgebound

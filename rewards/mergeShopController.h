// The shop's video rows and their daily counts: gems for a video and gold for a video, each a
// limited number of times a day (adsGetDiamondMoneyMaxTimes) with a cooldown after each paid
// video, and the free pet shards row, which shares the cooldown. Cooldowns count down every 0.1 s
// and resume after a restart from the stored time left less the time since the last save; the
// daily counts are stored as soon as they change and start at 0 on a new day (the daily quests
// decide the day). The equipment rows of the shop window are priced and sold by the boards
// (board/BoardPurchases).
#pragma once

#include "core/GameEvents.h"
#include "core/GameStartListener.h"
#include "core/SummarySource.h"
#include "core/VideoRewardReceiver.h"

#include "platform/Component.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace forgebound {

class mergeGameController;

// The video rows of the shop, by value. Never renumber.
enum class SHOP_BUY_TYPE : int32_t {
    SHOP_DIAMOND_VIDEO = 0,
    SHOP_CASH_VIDEO = 1,
    SHOP_FREE_PET_SHARDS = 8,
};

class mergeShopController : public fb::ComponentOf<mergeShopController>,
                            public GameStartListener,
                            public VideoRewardReceiver,
                            public SummarySource {
public:
    static constexpr const char* kTypeName = "mergeShopController";

    // One video row.
    struct shopBuyItemAttri {
        int32_t type = 0;              // its SHOP_BUY_TYPE value
        double minNum = 0, maxNum = 0; // amount range (gems, shards) or the gold factor (maxNum)
        double num = 0;                // gold of the gold row, worked out when the page is drawn
        float intervalTime = 0;        // cooldown after a paid video, seconds
        float currInterval = 0;        // cooldown left; 0 is ready

        void fields(fb::Fields& f);
    };

    std::vector<shopBuyItemAttri> shopBuyItems;  // one per SHOP_BUY_TYPE, found by its type
    int32_t currShopAdsGetDiamondTimes = 0;      // gem videos started today
    int32_t currShopAdsGetMoneyTimes = 0;        // gold videos started today
    fb::ObjectRef coinCashPrefab, diamondPrefab; // pooled flying gold coin and gem

    mergeShopController();
    void fields(fb::Fields& f) override;
    // Listens for the shop's equipment rows bought (the summary's purchases of the day).
    void start() override;
    void prepareGame(bool newGame) override;
    void videoResult(VIDEO_ADS_REWARD_TYPE type, bool watched) override;
    void watchResult(VIDEO_WATCH_FLAG flag, bool watched) override;
    void writeSummary(fb::Json& game) const override;

    // The row's button: starts its video (0 gems, 1 gold, 8 pet shards) when the row is ready.
    void getMoneyByWatchVideoClick(int32_t index);
    // Pays the gem (0) or gold (1) video.
    void getShopBuyVideoReward(int32_t type);
    void startWatchFinishedInterval(int32_t index);
    void restartGameWatchFinishedInterval(int32_t index);
    void processGemsWatchFinishedInterval();
    void processCashWatchFinishedInterval();
    void processShardsWatchFinishedInterval();
    void saveAdsDiamondMoneyTimes();
    void loadAdsDiamondMoneyTimes();
    // A new day: both counters and the interstitial count start at 0.
    void resetAdsDiamondMoneyTimes();

    // The row of that value, or nullptr when the scene has none.
    shopBuyItemAttri* row(int32_t index);
    const shopBuyItemAttri* row(int32_t index) const;
    // Today's videos of row 0 or 1, and the daily limit.
    int32_t videosToday(int32_t index) const;
    int32_t videosPerDay() const;
    // Whether row index's button can start a video now (video available, ready, under the limit).
    bool canWatch(int32_t index) const;
    // Whether the Shop button calls for attention: a video can be shown, not both daily counts
    // are used up, and the gem row or the gold row is out of its cooldown.
    bool isVideoRowWaiting() const;
    // The gold the gold row pays now (maxNum times the current monster's gold worth).
    double cashRowAmount() const;
    // Whether a row is waiting for its video: its button stays off until the video ends.
    bool isWaitingForVideo(int32_t index) const;

private:
    // An equipment row of the shop window was bought (kind 0 weapons, 1 armors, 2 helmets).
    void countPurchase(int32_t kind, int32_t level);
    mergeGameController* game() const;
    void tick(int32_t index);
    // The row's cooldown loses `seconds`; at its end the ticks stop and the buttons redraw.
    void passTime(int32_t index, float seconds);
    static const char* tickName(int32_t index);
    float* storedLeft(int32_t index) const;

    template <int I> void watchClick() { getMoneyByWatchVideoClick(I); }

    int32_t waitingRow_ = -1;                    // the row whose video is under way
    std::map<std::string, int32_t> boughtToday_; // "weapon 3" -> purchases of this run's day
    Subscriptions subscriptions_;
};

} // namespace forgebound

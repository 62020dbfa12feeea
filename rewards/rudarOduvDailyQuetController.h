// The daily quests: a fixed list (scene data) counting the player's actions of one calendar day
// (log-in, shop purchases, merges, kills, boss kills, boss boxes, surprises). A finished quest pays
// its reward once, as flying gems or gold, doubled when the player watches a video for it. Each
// quest keeps its progress and paid flag under its own keys of the default save file.
//
// The day change belongs here: at the start of a game and whenever the local date moves on while
// the game runs, the counts of a new day start at 0, together with the shop's video counters and
// the interstitial count; a change while the game runs is published as DayChanged. A clock moved
// back never resets a second time. What the quests count comes to them as game events (kills,
// merges, shop purchases, surprises); the daily quest window (ui/DailyQuestWindow) draws the list.
#pragma once

#include "core/GameEvents.h"
#include "core/GameStartListener.h"
#include "core/SummarySource.h"
#include "core/VideoRewardReceiver.h"
#include "core/gameEnums.h"

#include "platform/Component.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace forgebound {

class mergeGameController;

// What a quest pays. Stored and compared as integers; never renumber.
enum class DAILY_QUEST_REWARD_TYPE : int32_t { DIAMOND_TYPE = 0, MONEY_TYPE = 1 };

class rudarOduvDailyQuetController : public fb::ComponentOf<rudarOduvDailyQuetController>,
                                     public GameStartListener,
                                     public VideoRewardReceiver,
                                     public SummarySource {
public:
    static constexpr const char* kTypeName = "rudarOduvDailyQuetController";

    // One quest of the list.
    struct questAttri {
        DAILY_QUEST_TYPE type = DAILY_QUEST_TYPE::DAILY_OPEN;
        int32_t questNum = 1;        // target count
        int32_t currProgressNum = 0; // today's count, never above questNum
        bool isRewarded = false;     // today's reward was paid
        std::string storeKeyStr;     // key of the progress; + "IsRewarded" for the paid flag
        std::string questIcon;       // sprite
        DAILY_QUEST_REWARD_TYPE rewardType = DAILY_QUEST_REWARD_TYPE::DIAMOND_TYPE;
        int32_t rewardNum = 0;

        void fields(fb::Fields& f);
        bool finished() const { return currProgressNum >= questNum; }
    };

    fb::ObjectRef coinCashPrefab, diamondPrefab; // pooled flying gold coin and gem
    std::vector<questAttri> dailyQuests;         // in display order
    float dayCheckInterval = 5;                  // seconds between two looks at the local date
    // The quest whose reward waits for the player's choice in the bonus window, or -1.
    int32_t currDailyQuestFinishedIndex = -1;

    rudarOduvDailyQuetController();
    void fields(fb::Fields& f) override;
    // Listens for what the quests count: kills, boss boxes, merges, shop purchases, surprises.
    void start() override;
    void startGame(bool newGame) override;
    void videoResult(VIDEO_ADS_REWARD_TYPE type, bool watched) override;
    void writeSummary(fb::Json& game) const override;

    // Counts `num` actions of `type` for today's quest of that type.
    void finishDailyQuest(DAILY_QUEST_TYPE type, int32_t num);
    // Decides the day change at the start of a game and starts watching the date.
    void startDailyQuest();
    void loadDailyQuest();
    void resetDailyQuest();
    // Pays quest index num (gems or gold) times bonus and marks it paid; a paid quest pays nothing.
    void getQuestReward(int32_t index, DAILY_QUEST_REWARD_TYPE type, double num, int32_t bonus);
    // The reward button of quest index: pays at once without a video, else waits in the bonus window.
    void dailyQuestRewardGetClick(int32_t index);
    // The bonus window's double button: the video that doubles the waiting reward.
    void clickDailyQuestBonusBtn();
    // The bonus window's close control (and a bonus video that did not pay): the single reward.
    void closeDailyQuestBonusBtn();
    void finishDailyQuestBonusVideo();
    // Repeating: a new local day while the game runs starts the counts over.
    void checkDayChange();
    // Whether a finished quest waits for its reward (the attention marks).
    bool hasUnpaidFinishedQuest() const;

private:
    mergeGameController* game() const;
    // The day the stored counts belong to: the day key, else the day of the last save.
    std::optional<int64_t> storedQuestDay() const;
    void payWaitingReward(int32_t bonus);
    void spawnPickups(fb::ObjectRef prefab, int32_t count, double each);
    void refreshView();
    template <int I> void rewardClick() { dailyQuestRewardGetClick(I); }

    int64_t questDay_ = -1; // the day the counts in memory belong to
    Subscriptions subscriptions_;
};

} // namespace forgebound

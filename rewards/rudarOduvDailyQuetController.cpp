/*
 * Turns game events into quest counts, decides when the counts of a day end, and pays finished
 * quests. startGame either loads the stored counts or resets them, and questDay_ then tells the
 * repeating date check which day they belong to. Event handlers funnel into finishDailyQuest,
 * which caps and stores the count. A reward click puts the quest's index in
 * currDailyQuestFinishedIndex; payWaitingReward later takes it out and pays once or twice the
 * reward, depending on how the bonus choice or its video ended. Nothing counts or pays sensibly
 * before startDailyQuest has settled the day.
 */
#include "rewards/rudarOduvDailyQuetController.h"

#include "rewards/RewardPickups.h"
#include "rewards/mergeShopController.h"

#include "core/AdGateway.h"
#include "core/GameView.h"
#include "core/defaultSaveEntries.h"
#include "core/mergeGameController.h"

#include "platform/DateTime.h"
#include "platform/Engine.h"
#include "platform/EnumField.h"
#include "platform/SaveFiles.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace forgebound {
namespace {

constexpr float kPickupSpread = 0.8f;

// The whole text has to be one number: "123x" stops the parse before the end and gives nothing, as
// do an empty text and a number too large for 64 bits. The caller then treats the save as having
// no known day.
std::optional<int64_t> dayOfTimeStamp(const std::string& text) {
    int64_t packed = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), packed);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return fb::DateTime::fromBinary(packed).dayNumber();
}

// Saves already hold flags under this name. With another suffix loadDailyQuest would not find
// them, and a quest paid earlier today could pay again.
std::string rewardedKey(const std::string& key) { return key + std::string(kDailyQuestRewardedSuffix); }

} // namespace

void rudarOduvDailyQuetController::questAttri::fields(fb::Fields& f) {
    fb::enumField(f, "type", type, 8);
    f("questNum", questNum)("currProgressNum", currProgressNum)("isRewarded", isRewarded)("storeKeyStr", storeKeyStr)(
        "questIcon", questIcon);
    fb::enumField(f, "rewardType", rewardType, 2);
    f("rewardNum", rewardNum);
    // A target of 0 would make finished() true with no progress, and a negative one would give
    // loadDailyQuest's clamp an upper bound below its lower one. The error is reported and the
    // target is raised to 1, so the rest of the code can rely on it.
    if (f.reading() && questNum < 1) {
        f.addError(f.path() + ".questNum", "expected a target of 1 or more, got " + std::to_string(questNum));
        questNum = 1;
    }
    if (f.reading() && storeKeyStr.empty()) f.addError(f.path() + ".storeKeyStr", "expected the quest's save key");
}

// invokeRepeating finds checkDayChange by this name. The reward methods take no argument, so the
// quest index is part of the name; an index past the end of the list is turned away in
// dailyQuestRewardGetClick.
rudarOduvDailyQuetController::rudarOduvDailyQuetController() {
    method("checkDayChange", &rudarOduvDailyQuetController::checkDayChange);
    method("clickDailyQuestBonusBtn", &rudarOduvDailyQuetController::clickDailyQuestBonusBtn);
    method("closeDailyQuestBonusBtn", &rudarOduvDailyQuetController::closeDailyQuestBonusBtn);
    method("dailyQuestRewardGetClick0", &rudarOduvDailyQuetController::rewardClick<0>);
    method("dailyQuestRewardGetClick1", &rudarOduvDailyQuetController::rewardClick<1>);
    method("dailyQuestRewardGetClick2", &rudarOduvDailyQuetController::rewardClick<2>);
    method("dailyQuestRewardGetClick3", &rudarOduvDailyQuetController::rewardClick<3>);
    method("dailyQuestRewardGetClick4", &rudarOduvDailyQuetController::rewardClick<4>);
    method("dailyQuestRewardGetClick5", &rudarOduvDailyQuetController::rewardClick<5>);
    method("dailyQuestRewardGetClick6", &rudarOduvDailyQuetController::rewardClick<6>);
    method("dailyQuestRewardGetClick7", &rudarOduvDailyQuetController::rewardClick<7>);
}

// The waiting index and questDay_ are left out on purpose of this list: they are state of the run,
// set by startDailyQuest and the reward buttons, not scene data.
void rudarOduvDailyQuetController::fields(fb::Fields& f) {
    f("coinCashPrefab", coinCashPrefab)("diamondPrefab", diamondPrefab)("dailyQuests", dailyQuests)("dayCheckInterval",
                                                                                                    dayCheckInterval);
}

mergeGameController* rudarOduvDailyQuetController::game() const { return engine().singleton<mergeGameController>(); }

void rudarOduvDailyQuetController::refreshView() {
    if (mergeGameController* g = game())
        if (GameView* v = g->view()) v->refreshGameStatusIndicatorUI();
}

void rudarOduvDailyQuetController::start() {
    mergeGameController* g = game();
    if (!g) return;
    GameEvents& events = g->events();
    subscriptions_.add(events.subscribe<MonsterKilled>([this](const MonsterKilled& kill) {
        // An ordinary kill counts for one quest and leaves here. A boss can count for two: with
        // dropBox above 0 it advances the box quest and then the boss quest.
        if (!kill.isBoss) return finishDailyQuest(DAILY_QUEST_TYPE::DAILY_KILL_MONSTER, 1);
        if (kill.dropBox > 0) finishDailyQuest(DAILY_QUEST_TYPE::DAILY_GET_DROPBOX, 1);
        finishDailyQuest(DAILY_QUEST_TYPE::DAILY_KILL_BOSS, 1);
    }));
    subscriptions_.add(events.subscribe<ItemsMerged>([this](const ItemsMerged& merged) {
        // A merge that did not raise the level is not counted.
        if (merged.levelUp) finishDailyQuest(DAILY_QUEST_TYPE::DAILY_MERGE, 1);
    }));
    subscriptions_.add(events.subscribe<ItemBought>(
        [this](const ItemBought&) { finishDailyQuest(DAILY_QUEST_TYPE::DAILY_BUY_ITEMS, 1); }));
    subscriptions_.add(events.subscribe<SurpriseGranted>(
        [this](const SurpriseGranted&) { finishDailyQuest(DAILY_QUEST_TYPE::DAILY_GET_SURPRISE, 1); }));
}

// The flag for a new game is not needed, since the stored day, or its absence, decides what
// happens to the counts.
void rudarOduvDailyQuetController::startGame(bool) { startDailyQuest(); }

// ---------------------------------------------------------------- counting

void rudarOduvDailyQuetController::finishDailyQuest(DAILY_QUEST_TYPE type, int32_t num) {
    // Takes the first quest of the type, so the list should hold one quest per type; a second one
    // would get no progress.
    auto quest =
        std::find_if(dailyQuests.begin(), dailyQuests.end(), [type](const questAttri& q) { return q.type == type; });
    if (quest == dailyQuests.end() || num <= 0) return;
    // Remembered before the count changes, so that the redraw comes only on the step that reaches
    // the target. With 4 of 5 done, adding 3 gives 5 and redraws; a further action leaves 5 and
    // does not.
    const bool wasFinished = quest->finished();
    quest->currProgressNum = std::min(quest->currProgressNum + num, quest->questNum);
    engine().saves().setInt(quest->storeKeyStr, quest->currProgressNum);
    // The marks come with the redraw; only a quest that just finished changes them.
    if (!wasFinished && quest->finished() && !quest->isRewarded) refreshView();
}

bool rudarOduvDailyQuetController::hasUnpaidFinishedQuest() const {
    return std::any_of(dailyQuests.begin(), dailyQuests.end(),
                       [](const questAttri& q) { return q.finished() && !q.isRewarded; });
}

// ---------------------------------------------------------------- the day

std::optional<int64_t> rudarOduvDailyQuetController::storedQuestDay() const {
    // The day key wins over the time of the last save, because it names the day the counts were
    // started for, while a save can be made after midnight before the counts were reset.
    fb::SaveFiles& saves = engine().saves();
    const std::string key(kDailyQuestDayKey);
    if (saves.hasKey(key)) return saves.getLong(key);
    // Saves from before the day key: the counts are those of the day of the last save.
    mergeGameController* g = game();
    if (!g || !g->hasSaveData()) return std::nullopt;
    const std::optional<std::string>& lastSave = g->lastSaveTime();
    return lastSave ? dayOfTimeStamp(*lastSave) : std::nullopt;
}

// Compares day numbers. With 100 stored, today 101 resets the counts and then counts the log-in,
// while today 99 loads them and keeps 100 as their day, so the next reset comes at 101.
void rudarOduvDailyQuetController::startDailyQuest() {
    mergeGameController* g = game();
    if (!g || !g->hasSaveData()) return;
    const int64_t today = engine().clock().now().dayNumber();
    const std::optional<int64_t> stored = storedQuestDay();
    if (!stored) {
        // A new game: the quests keep their initial values and count from today.
        questDay_ = today;
        engine().saves().setLong(std::string(kDailyQuestDayKey), today);
    } else if (today > *stored) {
        questDay_ = today;
        resetDailyQuest();
        finishDailyQuest(DAILY_QUEST_TYPE::DAILY_OPEN, 1);
    } else {
        // The same day, or a clock set back: the counts stand and no second reset comes.
        questDay_ = *stored;
        loadDailyQuest();
    }
    // A game can start more than once on this component; without the cancel each start would add
    // another repeating check.
    cancelInvoke("checkDayChange");
    invokeRepeating("checkDayChange", dayCheckInterval, dayCheckInterval);
}

void rudarOduvDailyQuetController::checkDayChange() {
    const int64_t today = engine().clock().now().dayNumber();
    // questDay_ is -1 until startDailyQuest has run, and there are no counts to reset before that.
    // A jump of several days still makes one reset, since questDay_ moves straight to today.
    if (questDay_ < 0 || today <= questDay_) return;
    // The order matters: resetDailyQuest stores questDay_, so the new day must be set first; the
    // log-in must follow the reset, which would wipe it; and DayChanged goes out last, when its
    // listeners can read the new counts.
    questDay_ = today;
    resetDailyQuest();
    finishDailyQuest(DAILY_QUEST_TYPE::DAILY_OPEN, 1);
    if (mergeGameController* g = game()) g->events().publish(DayChanged{});
}

void rudarOduvDailyQuetController::resetDailyQuest() {
    fb::SaveFiles& saves = engine().saves();
    for (questAttri& q : dailyQuests) {
        q.currProgressNum = 0;
        q.isRewarded = false;
        saves.setInt(q.storeKeyStr, 0);
        saves.setBool(rewardedKey(q.storeKeyStr), false);
    }
    // A reward still waiting for the player's choice lapses with its day. If its bonus video ends
    // after this, payWaitingReward finds no index and only redraws.
    currDailyQuestFinishedIndex = -1;
    mergeGameController* g = game();
    // Without a shop component the stored interstitial count is set to 0 here instead. The count
    // in memory lives in the game controller and is cleared separately below.
    if (mergeShopController* shop = g ? g->component<mergeShopController>(g->shopController) : nullptr)
        shop->resetAdsDiamondMoneyTimes();
    else
        saves.setInt(std::string(kCurrAdsInterstitialPlayNumKey), 0);
    if (g) g->interstitialsToday() = 0;
    // Written at once: a run that ends before its next save still knows this day was started.
    saves.setLong(std::string(kDailyQuestDayKey), questDay_);
}

void rudarOduvDailyQuetController::loadDailyQuest() {
    fb::SaveFiles& saves = engine().saves();
    // A quest without a stored value keeps the one it has, which lets a quest newly added to the
    // list start from its scene data.
    for (questAttri& q : dailyQuests) {
        // A damaged count reads as a count within 0 and the target.
        if (saves.hasKey(q.storeKeyStr)) q.currProgressNum = std::clamp(saves.getInt(q.storeKeyStr), 0, q.questNum);
        if (saves.hasKey(rewardedKey(q.storeKeyStr))) q.isRewarded = saves.getBool(rewardedKey(q.storeKeyStr));
    }
    // The shop loads its own video counters. The interstitial count goes to the game controller,
    // with a negative stored value read as 0.
    mergeGameController* g = game();
    if (mergeShopController* shop = g ? g->component<mergeShopController>(g->shopController) : nullptr)
        shop->loadAdsDiamondMoneyTimes();
    const std::string interstitials(kCurrAdsInterstitialPlayNumKey);
    if (g && saves.hasKey(interstitials)) g->interstitialsToday() = std::max(saves.getInt(interstitials), 0);
}

// ---------------------------------------------------------------- paying

void rudarOduvDailyQuetController::spawnPickups(fb::ObjectRef prefab, int32_t count, double each) {
    // Gems and gold share this path; comparing the prefab with diamondPrefab is what tells the
    // spawner which of the two it is handing out.
    if (mergeGameController* g = game())
        spawnRewardPickups(engine(), *g, prefab, object().worldPosition(), kPickupSpread, count, each,
                           prefab == diamondPrefab, MoneyReason::Quest);
}

void rudarOduvDailyQuetController::getQuestReward(int32_t index, DAILY_QUEST_REWARD_TYPE type, double num,
                                                  int32_t bonus) {
    mergeGameController* g = game();
    if (!g || !g->hasSaveData() || index < 0 || static_cast<size_t>(index) >= dailyQuests.size()) return;
    questAttri& q = dailyQuests[static_cast<size_t>(index)];
    // Checked again here although the button has checked it, because the choice and a video lie
    // between the two and the method can also be called directly.
    if (q.isRewarded || !q.finished()) return;
    if (type == DAILY_QUEST_REWARD_TYPE::DIAMOND_TYPE) {
        // Each gem is one pickup worth 1, so the amount is rounded down before it is multiplied:
        // 2.5 with bonus 2 spawns 4 gems. Gold keeps its fraction and would pay 5.
        spawnPickups(diamondPrefab, bonus * static_cast<int32_t>(std::floor(num)), 1);
    } else {
        // Gold rewards are paid as coins like every other gold gift.
        spawnRewardGold(engine(), *g, coinCashPrefab, object().worldPosition(), kPickupSpread, bonus * num,
                        MoneyReason::Quest);
    }
    // Marked in memory and in the save together: the first stops a second click, the second stops
    // another payment after the game is loaded again on the same day.
    q.isRewarded = true;
    engine().saves().setBool(rewardedKey(q.storeKeyStr), true);
}

void rudarOduvDailyQuetController::dailyQuestRewardGetClick(int32_t index) {
    mergeGameController* g = game();
    if (!g || !g->hasSaveData() || index < 0 || static_cast<size_t>(index) >= dailyQuests.size()) return;
    const questAttri& q = dailyQuests[static_cast<size_t>(index)];
    if (q.isRewarded || !q.finished()) return;
    // Set before either path goes on: payWaitingReward reads it at once when there is no video,
    // and otherwise it keeps the quest until the player chooses.
    currDailyQuestFinishedIndex = index;
    AdGateway* gateway = g->adGateway();
    if (gateway && gateway->isAdsAvail(kAdsRewardedVideo)) {
        g->playSoundEffect(g->SoundNormalButton);
        refreshView();
        return;
    }
    payWaitingReward(1);
}

void rudarOduvDailyQuetController::payWaitingReward(int32_t bonus) {
    mergeGameController* g = game();
    // Taken and cleared before paying, so a second close or a late video result finds -1 and pays
    // nothing.
    const int32_t index = currDailyQuestFinishedIndex;
    currDailyQuestFinishedIndex = -1;
    if (!g || index < 0 || static_cast<size_t>(index) >= dailyQuests.size()) {
        refreshView();
        return;
    }
    const questAttri& q = dailyQuests[static_cast<size_t>(index)];
    g->playSoundEffect(g->SoundQuestGet);
    getQuestReward(index, q.rewardType, q.rewardNum, bonus);
    refreshView();
}

void rudarOduvDailyQuetController::clickDailyQuestBonusBtn() {
    mergeGameController* g = game();
    AdGateway* gateway = g ? g->adGateway() : nullptr;
    if (currDailyQuestFinishedIndex < 0) return;
    // The video may have gone since the window was offered. The player then gets the single reward
    // instead of a button that does nothing.
    if (!gateway || !gateway->isAdsAvail(kAdsRewardedVideo)) {
        closeDailyQuestBonusBtn();
        return;
    }
    g->playSoundEffect(g->SoundNormalButton);
    // The index stays set while the video runs; videoResult brings the answer and pays double or
    // single.
    gateway->requestVideo(VIDEO_ADS_REWARD_TYPE::DAILY_DUTY_BONUS);
    g->events().publish(VideoAsked{VideoFor::DailyQuestBonus});
}

void rudarOduvDailyQuetController::closeDailyQuestBonusBtn() { payWaitingReward(1); }

void rudarOduvDailyQuetController::finishDailyQuestBonusVideo() { payWaitingReward(2); }

void rudarOduvDailyQuetController::videoResult(VIDEO_ADS_REWARD_TYPE type, bool watched) {
    // Results of videos asked for by others arrive here too and must not touch the waiting reward.
    if (type != VIDEO_ADS_REWARD_TYPE::DAILY_DUTY_BONUS) return;
    if (watched)
        finishDailyQuestBonusVideo();
    else
        closeDailyQuestBonusBtn();
}

// ---------------------------------------------------------------- summary

void rudarOduvDailyQuetController::writeSummary(fb::Json& game) const {
    // Lists the quests in the order of dailyQuests, with the counts in memory rather than those in
    // the save.
    fb::Json quests = fb::Json::array();
    for (const questAttri& q : dailyQuests)
        quests.push_back({{"type", static_cast<int32_t>(q.type)},
                          {"progress", q.currProgressNum},
                          {"target", q.questNum},
                          {"paid", q.isRewarded}});
    game["quests"] = std::move(quests);
}

} // namespace forgebound

// The single-value entries of the default save file: counters, timers, flags and daily counts
// that live beside the save record tree. The game controller reads and writes them by these keys;
// the cloud sync copies the whole file. Keys are stored names and must never change.
#pragma once

#include "core/gameEnums.h"

#include <array>
#include <string_view>

namespace forgebound {

inline constexpr const char* kDefaultSaveFile = "SaveData.sgf";

enum class SaveValueType { Int, Long, Float, Bool };

// One entry: its key, its type and what a reader takes when it is absent.
struct SaveValueEntry {
    std::string_view key;
    SaveValueType type;
    double defaultValue;
    // Only whether the entry exists is read ("LeaveGameFlag"); it has no default value.
    bool existenceOnly = false;
};

inline constexpr std::string_view kMaxKillMonstersNumKey = "RudarOduvKillMonstersNum2019";
inline constexpr std::string_view kWatchAdsNumKey = "RudarOduvwatchAdsNum2019";
inline constexpr std::string_view kAutoMergeDurationLeftKey = "RudarOduvAutoMergeLeft2019";
inline constexpr std::string_view kAutoMergeIntervalLeftKey = "RudarOduvAutoMergeIntervalLeft2019";
inline constexpr std::string_view kPetShardsAdsIntervalLeftKey = "RudarOduvPetShardsAdsIntervalLeft2019";
inline constexpr std::string_view kCurrBgSpriteIndexKey = "RudarOduvSceneBgSpriteIndex2019";
inline constexpr std::string_view kCurrAdsInterstitialPlayNumKey = "RudarOduvInterstitialAdsTimes2019";
inline constexpr std::string_view kShopAdsDiamondTimesKey = "RudarOduvShopAdsDiamondTimes2019";
inline constexpr std::string_view kShopAdsMoneyTimesKey = "RudarOduvShopAdsMoneyTimes2019";
// The seconds a waiting timer had left at the last save, so a restarted game waits only the rest:
// the next surprise, the next timed interstitial, the next supply box and the next automatic save.
inline constexpr std::string_view kSurpriseWaitLeftKey = "SurpriseWaitLeft";
inline constexpr std::string_view kInterstitialWaitLeftKey = "InterstitialWaitLeft";
inline constexpr std::string_view kSupplyWaitLeftKey = "SupplyWaitLeft";
inline constexpr std::string_view kAutoSaveWaitLeftKey = "AutoSaveWaitLeft";
// The calendar day (days since 0001-01-01) the daily counts belong to, written at each day change.
inline constexpr std::string_view kDailyQuestDayKey = "RudarOduvDailyQuestDay2019";
// Videos watched towards the next cell won by video, per board (weapons, armors, helmets).
inline constexpr std::array<std::string_view, 3> kCellGetAdsLeftKeys = {
    "RudarOduvWeaponAdsGteCellTimes2019", "RudarOduvArmorAdsGteCellTimes2019", "RudarOduvHelmetAdsGteCellTimes2019"};
inline constexpr std::string_view kFinishTutorialKey = "finishMergeTutorial2019";
// "finishMerge" + member name + "Tutorial2019", indexed by TUTORIAL_ONECE_TYPE.
inline constexpr std::array<std::string_view, kTutorialOnceCount> kOnceTutorialKeys = {
    "finishMergeEQUIP_CHANGE_ARMORTutorial2019", "finishMergeEQUIP_CHANGE_HELMETTutorial2019",
    "finishMergeHERO_ATTRI_UPDATETutorial2019",  "finishMergeAUTO_MERGETutorial2019",
    "finishMergeABILITY_USETutorial2019",        "finishMergePET_GETTutorial2019"};
inline constexpr std::string_view kLeaveGameFlagKey = "LeaveGameFlag";
// Steps of the guided tutorial the player has done, so a restart resumes it where it was.
inline constexpr std::string_view kGuidedTutorialStepKey = "mergeGuidedTutorialStep2019";
// Appended to a daily quest's own key (an editor value) for its rewarded flag.
inline constexpr std::string_view kDailyQuestRewardedSuffix = "IsRewarded";

// Every entry with a fixed key. The daily quests add their own keys (an int and a bool each).
inline constexpr std::array<SaveValueEntry, 26> kDefaultSaveEntries = {{
    {kMaxKillMonstersNumKey, SaveValueType::Long, 0},        {kWatchAdsNumKey, SaveValueType::Long, 0},
    {kAutoMergeDurationLeftKey, SaveValueType::Float, 0},    {kAutoMergeIntervalLeftKey, SaveValueType::Float, 0},
    {kPetShardsAdsIntervalLeftKey, SaveValueType::Float, 0}, {kCurrBgSpriteIndexKey, SaveValueType::Int, 0},
    {kCurrAdsInterstitialPlayNumKey, SaveValueType::Int, 0}, {kShopAdsDiamondTimesKey, SaveValueType::Int, 0},
    {kShopAdsMoneyTimesKey, SaveValueType::Int, 0},          {kDailyQuestDayKey, SaveValueType::Long, 0},
    {kCellGetAdsLeftKeys[0], SaveValueType::Int, 0},         {kCellGetAdsLeftKeys[1], SaveValueType::Int, 0},
    {kCellGetAdsLeftKeys[2], SaveValueType::Int, 0},         {kFinishTutorialKey, SaveValueType::Bool, 0},
    {kOnceTutorialKeys[0], SaveValueType::Bool, 0},          {kOnceTutorialKeys[1], SaveValueType::Bool, 0},
    {kOnceTutorialKeys[2], SaveValueType::Bool, 0},          {kOnceTutorialKeys[3], SaveValueType::Bool, 0},
    {kOnceTutorialKeys[4], SaveValueType::Bool, 0},          {kOnceTutorialKeys[5], SaveValueType::Bool, 0},
    {kLeaveGameFlagKey, SaveValueType::Bool, 0, true},       {kGuidedTutorialStepKey, SaveValueType::Int, 0},
    {kSurpriseWaitLeftKey, SaveValueType::Float, 0},         {kInterstitialWaitLeftKey, SaveValueType::Float, 0},
    {kSupplyWaitLeftKey, SaveValueType::Float, 0},           {kAutoSaveWaitLeftKey, SaveValueType::Float, 0},
}};

// The flag key of a one-time hint.
constexpr std::string_view onceTutorialKey(TUTORIAL_ONECE_TYPE type) {
    return kOnceTutorialKeys[static_cast<size_t>(type)];
}

} // namespace forgebound

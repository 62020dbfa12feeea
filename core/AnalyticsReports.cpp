/*
 * Turns published game events into calls on the analytics SDK. start opens the session, sets the
 * account and then subscribes through listen, which ties each event type to the report overload
 * taking it. Many overloads build their names from a fixed prefix and numbers in the event, and
 * some lookup helpers return null where there is no name, in which case nothing is sent. A mission
 * is begun, completed and failed under the same string, so its name must be built alike in all
 * three places.
 */
#include "core/AnalyticsReports.h"

#include "platform/Analytics.h"
#include "platform/Services.h"

#include <string>

namespace forgebound {
namespace {

// Per battle scene: the event of a level reached, also the prefix of its level missions.
constexpr const char* kSceneLevels[5] = {"CityLevel", "WoodLevel", "DesertLevel", "VolcanoLevel", "DeadLandLevel"};

// Per board kind (weapons, armors, helmets).
constexpr const char* kBestItems[3] = {"WeaponLevel", "ArmorLevel", "HelmetLevel"};
constexpr const char* kExtraCells[3] = {"WeaponExtraCells", "ArmorExtraCells", "HelmetExtraCells"};
constexpr const char* kShopGems[3] = {"ShopBuyWeaponDiamond", "ShopBuyArmorDiamond", "ShopBuyHelmetDiamond"};

// A board kind outside the three is told as weapons, as the boards' names always did.
const char* ofBoard(const char* const (&names)[3], int32_t kind) { return names[kind >= 0 && kind < 3 ? kind : 0]; }

// Null for a scene outside 0 to 4, which the callers take as nothing to report.
const char* sceneLevels(int32_t sceneIndex) {
    return sceneIndex >= 0 && sceneIndex < 5 ? kSceneLevels[sceneIndex] : nullptr;
}

// The event of a video that paid its reward type; the videos of cells and shop rows are told by
// their own events, which know the board.
const char* videoPaidEvent(VIDEO_ADS_REWARD_TYPE type) {
    switch (type) {
    case VIDEO_ADS_REWARD_TYPE::BOSS_FIGHT_REVIVE: return "ClickAdsRevive";
    case VIDEO_ADS_REWARD_TYPE::DAILY_DUTY_BONUS: return "ClickAdsDoubleDailyBonus";
    case VIDEO_ADS_REWARD_TYPE::AUTO_MERGE: return "ClickAutoMerge";
    case VIDEO_ADS_REWARD_TYPE::FREE_PET_SHARDS: return "ClickFreePetShards";
    default: return nullptr;
    }
}

const char* videoAskedEvent(VideoFor purpose) {
    switch (purpose) {
    case VideoFor::OfflineGold: return "offlineGoldByADS";
    case VideoFor::BossBox: return "OpenDropBoxByADS";
    case VideoFor::DailyQuestBonus: return "GetDailyQuestBonusByADS";
    }
    return nullptr;
}

fb::Json times() { return fb::Json{{"Times", 1}}; }

// One report per event type, found by overload.

void report(fb::Analytics& a, const GameCreated& e) { a.setGender(e.female ? fb::Gender::Female : fb::Gender::Male); }

// Scene indexes start at 0 and account levels at 1, so unlocking scene 2 sets level 3.
void report(fb::Analytics& a, const SceneUnlocked& e) { a.setLevel(e.sceneIndex + 1); }

void report(fb::Analytics& a, const LevelChanged& e) {
    const char* name = sceneLevels(e.sceneIndex);
    // Without newLevel nothing is sent, so such a change neither completes nor begins a mission.
    if (!e.newLevel || !name) return;
    a.logEvent(name, fb::Json{{"gameLevel", 1}});
    // Reaching level 3 of scene 0 completes CityLevel2 and then begins CityLevel3; level 1 has no
    // earlier mission to complete.
    if (e.level > 1) a.completeMission(name + std::to_string(e.level - 1));
    a.beginMission(name + std::to_string(e.level));
}

void report(fb::Analytics& a, const BossFightEnded& e) {
    // The failed mission is the level fought, under the name LevelChanged began it with. A win is
    // silent here, because its mission completes when the next level is reached.
    if (const char* name = sceneLevels(e.sceneIndex); name && !e.won)
        a.failMission(name + std::to_string(e.level), "no enough attack");
}

void report(fb::Analytics& a, const HeroUpgraded& e) {
    // Index 2 gives HeroSkill2Level for a skill and HeroAttri2Level for an attribute.
    a.logEvent((e.skill ? "HeroSkill" : "HeroAttri") + std::to_string(e.index) + "Level", fb::Json{{"Levels", 1}});
}

void report(fb::Analytics& a, const BoostSkillStarted& e) {
    a.logEvent("HeroSkill" + std::to_string(e.index) + "Used", times());
}

void report(fb::Analytics& a, const NewBestItem& e) {
    a.logEvent(ofBoard(kBestItems, e.kind), fb::Json{{"ItemLevel", 1}});
}

void report(fb::Analytics& a, const CellBought& e) {
    a.logEvent(ofBoard(kExtraCells, e.kind), fb::Json{{"extraCellNum", 1}});
}

void report(fb::Analytics& a, const CellVideoWatched& e) {
    a.logEvent("ClickAdsBuyCellIndex" + std::to_string(e.kind), times());
}

void report(fb::Analytics& a, const ItemBought& e) {
    // Only gem purchases count as item use; one paid in another currency sends nothing.
    if (e.currency == Currency::Gems) a.logItemUse(ofBoard(kShopGems, e.kind), e.price);
}

void report(fb::Analytics& a, const ItemGotByVideo& e) {
    a.logEvent("ClickAdsBuyEquipsTypeIndex" + std::to_string(e.kind) + "Level" + std::to_string(e.ID), times());
}

void report(fb::Analytics& a, const PetBought& e) {
    const std::string pet = std::to_string(e.pet);
    switch (e.what) {
    case PetPurchase::AllPetsFight: a.logItemUse("AllPetFightDiamond", e.price); break;
    case PetPurchase::NormalAttack: a.logEvent("PetNormalUpdateAtkTimes" + pet, times()); break;
    case PetPurchase::SkillAttack: a.logEvent("PetSkillUpdateAtkTimes" + pet, times()); break;
    case PetPurchase::SkillRate: a.logItemUse("PetSkillUpdateRateDiamond" + pet, e.price); break;
    }
}

void report(fb::Analytics& a, const AmmunitionBoxBought& e) {
    a.logItemUse("AmunitionBuyDiamond", e.gems);
    a.logEvent("AmunitionBuyTimes", times());
}

void report(fb::Analytics& a, const BossBoxOpened& e) {
    // A box opened by video sends nothing here; the asking for that video has its own event,
    // OpenDropBoxByADS.
    if (e.byGems) a.logEvent("OpenDropBoxByDiamond", times());
}

void report(fb::Analytics& a, const OfflineGoldForGems&) { a.logEvent("offlineGoldByDiamond", times()); }

void report(fb::Analytics& a, const SurpriseOpened&) { a.logEvent("ClickSuprise", times()); }

void report(fb::Analytics& a, const SurpriseAccepted&) { a.logEvent("AcceptSupriseADS", times()); }

void report(fb::Analytics& a, const VideoAsked& e) {
    if (const char* name = videoAskedEvent(e.purpose)) a.logEvent(name, times());
}

void report(fb::Analytics& a, const VideoEnded& e) {
    // A video that ended without its reward, or whose reward type has no name here, goes
    // unreported.
    if (const char* name = videoPaidEvent(e.paid); name && e.rewarded) a.logEvent(name, times());
}

// The fold subscribes once per listed type, and an event type without a report overload fails to
// compile. The handlers hold services by reference, so it must outlive the subscriptions.
template <class... E> void listen(Subscriptions& subscriptions, GameEvents& events, fb::Services& services) {
    (subscriptions.add(events.subscribe<E>([&services](const E& e) { report(services.analytics(), e); })), ...);
}

} // namespace

std::string AnalyticsReports::start(fb::Services& services, GameEvents& events) {
    fb::Analytics& sdk = services.analytics();
    sdk.start(services.settings().analyticsAppId, services.settings().analyticsChannel);
    std::string account = sdk.deviceId();
    sdk.setAccount(account);
    // Emptied first so that a repeated start does not add a second set of handlers and send each
    // report twice.
    subscriptions_.clear();
    listen<GameCreated, SceneUnlocked, LevelChanged, BossFightEnded, HeroUpgraded, BoostSkillStarted, NewBestItem,
           CellBought, CellVideoWatched, ItemBought, ItemGotByVideo, PetBought, AmmunitionBoxBought, BossBoxOpened,
           OfflineGoldForGems, SurpriseOpened, SurpriseAccepted, VideoAsked, VideoEnded>(subscriptions_, events,
                                                                                         services);
    return account;
}

} // namespace forgebound

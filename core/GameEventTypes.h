// The events of the game (see GameEvents.h): plain records of what happened, published once by
// the feature where it happened.
#pragma once

#include "core/Money.h"
#include "core/gameEnums.h"

#include <cstdint>
#include <string>

namespace forgebound {

// A monster (or the boss) died. kills counts every kill of the game so far, this one included;
// dropBox is the level of the box a boss left (0: none).
struct MonsterKilled {
    bool isBoss = false;
    int32_t monsterClass = 0; // MONSTER_CLASS
    int64_t kills = 0;
    int32_t dropBox = 0;
};

// A boss fight ended: won (the boss died) or lost (the time ran out and no revival was taken). It
// was fought at level `level` of battle scene sceneIndex.
struct BossFightEnded {
    bool won = false;
    int32_t sceneIndex = 0;
    int32_t level = 0;
};

// Two equal items became one of level newID on board kind (0 weapons, 1 armors, 2 helmets);
// levelUp is false when two items of the top level merged into one of the same level.
struct ItemsMerged {
    int32_t kind = 0;
    int32_t newID = 0;
    bool levelUp = true;
};

// A shop row of board kind (0 weapons, 1 armors, 2 helmets) and level ID was bought for price in
// gold or gems; its box drops onto the board.
struct ItemBought {
    int32_t kind = 0;
    int32_t ID = 0;
    Currency currency = Currency::Gold;
    double price = 0;
};

// A shop row of board kind and level ID was paid by a watched video; its box drops onto the board.
struct ItemGotByVideo {
    int32_t kind = 0;
    int32_t ID = 0;
};

// A merge on board kind made an item better than the one the hero wore, and the hero put it on;
// ID is its level.
struct NewBestItem {
    int32_t kind = 0;
    int32_t ID = 0;
};

// Board kind gained a cell, bought for gold or after its videos.
struct CellBought {
    int32_t kind = 0;
};

// A video towards a cell of board kind was watched to the end (a cell may take several).
struct CellVideoWatched {
    int32_t kind = 0;
};

// An item of board kind and level ID left a board in the trash for gold.
struct ItemSold {
    int32_t kind = 0;
    int32_t ID = 0;
    double gold = 0;
};

// The level or sub-level in play changed, in battle scene sceneIndex; newLevel when the level itself
// rose (its sub-level 1 begins), not only the sub-level.
struct LevelChanged {
    int32_t level = 0;
    int32_t subLevel = 0;
    int32_t sceneIndex = 0;
    bool newLevel = false;
};

// A battle scene was entered (0 to 4); its first level follows as LevelChanged.
struct SceneChanged {
    int32_t sceneIndex = 0;
};

// Battle scene sceneIndex opened on the map: the hero reached its requirements.
struct SceneUnlocked {
    int32_t sceneIndex = 0;
};

// A new game is being created: its hero has just taken the chosen sex.
struct GameCreated {
    bool female = false;
};

// The hero menu sold a level of hero attribute `index` (skill false), or its boost skill `index`
// was tapped (skill true; that tap counts whether or not the purse and the top level let it buy).
struct HeroUpgraded {
    bool skill = false;
    int32_t index = 0;
};

// Boost skill `index` (4: the automatic merge) started from its button or a surprise; a run resumed
// from the save is not a start.
struct BoostSkillStarted {
    int32_t index = 0;
};

// What a pet purchase bought: all pets fighting together, or a level of one pet's attack, skill
// attack or skill rate.
enum class PetPurchase { AllPetsFight, NormalAttack, SkillAttack, SkillRate };

// A pet purchase was paid, price in currency; pet is the pet's index (-1 for all pets).
struct PetBought {
    PetPurchase what = PetPurchase::NormalAttack;
    int32_t pet = -1;
    Currency currency = Currency::Gold;
    double price = 0;
};

// An ammunition box was bought for `gems` gems.
struct AmmunitionBoxBought {
    double gems = 0;
};

// A boss box was opened, paid in gems (byGems) or by a watched video.
struct BossBoxOpened {
    bool byGems = false;
};

// The offline gold was collected multiplied `rate` times (3 or 5) for gems.
struct OfflineGoldForGems {
    int32_t rate = 0;
};

// What a tap asked a rewarded video for, where the asking is worth telling apart from the end.
enum class VideoFor { OfflineGold, BossBox, DailyQuestBonus };

// A tap asked for a rewarded video (it shows now; how it ends follows as VideoEnded).
struct VideoAsked {
    VideoFor purpose = VideoFor::OfflineGold;
};

// A rewarded video ended: rewarded (watched to the end) or not (closed early, or it failed to
// play). placement is the ad placement it played at; paid is the reward type that a rewarded video
// paid (NONE when a watch flag's request took it, or nothing waited). Published after the requests
// that waited for it were paid.
struct VideoEnded {
    std::string placement;
    bool rewarded = false;
    VIDEO_ADS_REWARD_TYPE paid = VIDEO_ADS_REWARD_TYPE::NONE;
};

// The flying surprise was tapped and its menu opened with an offer.
struct SurpriseOpened {};

// The surprise menu's offer was accepted (a free gift pays now, a video one asks for its video).
struct SurpriseAccepted {};

// A surprise paid its reward (a free one, or one whose video was watched).
struct SurpriseGranted {};

// The app went to the background (paused) or came back; a return tells how long it was away on
// the calendar (cool-downs count that time, as they count the time a closed game was away).
struct AppPaused {
    bool paused = false;
    double backgroundSeconds = 0;
};

// The local date moved to another day while the game ran (the daily quests, which watch the
// date, have started the new day's counts).
struct DayChanged {};

// The game is writing its save files: a feature puts what it keeps into the default save file now.
struct GameSaving {};

// The purse changed by delta (negative for a spend).
struct PurseChanged {
    Currency currency = Currency::Gold;
    double delta = 0;
    MoneyReason reason = MoneyReason::Pickup;
};

// A spend was refused: the purse held less than needed.
struct PurseShort {
    Currency currency = Currency::Gold;
    double needed = 0;
    MoneyReason reason = MoneyReason::Shop;
};

} // namespace forgebound

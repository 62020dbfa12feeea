// Enumerations shared by the save data, the boards, the battle and the power-ups. They are stored
// and compared as their integer values, so the values below are part of the save format and must
// never be renumbered.
#pragma once

#include <cstdint>

namespace forgebound {

// Kind of an equipment item; 0 to 3 are weapons and decide how the weapon is drawn on the hero.
enum class EQUIPMENT_SPRITE_TYPE : int32_t {
    MELEE_WEAPON_1H = 0,
    MELEE_WEAPON_2H = 1,
    FIREARM_WEAPON_1H = 2,
    FIREARM_WEAPON_2H = 3,
    ARMOR = 4,
    HELMET = 5,
};

// Class of an item; nothing in the game sets it yet, so every item carries NORMAL.
enum class EQUIPMENT_CLASS : int32_t {
    NORMAL = 0,
    ELITE = 1,
    RARE = 2,
    NORMALRUNE = 3,
};

// The five pets. The pet of battle scene i is not pet type i: the pet manager maps them.
enum class PET_TYPE : int32_t {
    ZOMBIE_PET = 0,
    DEMON_PET = 1,
    SKELETON_PET = 2,
    MUMMY_PET = 3,
    WOLF_PET = 4,
};

// Index of an ability in the saved ability records and in the ability controller's table.
// 0 to 23 are abilities; NORMAL_HIT and NORMAL_DEAD are the "no effect" entries of the on-hit
// and on-death draws.
enum class ABILITY_TYPE : int32_t {
    HEADSHOT = 0,
    DROP_MONEY = 1,
    SHADOW = 2,
    POISON_WEAPON = 3,
    LIGHTING_WEAPON = 4,
    FIRE_WEAPON = 5,
    ICE_WEAPON = 6,
    PET_ATK_BONUS = 7,
    PET_ATK_SPEED_BONUS = 8,
    MISSILE_AID = 9,
    CRITICAL_BONUS = 10,
    WEAPON_ORI_ATK_BONUS = 11,
    TRANSFOR_MONSTER = 12,
    GOLD_WEAPON = 13,
    SKILL_ATK_BONUS = 14,
    SKILL_INTERVAL_REDUCE = 15,
    PET_FRAGMENT_BONUS = 16,
    DRONE_AID = 17,
    DROP_BOX_RATE_BONUS = 18,
    DIAMOND_DROP = 19,
    PET_FURY = 20,
    PET_HIT_MONEY = 21,
    GRENADE_THROW = 22,
    MINE_SET = 23,
    NORMAL_HIT = 24,
    NORMAL_DEAD = 25,
};

// Number of real abilities (the saved ability records), without the two "no effect" entries.
inline constexpr int kAbilityCount = 24;
inline constexpr int kPetCount = 5;

// One-time hints of the user interface; each has a flag in the default save file.
enum class TUTORIAL_ONECE_TYPE : int32_t {
    EQUIP_CHANGE_ARMOR = 0,
    EQUIP_CHANGE_HELMET = 1,
    HERO_ATTRI_UPDATE = 2,
    AUTO_MERGE = 3,
    ABILITY_USE = 4,
    PET_GET = 5,
};

inline constexpr int kTutorialOnceCount = 6;

// What the hero is doing in the battle.
enum class HERO_STATUS : int32_t { RUN = 0, FIGHT = 1, DEAD = 2 };

// The actions the daily quests count.
enum class DAILY_QUEST_TYPE : int32_t {
    DAILY_OPEN = 0,
    DAILY_BUY_ITEMS = 1,
    DAILY_MERGE = 2,
    DAILY_KILL_BOSS = 3,
    DAILY_KILL_MONSTER = 4,
    DAILY_GET_DROPBOX = 5,
    DAILY_GET_SURPRISE = 6,
    DAILY_SHARE = 7,
};

// What the running rewarded video pays. Stored and compared as integers; never renumber.
enum class VIDEO_ADS_REWARD_TYPE : int32_t {
    NONE = 0,
    BOSS_FIGHT_REVIVE = 1,
    DAILY_DUTY_BONUS = 2,
    VIDEO_EQUIP_GET = 3,
    AUTO_MERGE = 4,
    BUY_MERGE_CELL = 5,
    FREE_PET_SHARDS = 6,
};

} // namespace forgebound

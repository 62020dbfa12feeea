// What the battle reads from the rest of the game beyond the save data, in one place: the hero's
// abilities (unlocked, chance, effect, duration), the boost skills, the surprise bonuses, and the
// controllers a fight reports to (daily quests, leaderboards, pets, the drone). The hero and the
// monster controllers ask here; each answer is wired to its controller by the issue that brings
// it. Until then an ability counts as locked, a boost as off and a report goes nowhere, so the
// fight runs on the hero's own values.
#pragma once

#include "core/gameEnums.h"

namespace forgebound {

class mergeGameController;

// Daily quest kinds a fight counts.
enum class BATTLE_QUEST { KILL_MONSTER, KILL_BOSS, GET_DROPBOX };

class battleContext {
public:
    explicit battleContext(mergeGameController& game) : game_(game) {}

    // --- abilities (the saved record's isUnlocked; values of the ability controller) ---
    bool unlocked(ABILITY_TYPE type) const;
    float chance(ABILITY_TYPE type) const;
    float effect(ABILITY_TYPE type) const;
    float duration(ABILITY_TYPE type) const;
    // Attack bonus of an elemental weapon ability while it is unlocked.
    float baseAtkAdd(ABILITY_TYPE type) const;
    // Seconds between two poison ticks.
    float dotDmgInterval() const;
    // The ability a hero hit triggers, drawn by weight; NORMAL_HIT when nothing special fires.
    ABILITY_TYPE pickHitAbility() const;

    // --- boost skills ---
    // Boost k's value while its skill runs, else 1 (0 double attack and speed, 2 critical rate).
    float boost(int k) const;
    // Boost-1 base value taken without its flag (the air strike).
    float boostBaseValue(int k) const;
    // Hits pay gold while the money boost runs.
    bool hitGetMoney() const;

    // --- surprises ---
    bool isSurpriseDoubleMonsterMoney() const;

    // --- the game controller's levels ---
    // Called by name, so a fight works before the level code is part of the game: the next
    // sub-level, and the boss timer's start and stop.
    void nextLevel() const;
    void startKillBoss() const;
    void stopKillBoss() const;

    // --- reports and allies ---
    void finishDailyQuest(BATTLE_QUEST quest) const;
    void reportKills(int64_t kills) const;
    // Pet shards of a killed monster, with the drop-rate factor.
    void showDropPetShardsEffect(bool isBoss, float rate) const;
    // Every current pet (re)starts its fight; or enters fury.
    void petsStart() const;
    void petsFury() const;
    // The drone stops attacking (the hero runs) or fires and keeps firing (the hero fights).
    void droneStop() const;
    void droneFire() const;
    void startMissileExtraAid() const;
    // Gem pickups of the ammunition controller's template; false when there is none.
    bool spawnGems(int count, float x, float y) const;

private:
    void callController(const char* method) const;

    mergeGameController& game_;
};

} // namespace forgebound

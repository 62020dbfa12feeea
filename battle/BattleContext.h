// What a fight reads from the rest of the game beyond the save data, in one place: the hero's
// abilities (unlocked, chance, effect, duration), the boost skills, the surprise bonuses, and the
// allies a fight drives (pets, the missile aid, gem pickups). Each answer comes from the interface
// in core/ that the controller behind the game controller's reference implements; while a
// controller is missing, an ability counts as locked, a boost as off and an ally does nothing, so
// the fight runs on the hero's own values. What a fight reports (kills, a boss fight won) goes out as
// game events.
#pragma once

#include "core/gameEnums.h"

#include <cstdint>

namespace forgebound {

class mergeGameController;

class BattleContext {
public:
    explicit BattleContext(mergeGameController& game) : game_(game) {}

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

    // --- the game controller's levels: the next sub-level, the boss timer's start ---
    void nextLevel() const;
    void startKillBoss() const;

    // --- allies ---
    // Every current pet (re)starts its fight; or enters fury.
    void petsStart() const;
    void petsFury() const;
    void startMissileExtraAid() const;
    // Gem pickups of the ammunition controller's template; false when there is none.
    bool spawnGems(int count, float x, float y) const;

private:
    mergeGameController& game_;
};

} // namespace forgebound

#include "battle/battleContext.h"

#include "core/mergeGameController.h"

namespace forgebound {

// The ability controller joins with the power-ups; until then no ability acts, whatever the save
// data says, because its chances and effects are not known.
bool battleContext::unlocked(ABILITY_TYPE) const { return false; }
float battleContext::chance(ABILITY_TYPE) const { return 0; }
float battleContext::effect(ABILITY_TYPE) const { return 0; }
float battleContext::duration(ABILITY_TYPE) const { return 0; }
float battleContext::baseAtkAdd(ABILITY_TYPE) const { return 0; }
float battleContext::dotDmgInterval() const { return 1; }
ABILITY_TYPE battleContext::pickHitAbility() const { return ABILITY_TYPE::NORMAL_HIT; }

// The boost skills join with the hero skill controller.
float battleContext::boost(int) const { return 1; }
float battleContext::boostBaseValue(int) const { return 1; }
bool battleContext::hitGetMoney() const { return false; }

// The surprise controller joins with the rewards.
bool battleContext::isSurpriseDoubleMonsterMoney() const { return false; }

void battleContext::callController(const char* method) const {
    if (game_.hasMethod(method)) game_.call(method);
    else game_.engine().log().warning(std::string("the game controller has no method '") + method + "' yet");
}

void battleContext::nextLevel() const { callController("nextLevel"); }
void battleContext::startKillBoss() const { callController("startKillBoss"); }
void battleContext::stopKillBoss() const { callController("stopKillBoss"); }

// Daily quests, leaderboards, pets and the drone report here as their controllers join.
void battleContext::finishDailyQuest(BATTLE_QUEST) const {}
void battleContext::reportKills(int64_t) const {}
void battleContext::showDropPetShardsEffect(bool, float) const {}
void battleContext::petsStart() const {}
void battleContext::petsFury() const {}
void battleContext::droneStop() const {}
void battleContext::droneFire() const {}
void battleContext::startMissileExtraAid() const {}
bool battleContext::spawnGems(int, float, float) const { return false; }

} // namespace forgebound

/*
 * Builds a small battle world on a real engine and gives tests the means to run a fight in it. The
 * constructor loads the scene, installs fresh save data and points the game at its hero and
 * monster; the accessors look these up again on each call. Tests then adjust the hero, bring on a
 * monster and advance time in fixed frames.
 */
#include "BattleFixture.h"

#include "tests/support/BattleWorld.h"
#include "tests/support/GameHarness.h"

#include "platform/RigFirearm.h"

#include "app/GameSetup.h"
#include "core/STGDataController.h"

#include "platform/ComponentRegistry.h"

#include <gtest/gtest.h>

namespace forgebound::test {

namespace fs = std::filesystem;

Battle::Battle() : dir_(makeBattleDataDir(freshTestDir("battle"))) {
    fb::EngineConfig config;
    config.dataDir = dir_ / "data";
    config.saveDir = dir_ / "save";
    config.language = "English";
    config.logToStderr = false;
    config.seed = 7;
    engine_ = std::make_unique<fb::Engine>(config);
    setupGame(*engine_);
    engine_->loadScene(kBattleWorldScene);

    mergeGameController& g = game();
    // The start-up path (story, first run) is not part of a fight.
    g.setEnabled(false);
    g.dataController = g.object().getComponent<STGDataController>()->refAs<STGDataController>();
    gameSaveData fresh;
    fresh.initGameSaveData();
    // The save data is in place before anything below writes the level or attributes into it.
    g.holdSaveData(std::move(fresh));
    g.currHero = engine_->find("World/heroGroup/oldman")->ref();
    g.heroCharacter = g.currHero;
    g.currMonster = engine_->find("World/monsterGroup/Monsters")->ref();
    g.saveRecord().gameData.gameLevel = 1;
    plainHits(1);
    step();
    monster().initMonsterData();
    hero().heroStart();
}

// The engine goes first because its data and save directories lie inside the tree being deleted.
// The error code keeps a failed removal from throwing out of the destructor.
Battle::~Battle() {
    engine_.reset();
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
}

mergeGameController& Battle::game() { return *engine_->singleton<mergeGameController>(); }
rudarOduvController& Battle::hero() { return *game().component<rudarOduvController>(game().currHero); }
mergeMonsterController& Battle::monster() { return *game().component<mergeMonsterController>(game().currMonster); }
fb::CharacterRig& Battle::heroRig() { return *hero().rig(); }

void Battle::step(int frames) {
    for (int i = 0; i < frames; ++i) engine_->step(kFrame);
}

// Rounds to the nearest frame, so a quotient of 5.9999 gives 6 frames, not 5.
void Battle::run(double seconds) { step(static_cast<int>(seconds / kFrame + 0.5)); }

void Battle::plainHits(double attack) {
    gameSaveData::heroAttribute& h = heroValues();
    h.heroNormalAttack = attack;
    h.accuracy = 1;
    h.heroCriticalRate = 0;
    h.heroCriticalDamageBoost = 2;
    game().heroBasicSettings.heroTripleAtkRate = 0;
}

// Type 2 is looked up among the one-handed firearms, any other among the two-handed. The rig and
// the saved weapon are both changed before heroStart runs again.
void Battle::wearFirearm(const std::string& sprite, int type, float shotsPerMinute) {
    auto parts = fb::RigSpriteCollection::load(engine(), "hero");
    const char* group = type == 2 ? "Firearm1H" : "Firearm2H";
    heroRig().equipMelee(nullptr, false);
    heroRig().equipFirearm(parts->find(group, sprite, "equipment"), shotsPerMinute);
    gameSaveData::equipNormalAttribute& weapon = heroValues().heroEquipment.weaponCurrUse;
    weapon.type = static_cast<EQUIPMENT_SPRITE_TYPE>(type);
    weapon.ID = 28;
    hero().heroStart();
}

// Steps at most 900 frames and returns even if the hero is not fighting by then.
void Battle::meetMonster(int32_t level, bool isBoss) {
    game().saveRecord().gameData.gameLevel = level;
    monster().reBornMonster(isBoss, level);
    for (int i = 0; i < 60 * 15 && hero().heroStatus != HERO_STATUS::FIGHT; ++i) step();
}

} // namespace forgebound::test

// One game frame (the benchmark's time per iteration) of a running fight: the hero firing a fast firearm into a monster
// that shows its poison and ice effects, hit texts rising from the pool, and a kill's worth of coins in flight (ten new
// ones every second); the same fight with all five pets beside the hero throwing their projectiles and skills at their
// fastest pace; and a boss fight with the ability allies (shadow clone, revived monster, drone) and the boss poisoned
// and frozen. Reports the frame time and how much faster than real time the headless runner plays this state.
#include "battle/mergeMonsterController.h"
#include "battle/mergePetManager.h"
#include "battle/rudarOduvController.h"
#include "platform/CharacterRig.h"
#include "platform/RigSpriteCollection.h"
#include "powerups/mergeAbilityController.h"

#include "app/GameSetup.h"
#include "core/HeroCoins.h"
#include "core/STGDataController.h"
#include "core/mergeGameController.h"

#include "platform/Engine.h"
#include "platform/Pool.h"
#include "tests/support/BattleWorld.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace forgebound;

constexpr double kFrame = 1.0 / 60.0;

void spawnCoins(fb::Engine& engine) {
    fb::Object* prefab = engine.find("World/Templates/CoinCash");
    for (int i = 0; i < 10; ++i) {
        fb::Object& coin = engine.pool().spawn(*prefab, {static_cast<float>(i) * 0.1f, 0, 0}, 0);
        auto* flying = coin.getComponent<HeroCoins>();
        flying->currCoinValue = 1;
        flying->startDelayFly();
    }
}

// The abilities of the ally fight, with their table read from the game's data.
void giveAllyAbilities(fb::Engine& engine, mergeGameController& game) {
    fb::Object& holder = engine.createObject("AbilityController");
    auto& abilities = holder.addComponent<mergeAbilityController>();
    std::ifstream in(FB_SOURCE_DIR "/data/tables/abilities.json");
    fb::Json table = fb::Json::parse(in);
    fb::Fields f = fb::Fields::reading(table, "abilities.json", true);
    abilities.fields(f);
    game.abilityController = holder.ref();
    // The allies stay for the whole measurement, however many frames it takes.
    for (ABILITY_TYPE t : {ABILITY_TYPE::SHADOW, ABILITY_TYPE::TRANSFOR_MONSTER})
        abilities.abilityAttribs[static_cast<size_t>(t)].baseDuration = 1e9f;
    for (ABILITY_TYPE t : {ABILITY_TYPE::SHADOW, ABILITY_TYPE::DRONE_AID, ABILITY_TYPE::POISON_WEAPON,
                           ABILITY_TYPE::ICE_WEAPON, ABILITY_TYPE::TRANSFOR_MONSTER})
        game.saveRecord().gameData.heroUpdateAbilitys[static_cast<size_t>(t)] = {3, true};
    abilities.updateAbilityAttrib();
}

void battleFrame(benchmark::State& state, bool pets, bool allies = false) {
    fs::path dir =
        makeBattleDataDir(fs::temp_directory_path() / ("fb-battle-bench-" + std::to_string(::getpid())), pets);
    {
        fb::EngineConfig config;
        config.dataDir = dir / "data";
        config.saveDir = dir / "save";
        config.logToStderr = false;
        fb::Engine engine(config);
        setupGame(engine);
        engine.loadScene(kBattleWorldScene);
        auto& game = *engine.singleton<mergeGameController>();
        game.setEnabled(false);
        game.dataController = game.object().getComponent<STGDataController>()->refAs<STGDataController>();
        gameSaveData fresh;
        fresh.initGameSaveData();
        game.holdSaveData(std::move(fresh));
        game.saveRecord().gameData.gameLevel = 1;
        game.currHero = engine.find("World/heroGroup/oldman")->ref();
        game.heroCharacter = game.currHero;
        game.currMonster = engine.find("World/monsterGroup/Monsters")->ref();
        gameSaveData::heroAttribute& hero = game.currentHeroAttribute();
        hero.heroNormalAttack = 1;
        hero.accuracy = 0.9f;
        hero.heroCriticalRate = 0.1f;
        hero.heroCriticalDamageBoost = 2;
        hero.heroEquipment.weaponCurrUse = {38, EQUIPMENT_SPRITE_TYPE::FIREARM_WEAPON_2H};
        if (allies) giveAllyAbilities(engine, game);
        engine.step(kFrame);

        auto& monster = *game.component<mergeMonsterController>(game.currMonster);
        auto& heroController = *game.component<rudarOduvController>(game.currHero);
        monster.initMonsterData();
        auto parts = fb::RigSpriteCollection::load(engine, "hero");
        heroController.rig()->equipFirearm(parts->find("Firearm2H", "weapon_38", "equipment"), 720);
        heroController.heroStart();
        if (allies) {
            heroController.startShadowHero();
            monster.startReviveMonster(true);
        }
        monster.reBornMonster(allies, 1);
        hero.KillBossTimeLeft = 1e9f; // the boss timer never ends these fights
        if (pets) {
            // Every pet fights, as after the all-pets purchase, with no pause between attacks.
            gameSaveData::gameSaveStatus& status = game.saveRecord().gameData;
            for (gameSaveData::petsAttribute& pet : status.petAttributes) pet.isUnlocked = true;
            status.isAllPetFight = true;
            auto& manager = *game.component<mergePetManager>(game.petManager);
            manager.petAtkIntervalBaseMin = manager.petAtkIntervalBaseMax = 0.5f;
            manager.creatChoosenMultiPet();
            if (manager.currPet.size() != 5) state.SkipWithError("the five pets are not on screen");
        }
        for (int i = 0; i < 60 * 15 && heroController.heroStatus != HERO_STATUS::FIGHT; ++i) engine.step(kFrame);
        monster.monsterAttri.life = monster.monsterAttri.maxCurrLife = 1e300;
        engine.get(monster.poisonEffect)->setActive(true);
        engine.get(monster.iceEffect)->setActive(true);
        spawnCoins(engine);
        for (int i = 0; i < 120; ++i) engine.step(kFrame); // texts and coins reach their steady number

        int frame = 0;
        for (auto _ : state) {
            if (++frame % 60 == 0) spawnCoins(engine);
            engine.step(kFrame);
        }
        state.counters["realtime_x"] =
            benchmark::Counter(static_cast<double>(state.iterations()) * kFrame, benchmark::Counter::kIsRate);
        state.counters["pooled_out"] = static_cast<double>(engine.pool().spawnedCount());
        if (heroController.heroStatus != HERO_STATUS::FIGHT) state.SkipWithError("the hero stopped fighting");
        if (allies && !(engine.get(heroController.heroShadowClone) && engine.get(monster.monsterReviveClone)))
            state.SkipWithError("an ally went away");
    }
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}
void BM_BattleFrameFiring(benchmark::State& state) { battleFrame(state, false); }
BENCHMARK(BM_BattleFrameFiring)->Unit(benchmark::kMicrosecond);

void BM_BattleFrameFiringFivePets(benchmark::State& state) { battleFrame(state, true); }
BENCHMARK(BM_BattleFrameFiringFivePets)->Unit(benchmark::kMicrosecond);

void BM_BattleFrameWithAllies(benchmark::State& state) { battleFrame(state, false, true); }
BENCHMARK(BM_BattleFrameWithAllies)->Unit(benchmark::kMicrosecond);

} // namespace

// Loading and writing a late-game save: full boards of 15 cells each and every record in use.
#include "app/GameSetup.h"
#include "core/mergeGameController.h"

#include "platform/Engine.h"
#include "platform/SaveFiles.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

namespace forgebound {
namespace {

namespace fs = std::filesystem;

gameSaveData largeSave() {
    gameSaveData save;
    save.initGameSaveData();
    auto& status = save.gameData;
    status.gameSceneIndex = 4;
    status.gameLevel1 = status.gameLevel2 = status.gameLevel3 = status.gameLevel4 = status.gameLevel5 = 480;
    // emplace returns a reference to the string it has just stored, so this one line gives both
    // times the same value.
    status.currGameOffTime = status.currGameSkillOffTime.emplace("638500000000000000");
    status.mapUnlocked.fill(true);
    for (int i = 0; i < 40; ++i) status.monsterBossDropBox.push_back(i % 4);
    for (auto& pet : status.petAttributes) pet = {true, false, 120, 60, 40, 30, PET_TYPE::WOLF_PET};
    for (auto& ability : status.heroUpdateAbilitys) ability = {9, true};
    for (auto* items :
         {&status.shopBuyAttri.shopBuyMergeItems.weaponShopItems, &status.shopBuyAttri.shopBuyMergeItems.armorShopItems,
          &status.shopBuyAttri.shopBuyMergeItems.helmetShopItems})
        for (auto& item : *items) item = {true, 25, 1, 1.2345e30};
    auto& e = status.heroGameAttri.heroEquipment;
    e.currWeaponCellNum = e.currArmorCellNum = e.currHelmetCellNum = 15;
    // Levels run from 30 to 38 and then repeat: cells 0 and 9 both hold level 30, cells 5 and 14
    // both hold level 35. The 15 records match the cell counts set just above, and
    // BM_LoadLargeSave checks for that number.
    for (int cell = 0; cell < 15; ++cell) {
        e.weaponInUI.push_back(
            {30 + cell % 9, EQUIPMENT_SPRITE_TYPE::FIREARM_WEAPON_2H, EQUIPMENT_CLASS::NORMAL, cell});
        e.armorInUI.push_back({30 + cell % 9, EQUIPMENT_SPRITE_TYPE::ARMOR, EQUIPMENT_CLASS::NORMAL, cell});
        e.helmetInUI.push_back({30 + cell % 9, EQUIPMENT_SPRITE_TYPE::HELMET, EQUIPMENT_CLASS::NORMAL, cell});
    }
    // Level 38 equals the highest level on the weapon board, so no item there is better than the
    // worn one.
    e.weaponCurrUse = {38, EQUIPMENT_SPRITE_TYPE::FIREARM_WEAPON_2H, EQUIPMENT_CLASS::NORMAL, 3};
    status.heroGameAttri.moneyNum = 9.87e45;
    return save;
}

// The game scene over a save directory holding the large save; with background saves as the
// game runs, or committing in place.
struct LoadedGame {
    // The process id keeps two benchmark processes apart, but every LoadedGame within one process
    // uses the same directory, so two of them must not be alive together.
    fs::path dir = fs::temp_directory_path() / ("fb-savebench-" + std::to_string(::getpid()));
    std::unique_ptr<fb::Engine> engine;

    explicit LoadedGame(bool backgroundSaves = false) {
        // Clears what an interrupted run with the same process id may have left, so the game finds
        // only the save written below.
        fs::remove_all(dir);
        fb::EngineConfig config;
        config.backgroundSaves = backgroundSaves;
        config.dataDir = FB_SOURCE_DIR "/data";
        config.saveDir = dir;
        config.logToStderr = false;
        {
            // This block has its own log and save files, and its scope ends before the engine is
            // built on the same directory. The save has to be committed by then, because the game
            // started below is meant to find it.
            fb::Log log;
            log.setEcho(false);
            fb::SaveFiles files(dir, log);
            fb::SaveFiles::Writer writer = files.writer(kGameDataFile);
            writer.write(kGameDataTag, largeSave().toJson());
            writer.commit();
        }
        engine = std::make_unique<fb::Engine>(config);
        setupGame(*engine);
        engine->loadScene("mergeScene");
        // One frame runs here, outside any timed loop, so the work of the scene's first frame
        // isn't counted in the results.
        engine->step(1.0 / 60);
    }
    ~LoadedGame() { fs::remove_all(dir); }
    mergeGameController& game() { return *engine->singleton<mergeGameController>(); }
};

void BM_LoadLargeSave(benchmark::State& state) {
    LoadedGame g;
    // Each pass loads over the state left by the one before. The size check after the loop
    // therefore catches a load that left the board empty as well as one that added to the old
    // records, which would give 30 after two loads.
    for (auto _ : state) g.game().loadGame();
    if (g.game().currentHeroAttribute().heroEquipment.weaponInUI.size() != 15) state.SkipWithError("save not loaded");
}
BENCHMARK(BM_LoadLargeSave)->Unit(benchmark::kMillisecond);

void BM_WriteLargeSave(benchmark::State& state) {
    LoadedGame g;
    // With background saves off the commit happens in place, so the time covers the encoding and
    // the file write together.
    for (auto _ : state) g.game().saveGame();
    state.counters["saves"] = g.game().savesWritten();
}
BENCHMARK(BM_WriteLargeSave)->Unit(benchmark::kMillisecond);

// What a save costs the frame that makes it when the commit runs on the writer thread (as in the
// game): the encoding. The writer finishes each commit outside the timing.
void BM_WriteLargeSaveOnTheFrame(benchmark::State& state) {
    LoadedGame g(true);
    for (auto _ : state) {
        g.game().saveGame();
        state.PauseTiming();
        // Waiting here means each timed save starts with no earlier commit pending. Without it,
        // saves could pile up behind the writer thread and the figure would no longer be the cost
        // of a single save.
        g.engine->saves().waitForCommits();
        state.ResumeTiming();
    }
    state.counters["saves"] = g.game().savesWritten();
}
BENCHMARK(BM_WriteLargeSaveOnTheFrame)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace forgebound

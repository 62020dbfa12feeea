// One merge on the weapon board of the game scene, from the drop to the end of the HUD refresh:
// the records, the new best item put on the hero (rig, attack, scenes), the notice and the
// refresh. Only the drop is timed; the lift before it and the new pair after it are not.
#include "app/GameSetup.h"
#include "board/BoardKinds.h"
#include "board/mergeCellController.h"
#include "board/mergeItemController.h"
#include "core/mergeGameController.h"
#include "ui/mergeUIController.h"

#include "platform/Engine.h"
#include "platform/EventSystem.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace forgebound {
namespace {

namespace fs = std::filesystem;

constexpr int32_t kLevel = 20;

struct BoardScene {
    fs::path dir = fs::temp_directory_path() / ("fb-mergebench-" + std::to_string(::getpid()));
    std::unique_ptr<fb::Engine> engine;

    BoardScene() {
        fs::remove_all(dir);
        fb::EngineConfig config;
        config.dataDir = FB_SOURCE_DIR "/data";
        config.saveDir = dir;
        config.logToStderr = false;
        engine = std::make_unique<fb::Engine>(config);
        setupGame(*engine);
        engine->loadScene("mergeScene");
        engine->step(1.0 / 60);
        mergeGameController& g = game();
        if (!g.hasSaveData()) g.creatGameData();
        auto& e = g.currentHeroAttribute().heroEquipment;
        e.currWeaponCellNum = 15;
        e.weaponInUI.clear();
        for (int cell = 2; cell < 15; ++cell)
            e.weaponInUI.push_back(
                {cell % 12, g.equipTable(0)[static_cast<size_t>(cell % 12)].type, EQUIPMENT_CLASS::NORMAL, cell});
        g.currentHeroAttribute().moneyNum = 1e300;
        mergeUIController::of(g)->creatEquipCell();
        engine->step(1.0 / 60);
    }
    ~BoardScene() {
        engine.reset();
        fs::remove_all(dir);
    }
    mergeGameController& game() { return *engine->singleton<mergeGameController>(); }
    mergeCellController& cell(int c) {
        fb::Object* group = engine->get(mergeUIController::of(game())->equipUIStatus[0].mergeGroup);
        return *group->child(static_cast<size_t>(c))->getComponent<mergeCellController>();
    }

    // Two equal items in cells 0 and 1, one level above the worn weapon; the one in cell 0 lifted.
    bool preparePair() {
        mergeGameController& g = game();
        auto& e = g.currentHeroAttribute().heroEquipment;
        std::erase_if(e.weaponInUI, [](auto& r) { return r.belongedToCellID < 2; });
        for (int c = 0; c < 2; ++c)
            if (mergeItemController* item = cell(c).item()) engine->destroyImmediate(item->object());
        // The same price every time: thousands of purchases would make the offer unaffordable.
        e.currBuyWeaponItemID = kLevel;
        e.currBuyWeaponCostNum = 1;
        g.saveRecord().gameData.shopBuyAttri.shopBuyMergeItems.weaponShopItems[kLevel].costLvl = 0;
        mergeUIController::of(g)->addNewItem();
        mergeUIController::of(g)->addNewItem();
        e.weaponCurrUse.ID = kLevel - 1;
        mergeItemController* lifted = cell(0).item();
        if (!lifted || !cell(1).item()) return false;
        fb::PointerEvent lift;
        lifted->OnBeginDrag(lift);
        return true;
    }
};

void BM_MergeFromDropToHudRefresh(benchmark::State& state) {
    BoardScene scene;
    for (auto _ : state) {
        if (!scene.preparePair()) {
            state.SkipWithError("no pair to merge");
            break;
        }
        auto start = std::chrono::steady_clock::now();
        scene.cell(1).OnDrop(nullptr);
        auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        if (scene.cell(0).item() || !scene.cell(1).item()) state.SkipWithError("the items did not merge");
        scene.engine->step(1.0 / 60);
    }
}
BENCHMARK(BM_MergeFromDropToHudRefresh)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
} // namespace forgebound

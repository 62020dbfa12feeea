// Encoding and decoding the largest save a player can reach (full boards, every record present)
// to and from the text stored in the main save file. The file I/O itself is measured with the
// save files.
#include "core/gameSaveData.h"

#include <benchmark/benchmark.h>

namespace {

using forgebound::gameSaveData;

// Starts from an initialised save and then fills the boards, pet, rune, drop box and shop records,
// so that both benchmarks below work on the same text.
gameSaveData largeSave() {
    gameSaveData save;
    save.initGameSaveData();
    auto& status = save.gameData;
    auto& equipment = status.heroGameAttri.heroEquipment;
    // The level wraps at 30 while the cell number runs on: cell 29 holds level 29, cell 30 holds
    // level 0 and cell 39 holds level 9.
    for (auto* board : {&equipment.weaponInUI, &equipment.armorInUI, &equipment.helmetInUI})
        for (int cell = 0; cell < 40; ++cell)
            board->push_back(
                {cell % 30, forgebound::EQUIPMENT_SPRITE_TYPE::ARMOR, forgebound::EQUIPMENT_CLASS::NORMAL, cell});
    equipment.petCurrUse = gameSaveData::petsAttribute{};
    equipment.petInUI = std::vector<gameSaveData::petsAttribute>(5);
    equipment.runeInUI = std::vector<gameSaveData::equipNormalAttribute>(40);
    status.monsterBossDropBox.assign(50, 3);
    status.currGameOffTime = "638412345678901234";
    status.currGameSkillOffTime = "638412345678901234";
    status.heroGameAttri.moneyNum = 1.234567890123e45;
    // The offers are fixed arrays of kShopItemLevels entries indexed without a bounds check, so 40
    // must not exceed that constant. Prices grow with the level, from 1.5e20 at level 0 to 6e21 at
    // level 39.
    for (auto* offers :
         {&status.shopBuyAttri.shopBuyMergeItems.weaponShopItems, &status.shopBuyAttri.shopBuyMergeItems.armorShopItems,
          &status.shopBuyAttri.shopBuyMergeItems.helmetShopItems})
        for (int level = 0; level < 40; ++level) (*offers)[level] = {true, level, level % 3, 1.5e20 * (level + 1)};
    return save;
}

void BM_EncodeLargeSave(benchmark::State& state) {
    gameSaveData save = largeSave();
    size_t bytes = 0;
    for (auto _ : state) {
        // Both steps are timed, building the JSON tree and printing it. The save doesn't change
        // between passes, so the size kept from the last pass holds for each of them.
        std::string text = save.toJson().dump();
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodeLargeSave)->Unit(benchmark::kMicrosecond);

void BM_DecodeLargeSave(benchmark::State& state) {
    // Encoded once, ahead of the timed loop, so only decoding is measured.
    std::string text = largeSave().toJson().dump();
    for (auto _ : state) {
        // A fresh object for each pass keeps one decode from reusing what the previous one filled
        // in; its construction and destruction are part of the measured time.
        gameSaveData loaded;
        bool ok = loaded.fromJson(fb::Json::parse(text));
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(loaded.gameData.gameLevel);
    }
}
BENCHMARK(BM_DecodeLargeSave)->Unit(benchmark::kMicrosecond);

} // namespace

/*
 * Sets up a playable game for the service tests. The constructor writes a save into a fresh
 * directory, starts the engine on it, installs the stores chosen by the backend and sets hero and
 * monster going. Tests then step frames with runUntil and judge the outcome by the summary or the
 * raw save files.
 */
#include "tests/services/CloudGame.h"

#include "battle/mergeMonsterController.h"
#include "battle/rudarOduvController.h"

#include "backends/services/LocalCloudStore.h"
#include "backends/services/LocalGameServices.h"
#include "backends/services/RedisCloudStore.h"
#include "backends/services/RedisGameServices.h"
#include "platform/Services.h"

#include <fstream>
#include <sstream>
#include <thread>

namespace forgebound::test {

CloudGame::CloudGame(const CloudBackend& backend, const std::string& name, double gold, int32_t level)
    : dir_(freshTestDir("services-" + name)) {
    gameSaveData save;
    save.initGameSaveData();
    save.gameData.mapUnlocked[0] = true;
    save.gameData.gameLevel = save.gameData.gameLevel1 = level;
    save.gameData.heroGameAttri.moneyNum = gold;
    auto& e = save.gameData.heroGameAttri.heroEquipment;
    e.armorCurrUse.type = EQUIPMENT_SPRITE_TYPE::ARMOR;
    e.helmetCurrUse.type = EQUIPMENT_SPRITE_TYPE::HELMET;
    e.currWeaponCellNum = e.currArmorCellNum = e.currHelmetCellNum = 4;
    writeSave(dir_, save);
    startEngine(FB_SOURCE_DIR "/data", dir_, "English", "mergeScene", 5, [&backend](fb::Engine& engine) {
        fb::Services& services = engine.services();
        const auto& ids = services.settings();
        // With Redis both the cloud store and the game services are replaced. Otherwise only the
        // cloud store is, and the engine keeps the game services it already has.
        if (backend.redis) {
            services.setCloud(
                std::make_unique<fb::RedisCloudStore>(backend.redis->settings(backend.account), engine.log()));
            services.setGameServices(std::make_unique<fb::RedisGameServices>(
                backend.redis->settings(backend.account), engine.log(), ids.leaderboardIds, ids.achievementIds));
        } else {
            services.setCloud(std::make_unique<fb::LocalCloudStore>(backend.cloudDir, engine.log()));
        }
    });
    startFighting();
}

void CloudGame::startFighting() {
    game().component<mergeMonsterController>(game().currMonster)->initMonsterData();
    game().component<rudarOduvController>(game().currHero)->heroStart();
}

CloudGame::~CloudGame() {
    // The engine goes first, while its save directory still exists. Left to the base class, it
    // would be destroyed only after the directory was removed.
    engine_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

fb::Json CloudGame::summary() {
    fb::Json summary;
    writeGameSummary(engine(), summary);
    return summary["game"];
}

bool CloudGame::runUntil(const std::function<bool()>& done, double seconds) {
    // The condition is checked before each step and once more at the end, so N frames without
    // success call it N + 1 times.
    for (int i = 0; i < static_cast<int>(seconds / kFrame) && !done(); ++i) {
        std::this_thread::sleep_for(std::chrono::microseconds(500));
        step();
    }
    return done();
}

std::string CloudGame::fileText(const std::string& file) {
    std::ifstream in(dir_ / file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace forgebound::test

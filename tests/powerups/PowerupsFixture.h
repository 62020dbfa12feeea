// The game scene with a saved game for the power-up tests: a test prepares the save (levels, time
// left of skills, bonuses), starts the game on it as a new process would, and moves the game
// clock and the local date-time.
#pragma once

#include "core/STGDataController.h"
#include "core/defaultSaveEntries.h"
#include "core/mergeGameController.h"
#include "powerups/mergeAmunitionController.h"
#include "powerups/rudarOduvSkillController.h"
#include "tests/support/GameHarness.h"

#include "platform/DateTime.h"
#include "platform/SaveFiles.h"

#include <functional>

namespace forgebound::powerupstest {

namespace fs = std::filesystem;

// The local date-time every test starts at.
inline fb::DateTime startTime() { return fb::DateTime::fromParts(2019, 3, 1, 12, 0, 0); }

class PowerupsGame : public GameHarness {
public:
    explicit PowerupsGame(const std::function<void(gameSaveData&)>& prepare = {}) : dir_(freshTestDir("powerups")) {
        gameSaveData save;
        save.initGameSaveData();
        save.gameData.mapUnlocked[0] = true;
        auto& e = save.gameData.heroGameAttri.heroEquipment;
        e.armorCurrUse.type = EQUIPMENT_SPRITE_TYPE::ARMOR;
        e.helmetCurrUse.type = EQUIPMENT_SPRITE_TYPE::HELMET;
        e.currWeaponCellNum = e.currArmorCellNum = e.currHelmetCellNum = 4;
        save.gameData.currGameSkillOffTime = startTime().toBinaryText();
        if (prepare) prepare(save);
        writeSave(dir_, save);
        restart(0);
    }

    // A new process on the same files, `awaySeconds` after the last save.
    void restart(double awaySeconds) {
        fb::DateTime saved = fb::DateTime::fromBinaryText(saveTimeText());
        if (saveTimeText().empty()) saved = startTime();
        startEngineAt(saved.addSeconds(awaySeconds));
    }
    // Saves now, as the periodic save does.
    void save() { game().saveGame(); }

    rudarOduvSkillController& skills() { return *game().component<rudarOduvSkillController>(game().heroSkill); }
    mergeAmunitionController& ammunition() {
        return *game().component<mergeAmunitionController>(game().amunitionController);
    }
    gameSaveData::gameSaveStatus& status() { return game().saveRecord().gameData; }
    // Sets a default-save entry before the next restart.
    void setSavedFloat(std::string_view key, float value) {
        fb::Log log;
        log.setEcho(false);
        fb::SaveFiles files(dir_, log);
        files.setFloat(std::string(key), value);
        files.save();
    }

private:
    std::string saveTimeText() {
        fb::Log log;
        log.setEcho(false);
        fb::SaveFiles files(dir_, log);
        fb::SaveFiles::Reader reader = files.reader(kGameDataFile);
        std::optional<fb::Json> entry = reader.read(kGameDataTag);
        if (!entry) return {};
        const fb::Json& t = (*entry)["gameData"]["currGameSkillOffTime"];
        return t.is_string() ? t.get<std::string>() : std::string();
    }
    void startEngineAt(fb::DateTime now) {
        engine_.reset();
        fb::EngineConfig config;
        config.dataDir = FB_SOURCE_DIR "/data";
        config.saveDir = dir_;
        config.language = "English";
        config.logToStderr = false;
        engine_ = std::make_unique<fb::Engine>(config);
        setupGame(*engine_);
        engine_->clock().set(now);
        engine_->clock().freeze(true);
        engine_->loadScene("mergeScene");
        step();
    }

    fs::path dir_;
};

} // namespace forgebound::powerupstest

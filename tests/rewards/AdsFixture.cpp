/*
 * Builds and drives the game for the rewards tests: the constructor writes a save shaped by the
 * AdsSetup into a fresh directory and starts the engine on it. A restart quits that engine and
 * starts another on the same files at a later time.
 */
#include "AdsFixture.h"

#include "core/defaultSaveEntries.h"

#include "platform/Log.h"
#include "platform/SaveFiles.h"

namespace forgebound::test {

Ads::Ads(AdsSetup setup) : dir_(freshTestDir("rewards")) {
    gameSaveData save;
    save.initGameSaveData();
    gameSaveData::gameSaveStatus& s = save.gameData;
    s.mapUnlocked[0] = true;
    s.gameLevel = s.gameLevel1 = setup.level;
    auto& e = s.heroGameAttri.heroEquipment;
    e.armorCurrUse.type = EQUIPMENT_SPRITE_TYPE::ARMOR;
    e.helmetCurrUse.type = EQUIPMENT_SPRITE_TYPE::HELMET;
    e.weaponCurrUse.ID = 3;
    e.currWeaponCellNum = e.currArmorCellNum = e.currHelmetCellNum = 4;
    s.heroGameAttri.accuracy = 0.95f;
    // A given leave time wins over secondsAway; without one, 600 seconds away means ten minutes
    // before now().
    s.currGameOffTime = setup.leaveTime.empty() ? now().addSeconds(-setup.secondsAway).toBinaryText() : setup.leaveTime;
    s.currGameSkillOffTime = setup.lastSaveTime.empty() ? now().addSeconds(-60).toBinaryText() : setup.lastSaveTime;
    // Runs after the defaults above, so a test can overwrite each of them.
    if (setup.prepare) setup.prepare(save);
    writeSave(dir_, save);

    fb::Log log;
    log.setEcho(false);
    fb::SaveFiles files(dir_, log);
    files.setBool(std::string(kLeaveGameFlagKey), true);
    files.setBool(std::string(kFinishTutorialKey), true);
    // A negative count leaves the entry unwritten, as in a save that never had it.
    if (setup.storedInterstitials >= 0)
        files.setInt(std::string(kCurrAdsInterstitialPlayNumKey), setup.storedInterstitials);
    files.save();
    start();
}

Ads::~Ads() {
    // The engine goes before the directory it saves into.
    engine_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

void Ads::start(double secondsLater) {
    engine_.reset();
    fb::EngineConfig config;
    // A fixed seed repeats the same random choices in each run.
    config.seed = 5;
    config.dataDir = FB_SOURCE_DIR "/data";
    config.saveDir = dir_;
    config.language = "English";
    config.logToStderr = false;
    engine_ = std::make_unique<fb::Engine>(config);
    engine_->clock().freeze(true);
    // Set before the scene loads, so the game starts at the chosen time.
    engine_->clock().set(now().addSeconds(secondsLater));
    setupGame(*engine_);
    engine_->loadScene("mergeScene");
    // Added at each start, because the receiver went with the previous engine.
    receiver_ = &engine_->find("GameControllers")->addComponent<RecordingReceiver>();
    step();
}

void Ads::restart(double secondsLater) {
    engine_->quit();
    start(secondsLater);
}

bool Ads::runUntil(const std::function<bool()>& done, double seconds) {
    // The condition is tested before each step, so one that already holds costs no frame.
    for (int i = 0; i < static_cast<int>(seconds / kFrame) && !done(); ++i) step();
    return done();
}

} // namespace forgebound::test

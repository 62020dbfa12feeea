#include "LevelsFixture.h"

#include "app/GameSetup.h"

#include "platform/Button.h"
#include "platform/SaveFiles.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <unistd.h>

namespace forgebound::test {
namespace {

namespace fs = std::filesystem;

fs::path tempDir() {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    fs::path dir = fs::temp_directory_path() /
                   ("fb-levels-" + std::string(test->test_suite_name()) + "-" + test->name() + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

gameSaveData savedGame(int32_t level) {
    gameSaveData save;
    save.initGameSaveData();
    save.gameData.mapUnlocked[0] = true;
    save.gameData.gameLevel = save.gameData.gameLevel1 = level;
    auto& e = save.gameData.heroGameAttri.heroEquipment;
    e.armorCurrUse.type = EQUIPMENT_SPRITE_TYPE::ARMOR;
    e.helmetCurrUse.type = EQUIPMENT_SPRITE_TYPE::HELMET;
    e.currWeaponCellNum = e.currArmorCellNum = e.currHelmetCellNum = 4;
    e.weaponInUI.push_back({0, EQUIPMENT_SPRITE_TYPE::MELEE_WEAPON_1H, EQUIPMENT_CLASS::NORMAL, 0});
    return save;
}

} // namespace

Levels::Levels(int32_t level, const std::function<void(gameSaveData&)>& prepare) : dir_(tempDir()) {
    gameSaveData save = savedGame(level);
    if (prepare) prepare(save);
    {
        fb::Log log;
        log.setEcho(false);
        fb::SaveFiles files(dir_, log);
        fb::SaveFiles::Writer writer = files.writer(kGameDataFile);
        writer.write(kGameDataTag, save.toJson());
        if (!writer.commit()) throw std::runtime_error("cannot write the test save");
    }
    fb::EngineConfig config;
    config.dataDir = FB_SOURCE_DIR "/data";
    config.saveDir = dir_;
    config.language = "English";
    config.logToStderr = false;
    config.seed = 11;
    engine_ = std::make_unique<fb::Engine>(config);
    setupGame(*engine_);
    engine_->loadScene("mergeScene");
    step();
    // The fights below start from a hero that runs and a monster that is ready to be born.
    monster().initMonsterData();
    hero().heroStart();
}

Levels::~Levels() {
    engine_.reset();
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
}

fb::Object& Levels::at(const std::string& path) {
    fb::Object* o = engine_->find(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
}

bool Levels::shown(const std::string& path) {
    fb::Object* o = engine_->find(path);
    return o && o->activeInHierarchy();
}

void Levels::click(const std::string& path) { at(path).getComponent<fb::Button>()->click(); }

void Levels::step(int frames) {
    for (int i = 0; i < frames; ++i) engine_->step(kFrame);
}

void Levels::run(double seconds) { step(static_cast<int>(seconds / kFrame + 0.5)); }

bool Levels::runUntil(const std::function<bool()>& done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame) && !done(); ++i) step();
    return done();
}

void Levels::harmlessHero() { heroValues().heroNormalAttack = 0; }

void Levels::meetBoss() {
    game().currSubLevel = game().maxChapterSubLevelNum - 1;
    game().nextLevel();
    runUntil([this] { return hero().heroStatus == HERO_STATUS::FIGHT; }, 20);
}

} // namespace forgebound::test

/*
 * Writes a saved game into a fresh directory, starts the engine on it and brings the hero and the
 * monster to the start of a fight. The helpers then press buttons and step single frames until a
 * condition holds. The save must be on disk before the engine starts, and the engine is released
 * before its directory is deleted.
 */
#include "LevelsFixture.h"

#include "platform/Button.h"

namespace forgebound::test {
namespace {

namespace fs = std::filesystem;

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

Levels::Levels(int32_t level, const std::function<void(gameSaveData&)>& prepare) : dir_(freshTestDir("levels")) {
    gameSaveData save = savedGame(level);
    // Runs after the defaults, so its changes win, and before the write, so the engine loads them.
    if (prepare) prepare(save);
    writeSave(dir_, save);
    startEngine(FB_SOURCE_DIR "/data", dir_, "English", "mergeScene", 11);
    // The fights below start from a hero that runs and a monster that is ready to be born.
    monster().initMonsterData();
    hero().heroStart();
}

Levels::~Levels() {
    engine_.reset();
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
}

void Levels::click(const std::string& path) { at(path).getComponent<fb::Button>()->click(); }

bool Levels::runUntil(const std::function<bool()>& done, double seconds) {
    // The condition is tested before each step, so one that already holds costs no frame.
    for (int i = 0; i < static_cast<int>(seconds / kFrame) && !done(); ++i) step();
    return done();
}

void Levels::harmlessHero() { heroValues().heroNormalAttack = 0; }

void Levels::meetBoss() {
    // One below the last, because nextLevel() adds one: with 5 sub-levels, 4 becomes 5, the boss.
    game().currSubLevel = game().maxChapterSubLevelNum - 1;
    game().nextLevel();
    runUntil([this] { return hero().heroStatus == HERO_STATUS::FIGHT; }, 20);
}

} // namespace forgebound::test

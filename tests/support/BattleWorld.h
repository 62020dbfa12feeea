// The battle world alone, for the battle tests and benchmark: a data directory that mirrors the
// game's data and adds a scene holding just the controllers and the battle world of the game
// scene, so a fight starts without the first run or the boards.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

namespace forgebound {

// The scene's name in the data directory made by makeBattleDataDir().
inline constexpr const char* kBattleWorldScene = "battleWorld";

// Builds the data directory below `dir` (emptied first) and returns it. With `pets` the scene
// also holds the pet manager of the game scene, wired to the game controller.
inline std::filesystem::path makeBattleDataDir(const std::filesystem::path& dir, bool pets = false) {
    namespace fs = std::filesystem;
    static const char* const kScene = R"({"objects": [
  {"name": "GameControllers", "components": [
    {"type": "mergeGameController", "include": "../tables/equipment.json", "heroGroup": "World/heroGroup", "monsterGroup": "World/monsterGroup",
     "BgController": "World/BgController", "maxChapterSubLevelNum": 5, "HeroSpriteCollection": "hero", "mergeMonsterSpriteCollection": "monsters",
     "mergeMonsterExtraBossSpriteCollection": "monsterBossGear",
     "m_normalHitTextPrefab": "World/Templates/normalHitText", "m_criticalHitTextPrefab": "World/Templates/criticalHitText",
     "m_tripleHitTextPrefab": "World/Templates/tripleHitText", "m_missHitTextPrefab": "World/Templates/missHitText",
     "m_poisonDotHitTextPrefab": "World/Templates/poisonDotHitText",
     "gameScenes": [{"cashBonus": 1, "atkBonus": 0, "monsterType": 0}]},
    {"type": "STGDataController", "include": "../tables/monsters.json"}]},
  {"include": "mergeScene/battle.json"}]})";
    fs::remove_all(dir);
    fs::path data = dir / "data";
    fs::create_directories(data / "scenes");
    fs::path real = FB_SOURCE_DIR "/data";
    // Copies, not links: an include may not lead out of the data directory.
    for (const auto& entry : fs::directory_iterator(real))
        if (entry.path().filename() != "scenes")
            fs::copy(entry.path(), data / entry.path().filename(), fs::copy_options::recursive);
    fs::copy(real / "scenes" / "mergeScene", data / "scenes" / "mergeScene", fs::copy_options::recursive);
    std::string scene = kScene;
    if (pets) {
        const std::string wires = R"("petGroup": "World/petGroup", "petManager": "GameControllers/PetManager", )";
        const std::string manager =
            R"(], "children": [{"name": "PetManager", "components": [{"type": "mergePetManager", "include": "../tables/pets.json"}]}]},)";
        scene.insert(scene.find(R"("heroGroup")"), wires);
        size_t end = scene.find("]},", scene.find(R"("STGDataController")"));
        scene.replace(end, 3, manager);
    }
    std::ofstream(data / "scenes" / (std::string(kBattleWorldScene) + ".json")) << scene;
    return dir;
}

} // namespace forgebound

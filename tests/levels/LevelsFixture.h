// The game scene on a fresh engine, loaded from a saved game in a temporary directory, with the
// hero and the monster ready to fight: what a level, a boss fight or a scene switch needs.
// Fights are played frame by frame on the real hero, monster and windows.
#pragma once

#include "battle/mergeMonsterController.h"
#include "battle/rudarOduvController.h"

#include "core/mergeGameController.h"
#include "tests/support/GameHarness.h"
#include "ui/mergeUIController.h"

#include "platform/Engine.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace forgebound::test {

class Levels : public GameHarness {
public:
    // A saved game at `level` of scene 0, changed by `prepare` before it is written.
    explicit Levels(int32_t level = 1, const std::function<void(gameSaveData&)>& prepare = {});
    ~Levels();

    rudarOduvController& hero() { return *game().component<rudarOduvController>(game().currHero); }
    mergeMonsterController& monster() { return *game().component<mergeMonsterController>(game().currMonster); }
    gameSaveData::gameSaveStatus& status() { return game().saveRecord().gameData; }
    gameSaveData::heroAttribute& heroValues() { return game().currentHeroAttribute(); }

    // Clicks a button as the player would (nothing when it is not interactable).
    void click(const std::string& path);

    // Steps until `done` holds, at most `seconds`; whether it came true.
    bool runUntil(const std::function<bool()>& done, double seconds);

    // The hero hits for nothing, so a boss outlives its timer.
    void harmlessHero();
    // Starts the last sub-level: the boss is born and walks in until the hero fights it.
    void meetBoss();

private:
    std::filesystem::path dir_;
};

} // namespace forgebound::test

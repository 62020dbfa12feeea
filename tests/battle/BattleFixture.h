// A battle on a fresh engine: the battle world of the game scene with the game controller and
// the formulas, and new-game save data. Data files come from the game's data directory; save
// files go to a temporary directory.
#pragma once

#include "battle/mergeMonsterController.h"
#include "battle/rudarOduvController.h"
#include "platform/CharacterRig.h"

#include "core/mergeGameController.h"

#include "platform/Engine.h"

#include <filesystem>
#include <memory>
#include <string>

namespace forgebound::test {

class Battle {
public:
    Battle();
    ~Battle();

    fb::Engine& engine() { return *engine_; }
    mergeGameController& game();
    rudarOduvController& hero();
    mergeMonsterController& monster();
    fb::CharacterRig& heroRig();
    gameSaveData::heroAttribute& heroValues() { return game().currentHeroAttribute(); }

    void step(int frames = 1);
    void run(double seconds);
    // Hero values that make every roll plain: no miss, no critical or triple hit.
    void plainHits(double attack);
    // Wears a firearm of the hero collection at a rate of fire.
    void wearFirearm(const std::string& sprite, int type, float shotsPerMinute);
    // A new monster life at a level, walked in until the hero fights it.
    void meetMonster(int32_t level = 1, bool isBoss = false);

    static constexpr double kFrame = 1.0 / 60.0;

private:
    std::filesystem::path dir_;
    std::unique_ptr<fb::Engine> engine_;
};

} // namespace forgebound::test

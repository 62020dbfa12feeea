// The game's ability table on a test engine: an ability controller read from
// data/tables/abilities.json, placed on a new object that the game controller's
// abilityController reference names, and a way to give the hero an ability at a level.
#pragma once

#include "powerups/mergeAbilityController.h"

#include "core/mergeGameController.h"

#include "platform/Engine.h"
#include "platform/Object.h"

#include <fstream>
#include <stdexcept>

namespace forgebound::test {

inline mergeAbilityController& addAbilityTable(fb::Engine& engine) {
    fb::Object& holder = engine.createObject("AbilityController");
    auto& abilities = holder.addComponent<mergeAbilityController>();
    std::ifstream in(FB_SOURCE_DIR "/data/tables/abilities.json");
    fb::Json table = fb::Json::parse(in);
    fb::Fields f = fb::Fields::reading(table, "abilities.json", true);
    abilities.fields(f);
    f.finish();
    if (!f.ok()) throw std::runtime_error("the ability table does not load: " + f.errors().front());
    engine.singleton<mergeGameController>()->abilityController = holder.ref();
    return abilities;
}

// Unlocks `type` at `level` in the save data and recomputes the values.
inline void giveAbility(mergeAbilityController& abilities, ABILITY_TYPE type, int32_t level) {
    auto& saved = abilities.engine().singleton<mergeGameController>()->saveRecord().gameData.heroUpdateAbilitys;
    saved[static_cast<size_t>(type)] = {level, true};
    abilities.updateAbilityAttrib();
}

} // namespace forgebound::test

/*
 * Connects the engine to the game at both ends of a run: setupGame fills the component registry
 * and picks the services, and writeGameSummary reads the state back as JSON. The summary is built
 * in layers. Null defaults come first, then what the game controller knows, then what needs save
 * data, and last the keys that components in the scene add.
 */
#include "app/GameSetup.h"

#include "battle/BattleComponents.h"
#include "board/BoardComponents.h"
#include "core/CoreComponents.h"
#include "core/SummarySource.h"
#include "core/mergeGameController.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/Settings.h"
#include "powerups/PowerupsComponents.h"
#include "rewards/RewardsComponents.h"
#include "services/ServicesComponents.h"
#include "ui/UiComponents.h"

namespace forgebound {
namespace {

// The type is written as the enum's number, so renumbering the enum changes the summary.
fb::Json wornItem(const gameSaveData::equipNormalAttribute& item) {
    return {{"ID", item.ID}, {"type", static_cast<int>(item.type)}};
}

// One item with ID 3 in cell 5 of a 12-cell board gives {"cells": 12, "items": [{"ID": 3, "cell":
// 5}]}; an empty board keeps "items" as an empty array, not null.
fb::Json board(int32_t cells, const std::vector<gameSaveData::equipNormalAttribute>& items) {
    fb::Json list = fb::Json::array();
    for (const auto& item : items) list.push_back({{"ID", item.ID}, {"cell", item.belongedToCellID}});
    return {{"cells", cells}, {"items", std::move(list)}};
}

} // namespace

void setupGame(fb::Engine& engine, const fb::CloudBackends& cloudBackends) {
    fb::ComponentRegistry& registry = engine.registry();
    registerCoreComponents(registry);
    registerBoardComponents(registry);
    registerBattleComponents(registry);
    registerPowerupsComponents(registry);
    registerRewardsComponents(registry);
    registerUiComponents(registry);
    registerServicesComponents(registry);
    fb::chooseServices(engine, cloudBackends);
}

std::string firstScene(const fb::Engine&) { return "mergeLoadingScene"; }

std::string purseProblem(fb::Engine& engine) {
    auto* game = engine.singleton<mergeGameController>();
    return game ? game->wallet().imbalance() : std::string();
}

void writeGameSummary(fb::Engine& engine, fb::Json& summary) {
    mergeGameController* game = engine.singleton<mergeGameController>();
    // These keys exist even without a game controller, so a reader can tell "no value" from a
    // missing key. "wallet" is not among them and appears only with a controller.
    fb::Json out = {{"scene", nullptr}, {"level", nullptr}, {"subLevel", nullptr},
                    {"gold", nullptr},  {"gems", nullptr},  {"kills", nullptr},
                    {"saves", 0},       {"worn", nullptr},  {"boards", nullptr}};
    if (game) {
        out["subLevel"] = game->subLevelInPlay();
        out["kills"] = game->monstersKilled();
        out["saves"] = game->savesWritten();
        out["wallet"] = game->wallet().ledger();
    }
    // savedGame() is read only behind this check; before a save is loaded, scene, level, gold,
    // gems, worn and boards stay null.
    if (game && game->hasSaveData()) {
        const gameSaveData::gameSaveStatus& status = game->savedGame();
        const gameSaveData::heroAttribute& hero = status.heroGameAttri;
        const gameSaveData::equipmentAttribute& e = hero.heroEquipment;
        out["scene"] = status.gameSceneIndex;
        out["level"] = status.gameLevel;
        out["gold"] = hero.moneyNum;
        out["gems"] = hero.diamondNum;
        out["worn"] = {{"weapon", wornItem(e.weaponCurrUse)},
                       {"armor", wornItem(e.armorCurrUse)},
                       {"helmet", wornItem(e.helmetCurrUse)}};
        out["boards"] = {{"weapons", board(e.currWeaponCellNum, e.weaponInUI)},
                         {"armors", board(e.currArmorCellNum, e.armorInUI)},
                         {"helmets", board(e.currHelmetCellNum, e.helmetInUI)}};
    }
    // The options menu's switch: the device's setting, which only a window's pacing follows.
    out["batterySaver"] = engine.settings().batterySaver();
    // Every feature adds its own keys, in scene order.
    for (fb::Object* root : engine.roots())
        for (const SummarySource* source : root->getComponentsInChildren<SummarySource>(true))
            source->writeSummary(out);
    // Only the "game" key of the caller's summary is replaced.
    summary["game"] = std::move(out);
}

} // namespace forgebound

// The three boards side by side: board 0 holds weapons, 1 armors, 2 helmets. The saved equipment
// keeps each board's values in fields of their own (weaponInUI, currBuyArmorCostNum, ...);
// BoardRecords gathers one board's fields, so the board code is written once for all three.
#pragma once

#include "core/gameSaveData.h"

#include <array>
#include <cstdint>
#include <vector>

namespace forgebound {

class mergeGameController;

inline constexpr int kBoardCount = 3;

// One board's part of the saved equipment.
struct BoardRecords {
    std::vector<gameSaveData::equipNormalAttribute>& items; // the saved truth of the board
    gameSaveData::equipNormalAttribute& worn;
    int32_t& cellNum;
    int32_t& buyItemID;     // level the add-new-item button creates
    int32_t& buyCostLvl;    // purchases of that level so far
    double& buyCostNum;     // price of the next purchase
    int32_t& presentItemID; // level supply boxes hand out
    std::array<gameSaveData::shopItemAttribute, kShopItemLevels>& shopItems;
};

// Board 0, 1 or 2 of a saved game.
BoardRecords boardOf(gameSaveData::gameSaveStatus& status, int board);
// Board 0, 1 or 2 of the game in play (save data must exist).
BoardRecords boardOf(mergeGameController& game, int board);

// The board of an item type (0 to 3 weapons, 4 armor, 5 helmet), or -1.
int boardOfType(EQUIPMENT_SPRITE_TYPE type);

// The record of the item in cell `cell` of a board's list, or nullptr.
gameSaveData::equipNormalAttribute* recordInCell(std::vector<gameSaveData::equipNormalAttribute>& items, int cell);

// Names the leaderboards and achievements know each board by.
struct BoardNames {
    const char* leaderboard; // leaderboard of the worn level; also the prefix of the achievements
};
const BoardNames& namesOf(int board);

} // namespace forgebound

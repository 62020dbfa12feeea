/*
 * Maps a board number or item type to the saved fields that belong to it. The records returned are
 * references and pointers into the save data, so writes through them change the save, and they
 * must not outlive it.
 */
#include "board/BoardKinds.h"

#include "core/mergeGameController.h"

namespace forgebound {

BoardRecords boardOf(gameSaveData::gameSaveStatus& status, int board) {
    gameSaveData::equipmentAttribute& e = status.heroGameAttri.heroEquipment;
    gameSaveData::shopMergeItems& shop = status.shopBuyAttri.shopBuyMergeItems;
    // The braces fill BoardRecords by position, and several neighbours are int32_t, so swapping
    // two of them would still compile. A number other than 1 or 2 gives the weapon board, so
    // callers check the range themselves where it matters.
    switch (board) {
    case 1:
        return {e.armorInUI,           e.armorCurrUse,        e.currArmorCellNum,       e.currBuyArmorItemID,
                e.currBuyArmorCostLvl, e.currBuyArmorCostNum, e.currPresentArmorItemID, shop.armorShopItems};
    case 2:
        return {e.helmetInUI,           e.helmetCurrUse,        e.currHelmetCellNum,       e.currBuyHelmetItemID,
                e.currBuyHelmetCostLvl, e.currBuyHelmetCostNum, e.currPresentHelmetItemID, shop.helmetShopItems};
    default:
        return {e.weaponInUI,           e.weaponCurrUse,        e.currWeaponCellNum,       e.currBuyWeaponItemID,
                e.currBuyWeaponCostLvl, e.currBuyWeaponCostNum, e.currPresentWeaponItemID, shop.weaponShopItems};
    }
}

BoardRecords boardOf(mergeGameController& game, int board) { return boardOf(game.boardRecords(), board); }

int boardOfType(EQUIPMENT_SPRITE_TYPE type) {
    int t = static_cast<int>(type);
    if (t >= 0 && t <= 3) return 0;
    if (t == 4) return 1;
    if (t == 5) return 2;
    return -1;
}

// The first match wins. The pointer is into the vector, so adding or erasing records can
// invalidate it.
gameSaveData::equipNormalAttribute* recordInCell(std::vector<gameSaveData::equipNormalAttribute>& items, int cell) {
    for (gameSaveData::equipNormalAttribute& r : items)
        if (r.belongedToCellID == cell) return &r;
    return nullptr;
}

const BoardNames& namesOf(int board) {
    static constexpr BoardNames kNames[kBoardCount] = {
        {"weaponLevel"},
        {"armorLevel"},
        {"helmetLevel"},
    };
    return kNames[board >= 0 && board < kBoardCount ? board : 0];
}

} // namespace forgebound

/*
 * Carries out purchases for the boards and the shop: each function checks its arguments, takes the
 * payment, and only then changes the records, so a refused payment leaves them as they were.
 * Items, shop rows and cells share the Purchase result, which tells the caller whether money, room
 * or the offer itself was lacking. The buy button and the shop rows are linked by the purchase
 * count of a level, from which the gold price is computed. priceShopRow sets the currency and
 * price that buyShopRow later charges.
 */
#include "board/BoardPurchases.h"

#include "board/BoardKinds.h"
#include "core/STGDataController.h"
#include "core/mergeGameController.h"

#include <algorithm>
#include <cmath>

namespace forgebound {

namespace {

// Pays price for something that needs a free cell: a purse that cannot cover it is the answer
// first (the cell-is-full notice is only for what could be paid), then the room.
Purchase payForCell(Wallet& wallet, Currency c, double price, bool room, MoneyReason reason) {
    // Returns before spend, so nothing is taken when the price could be paid but there is no cell.
    if (!room && wallet.canPay(c, price)) return Purchase::NoRoom;
    return wallet.spend(c, price, reason) ? Purchase::Bought : Purchase::Short;
}

} // namespace

// A negative cellIndex means that no cell is free.
Purchase buyBoardItem(mergeGameController& game, int board, int32_t cellIndex) {
    if (!game.hasSaveData() || board < 0 || board >= kBoardCount) return Purchase::Unavailable;
    BoardRecords records = boardOf(game, board);
    // Looked up before paying, so a level missing from the item table costs nothing.
    const mergeGameController::equipPrefab* entry = game.equipEntry(board, records.buyItemID);
    if (!entry) return Purchase::Unavailable;
    const Purchase paid =
        payForCell(game.wallet(), Currency::Gold, records.buyCostNum, cellIndex >= 0, MoneyReason::Board);
    if (paid != Purchase::Bought) return paid;
    records.items.push_back({records.buyItemID, entry->type, EQUIPMENT_CLASS::NORMAL, cellIndex});
    // The buy button and the shop count purchases of one level in the same offer.
    if (records.buyItemID < kShopItemLevels) {
        // The shop's count leads and the button's copy follows: with costLvl 4 and buyCostLvl 2,
        // both are 5 afterwards.
        gameSaveData::shopItemAttribute& offer = records.shopItems[static_cast<size_t>(records.buyItemID)];
        offer.costLvl += 1;
        records.buyCostLvl = offer.costLvl;
    }
    records.buyCostNum = game.data().caculateRudarOduvShopBuyItemCost(records.buyItemID, records.buyCostLvl);
    return Purchase::Bought;
}

void priceShopRow(mergeGameController& game, int board, int32_t level, bool videoAvailable) {
    if (!game.hasSaveData() || board < 0 || board >= kBoardCount || level < 0 || level >= kShopItemLevels) return;
    BoardRecords records = boardOf(game, board);
    gameSaveData::shopItemAttribute& row = records.shopItems[static_cast<size_t>(level)];
    // With worn level 10, levels 7 and up are priced in gems (costType 1), level 6 is offered for
    // a video (2) if one is available, and the rest cost gold (0). Level 0 is sold for gold
    // whatever is worn. Levels above the worn one get a gem price too, but buyShopRow refuses
    // them.
    const int32_t behind = records.worn.ID - level;
    STGDataController& data = game.data();
    const double gemPrice = data.caculateRudarOduvShopBuyItemDiamondCost(level);
    row.isUnlocked = true;
    if (level >= 1 && behind <= 3) {
        row.costType = 1;
        row.costValue = gemPrice;
    } else if (level >= 1 && behind == 4 && videoAvailable) {
        row.costType = 2;
        row.costValue = gemPrice;
    } else {
        row.costType = 0;
        row.costValue = data.caculateRudarOduvShopBuyItemCost(level, row.costLvl);
    }
}

// Pays, counts and announces the purchase but adds no item record, unlike buyBoardItem. Rows
// offered for a video are refused here.
Purchase buyShopRow(mergeGameController& game, int board, int32_t level, bool roomOnBoard) {
    if (!game.hasSaveData() || board < 0 || board >= kBoardCount || level < 0 || level >= kShopItemLevels)
        return Purchase::Unavailable;
    BoardRecords records = boardOf(game, board);
    gameSaveData::shopItemAttribute& row = records.shopItems[static_cast<size_t>(level)];
    if (!row.isUnlocked || level > records.worn.ID || (row.costType != 0 && row.costType != 1))
        return Purchase::Unavailable;
    const bool inGold = row.costType == 0;
    // A gem price is whole: the row shows it cut down.
    const double price = inGold ? row.costValue : std::floor(row.costValue);
    const Purchase paid =
        payForCell(game.wallet(), inGold ? Currency::Gold : Currency::Gems, price, roomOnBoard, MoneyReason::Shop);
    if (paid != Purchase::Bought) return paid;
    // Gem purchases leave the counts alone, so they do not raise the gold price.
    if (inGold) {
        if (level == records.buyItemID) records.buyCostLvl += 1;
        row.costLvl += 1;
        // Must follow the increment above: if the button sells this same level and its count went
        // from 4 to 5, the new price is computed from 5. The min keeps the index inside the shop
        // table when the button's level lies beyond it.
        records.buyCostNum = game.data().caculateRudarOduvShopBuyItemCost(
            records.buyItemID,
            records.shopItems[static_cast<size_t>(std::min(records.buyItemID, kShopItemLevels - 1))].costLvl);
    }
    game.events().publish(ItemBought{board, level, inGold ? Currency::Gold : Currency::Gems, price});
    return Purchase::Bought;
}

Purchase buyBoardCell(mergeGameController& game, int board, int32_t cellsNow, bool byVideo) {
    if (!game.hasSaveData() || board < 0 || board >= kBoardCount) return Purchase::Unavailable;
    const double cost = game.data().caculateRudarOduvCellPurchaseCost(cellsNow, 0);
    // A video purchase skips the wallet, so only a gold purchase can end as Short.
    if (!byVideo && !game.wallet().spend(Currency::Gold, cost, MoneyReason::Board)) return Purchase::Short;
    boardOf(game, board).cellNum = cellsNow + 1;
    game.events().publish(CellBought{board});
    return Purchase::Bought;
}

int32_t cellVideosNeeded(const mergeGameController& game, int32_t cellsNow) {
    // With 7 cells the first entry applies, with 8 the second, otherwise the third. A missing
    // entry or one below 1 counts as one video.
    const size_t j = cellsNow == 7 ? 0 : cellsNow == 8 ? 1 : 2;
    return std::max(1, j < game.maxCellGetAsdWatchNum.size() ? game.maxCellGetAsdWatchNum[j] : 1);
}

Purchase countCellVideo(mergeGameController& game, int board, int32_t cellsNow, bool boardFull) {
    if (!game.hasSaveData() || board < 0 || board >= kBoardCount) return Purchase::Unavailable;
    int32_t& watched = game.cellVideosWatched()[static_cast<size_t>(board)];
    watched += 1;
    // Short here means that more videos are needed: with 2 required, the first call returns Short
    // and the second buys the cell and sets the count back to 0.
    Purchase result = Purchase::Short;
    if (watched >= cellVideosNeeded(game, cellsNow)) {
        result = boardFull ? Purchase::NoRoom : buyBoardCell(game, board, cellsNow, true);
        watched = 0;
    }
    // Runs on every counted video, after any reset, so partial progress is passed on as well.
    game.saveAdsGteCellTimes();
    return result;
}

} // namespace forgebound

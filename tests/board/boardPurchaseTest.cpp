/*
 * Checks what purchases do to the three boards: items and cells for gold, shop rows for gold or
 * gems, cells for watched videos, and boxes that occupy free cells. Some tests tap the buttons as
 * a player would; others call the UI controller, or functions such as buyBoardItem, buyShopRow and
 * countCellVideo, where the result code or the published events matter. Purse, prices, worn levels
 * and cell counts are set in the save data before the boards are built. A refused purchase must
 * leave the purse and the records as they were.
 */
#include "BoardFixture.h"
#include "backends/services/LocalAnalytics.h"
#include "board/BoardPurchases.h"
#include "core/GameEvents.h"
#include "platform/Services.h"
#include "ui/BoardWindow.h"

#include <vector>

namespace forgebound {
namespace {

using namespace boardtest;

const char* const kAddItem = "Canvas/Board/addNewItemBtn";
const char* const kWindow = "Canvas/Board/buyCellWindow";

TEST(BoardPurchase, BuyingAnItemPutsItInTheFirstFreeCellAndRaisesThePrice) {
    BoardGame g(tempDir(), [](mergeGameController& game) { game.currentHeroAttribute().moneyNum = 100; });
    // Copied before the tap, because the purchase replaces buyCostNum with the price of the next
    // cost level.
    const double price = g.board(0).buyCostNum;
    g.tap(kAddItem);
    const auto& items = g.board(0).items;
    // The fresh board already holds one item in cell 0, so the bought one is the second record, at
    // level 0 in cell 1.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].ID, 0);
    EXPECT_EQ(items[1].belongedToCellID, 1);
    EXPECT_EQ(g.levelIn(0, 1), 0);
    EXPECT_DOUBLE_EQ(g.hero().moneyNum, 100 - price);
    EXPECT_EQ(g.board(0).buyCostLvl, 1);
    // The board button and the shop share the cost level of an item: buying level 0 here also
    // raises row 0 of the weapon shop. The next price is then the one for cost level 1.
    EXPECT_EQ(g.status().shopBuyAttri.shopBuyMergeItems.weaponShopItems[0].costLvl, 1);
    EXPECT_DOUBLE_EQ(g.board(0).buyCostNum, g.game().data().caculateRudarOduvShopBuyItemCost(0, 1));
}

TEST(BoardPurchase, BuyingWithTooLittleGoldDoesNothing) {
    BoardGame g(tempDir(), [](mergeGameController& game) {
        // The price is set to 1 beside it, so that 0.5 falls short whatever a fresh save would
        // ask.
        game.currentHeroAttribute().moneyNum = 0.5;
        game.currentHeroAttribute().heroEquipment.currBuyWeaponCostNum = 1;
    });
    g.tap(kAddItem);
    // The same purchase without the button, so the refusal is shown to come from the purchase
    // itself and not only from the widget.
    g.ui().addNewItem();
    EXPECT_EQ(g.board(0).items.size(), 1u);
    EXPECT_DOUBLE_EQ(g.hero().moneyNum, 0.5);
    EXPECT_EQ(g.board(0).buyCostLvl, 0);
}

TEST(BoardPurchase, APurchaseTheWalletRefusesChangesNothingAndIsRefusedOnce) {
    struct Case {
        const char* what;
        // Lambdas without captures convert to this plain function pointer, which lets each case
        // carry its own purchase.
        Purchase (*buy)(mergeGameController&);
        Purchase expected;
        // Read only when Short is expected; the Unavailable case publishes no event to compare it
        // with.
        Currency currency;
    };
    // Level 1 of the weapon shop, two below the worn level 3, sells for gems; level 0 for gold.
    const Case cases[] = {
        {"an item for gold", [](mergeGameController& g) { return buyBoardItem(g, 0, 1); }, Purchase::Short,
         Currency::Gold},
        {"an item without a free cell", [](mergeGameController& g) { return buyBoardItem(g, 0, -1); }, Purchase::Short,
         Currency::Gold},
        {"a shop row for gold", [](mergeGameController& g) { return buyShopRow(g, 0, 0, true); }, Purchase::Short,
         Currency::Gold},
        {"a shop row for gems", [](mergeGameController& g) { return buyShopRow(g, 0, 1, true); }, Purchase::Short,
         Currency::Gems},
        {"a shop row of a level above the worn one", [](mergeGameController& g) { return buyShopRow(g, 0, 4, true); },
         Purchase::Unavailable, Currency::Gold},
        {"a cell", [](mergeGameController& g) { return buyBoardCell(g, 0, 7, false); }, Purchase::Short,
         Currency::Gold},
    };
    // Each case gets a new game, so none sees what another did. In the case with cell -1 both the
    // cell and the gold are missing, and the answer must be Short: the shortage of gold is what
    // gets reported.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardGame g(tempDir(), [](mergeGameController& game) {
            gameSaveData::heroAttribute& hero = game.currentHeroAttribute();
            hero.moneyNum = 0.5;
            hero.diamondNum = 0;
            hero.heroEquipment.currBuyWeaponCostNum = 1;
            hero.heroEquipment.weaponCurrUse.ID = 3;
            auto& rows = game.saveRecord().gameData.shopBuyAttri.shopBuyMergeItems.weaponShopItems;
            // Row 1 is unlocked, at cost level 0, priced at 30 gems. With no gems in the purse it
            // falls short in gems, not in gold.
            rows[1] = {true, 0, 1, 30};
        });
        std::vector<PurseShort> shorts;
        Subscription heard = g.game().events().subscribe<PurseShort>([&](const PurseShort& s) { shorts.push_back(s); });
        // The whole save as JSON, so the comparison after the purchase covers each saved value and
        // not just the purse.
        const fb::Json before = g.game().saveRecord().toJson();
        EXPECT_EQ(c.buy(g.game()), c.expected);
        EXPECT_EQ(g.game().saveRecord().toJson(), before) << "nothing changed";
        if (c.expected == Purchase::Short) {
            // Exactly one event: a purchase that tested the purse twice could announce the same
            // shortage twice.
            ASSERT_EQ(shorts.size(), 1u) << "refused once";
            EXPECT_EQ(shorts[0].currency, c.currency);
        } else {
            EXPECT_TRUE(shorts.empty());
        }
    }
}

TEST(BoardPurchase, AShopRowBoughtIsPublishedOnceAndARefusedOneNotAtAll) {
    // The row costs 30 gold, so the first purse can pay and the second cannot.
    for (const double gold : {1000.0, 0.5}) {
        SCOPED_TRACE(gold);
        BoardGame g(tempDir(), [gold](mergeGameController& game) {
            game.currentHeroAttribute().moneyNum = gold;
            game.currentHeroAttribute().heroEquipment.weaponCurrUse.ID = 3;
            game.saveRecord().gameData.shopBuyAttri.shopBuyMergeItems.weaponShopItems[1] = {
                true, 1, 0, 30}; // unlocked, cost level 1, in gold, 30
        });
        std::vector<int32_t> bought;
        Subscription heard = g.game().events().subscribe<ItemBought>([&](const ItemBought& b) {
            EXPECT_EQ(b.kind, 0);
            bought.push_back(b.ID);
        });
        const Purchase result = buyShopRow(g.game(), 0, 1, true);
        // Ties the event to the result: Bought goes with one event for level 1, and any other
        // result with none.
        EXPECT_EQ(bought, result == Purchase::Bought ? std::vector<int32_t>{1} : std::vector<int32_t>{});
        EXPECT_EQ(result, gold > 30 ? Purchase::Bought : Purchase::Short);
    }
}

TEST(BoardPurchase, AShopRowForGemsReachesTheAnalyticsAtItsWholePrice) {
    BoardGame g(tempDir(), [](mergeGameController& game) {
        game.currentHeroAttribute().diamondNum = 100;
        game.currentHeroAttribute().heroEquipment.armorCurrUse.ID = 3;
        game.saveRecord().gameData.shopBuyAttri.shopBuyMergeItems.armorShopItems[1] = {
            true, 0, 1, 30.7}; // unlocked, cost level 0, in gems, 30.7
    });
    // A cast to a reference throws std::bad_cast if the engine runs another analytics service,
    // which ends the test here.
    auto& analytics = dynamic_cast<fb::LocalAnalytics&>(g.engine().services().analytics());
    ASSERT_EQ(buyShopRow(g.game(), 1, 1, true), Purchase::Bought);
    ASSERT_FALSE(analytics.recent().empty());
    // The fraction of the price is dropped: 30.7 is charged and reported as 30, so 100 gems leave
    // 70.
    EXPECT_EQ(analytics.recent().back().dump(), R"({"type":"itemUse","item":"ShopBuyArmorDiamond","price":30.0})");
    EXPECT_EQ(g.hero().diamondNum, 70);
}

TEST(BoardPurchase, ABusyCellIsNeverChosenForANewItem) {
    BoardGame g(tempDir(), [](mergeGameController& game) { game.currentHeroAttribute().moneyNum = 1000; });
    // Cell 0 holds the starting item. A box, a shop box and a note take one each of the other
    // three, so none of the four cells is free.
    g.cell(0, 1).find("boxItem")->setActive(true);
    g.cell(0, 2).find("shopboxItem")->setActive(true);
    g.cell(0, 3).find("cellNote")->setActive(true);
    EXPECT_TRUE(g.ui().isCellFull(0));
    const double gold = g.hero().moneyNum;
    g.tap(kAddItem);
    EXPECT_EQ(g.board(0).items.size(), 1u);
    EXPECT_DOUBLE_EQ(g.hero().moneyNum, gold);
    EXPECT_TRUE(g.shown("Canvas/Board/cellIsFullNotice"));
    g.run(g.ui().cellIsFullNoticeSeconds + 0.1);
    EXPECT_FALSE(g.shown("Canvas/Board/cellIsFullNotice"));
    // A drag shadow makes a cell busy as well. It is shown before the note is hidden, so cell 3 is
    // not free in between.
    g.cell(0, 3).find("mergeItemDragShadow")->setActive(true);
    g.cell(0, 3).find("cellNote")->setActive(false);
    EXPECT_TRUE(g.ui().isCellFull(0));
}

TEST(BoardPurchase, BoxesGoToTheFirstFreeCellOfTheChosenBoard) {
    BoardGame g(tempDir());
    g.ui().addNewSupply();
    g.ui().addNewShopSupply(3);
    EXPECT_TRUE(g.cellController(0, 1).isChildShown("boxItem"));
    EXPECT_TRUE(g.cellController(0, 2).isChildShown("shopboxItem"));
    g.ui().addNewSupply();
    g.ui().addNewSupply(); // no cell left: the drop is lost
    EXPECT_TRUE(g.cellController(0, 3).isChildShown("boxItem"));
    // Cell 1 of the armor board was free all along, but a drop stays with the chosen board even
    // when that one is full.
    EXPECT_FALSE(g.cellController(1, 1).isChildShown("boxItem"));
}

TEST(BoardPurchase, TheButtonServesTheChosenBoard) {
    BoardGame g(tempDir(), [](mergeGameController& game) { game.currentHeroAttribute().moneyNum = 100; });
    g.tap("Canvas/Board/armorTab");
    EXPECT_EQ(g.ui().window<BoardWindow>().activeBoard(), 1);
    EXPECT_EQ(g.ui().currMergeCellType, 1);
    EXPECT_FALSE(g.shown(kGroups[0]));
    g.tap(kAddItem);
    // The weapon board keeps its one starting item, because the purchase goes to the board whose
    // tab is open.
    EXPECT_EQ(g.board(0).items.size(), 1u);
    EXPECT_EQ(g.board(1).items.size(), 2u);
    EXPECT_EQ(g.board(1).items[1].type, EQUIPMENT_SPRITE_TYPE::ARMOR);
    g.tap("Canvas/Board/helmetTab");
    g.tap(kAddItem);
    EXPECT_EQ(g.board(2).items.size(), 2u);
    g.tap("Canvas/Board/weaponTab");
    EXPECT_EQ(g.ui().window<BoardWindow>().activeBoard(), 0);
}

// The price ladder of cells: a confirmation for the fifth, one tap for the sixth and seventh,
// gold or videos from the eighth on.
TEST(BoardPurchase, CellsAreBoughtAsTheLadderSays) {
    BoardGame g(tempDir(), [](mergeGameController& game) { game.currentHeroAttribute().moneyNum = 1e6; });
    const std::string add = std::string(kGroups[0]) + "/addCellBtn";
    double gold = g.hero().moneyNum;
    g.tap(add);
    EXPECT_TRUE(g.shown(kWindow));
    EXPECT_EQ(g.textOf(std::string(kWindow) + "/cash_icon/cash_num_txt"), "10");
    EXPECT_EQ(g.ui().equipUIStatus[0].currCellNum, 4) << "a confirmation first";
    g.tap(std::string(kWindow) + "/buyButton");
    EXPECT_EQ(g.ui().equipUIStatus[0].currCellNum, 5);
    // The assignment inside the check keeps gold as a running total: 1000000 - 10 = 999990 here,
    // and 999990 - 35 = 999955 after the sixth cell.
    EXPECT_DOUBLE_EQ(g.hero().moneyNum, gold -= 10);
    EXPECT_FALSE(g.shown(kWindow));
    g.tap(add);
    EXPECT_EQ(g.ui().equipUIStatus[0].currCellNum, 6);
    EXPECT_DOUBLE_EQ(g.hero().moneyNum, gold -= 35);
    g.tap(add);
    EXPECT_EQ(g.ui().equipUIStatus[0].currCellNum, 7);
    EXPECT_FALSE(g.shown(kWindow));
    g.tap(add);
    EXPECT_TRUE(g.shown(kWindow));
    EXPECT_TRUE(g.shown(std::string(kWindow) + "/coinButton"));
    EXPECT_FALSE(g.shown(std::string(kWindow) + "/buyButton"));
    EXPECT_EQ(g.textOf(std::string(kWindow) + "/adsButton/video_icon/videoDes"), "0/3");
    EXPECT_EQ(g.hero().heroEquipment.currWeaponCellNum, 7);
    g.tap(std::string(kWindow) + "/coinButton");
    EXPECT_EQ(g.hero().heroEquipment.currWeaponCellNum, 8);
    // Cell names count from 0, so the eighth cell is cell7. The add button must still be the last
    // child, behind the new cell.
    EXPECT_NE(g.at(kGroups[0]).find("cell7"), nullptr);
    EXPECT_EQ(g.at(kGroups[0]).children().back()->name(), "addCellBtn");
}

TEST(BoardPurchase, ACellWithoutEnoughGoldIsNotBought) {
    // One less than the 10 gold the fifth cell costs.
    BoardGame g(tempDir(), [](mergeGameController& game) { game.currentHeroAttribute().moneyNum = 9; });
    g.tap(std::string(kGroups[0]) + "/addCellBtn");
    g.tap(std::string(kWindow) + "/buyButton");
    EXPECT_EQ(g.ui().equipUIStatus[0].currCellNum, 4);
    EXPECT_DOUBLE_EQ(g.hero().moneyNum, 9);
}

TEST(BoardPurchase, ABoardStopsAtItsLargestSize) {
    BoardGame g(tempDir(), [](mergeGameController& game) {
        game.currentHeroAttribute().moneyNum = 1e30;
        // One below the largest size of 15, so a single purchase fills the board and takes the add
        // button away.
        game.currentHeroAttribute().heroEquipment.currWeaponCellNum = 14;
    });
    EXPECT_TRUE(g.shown(std::string(kGroups[0]) + "/addCellBtn"));
    g.ui().addNewCell(0, false);
    EXPECT_EQ(g.ui().equipUIStatus[0].currCellNum, 15);
    EXPECT_FALSE(g.shown(std::string(kGroups[0]) + "/addCellBtn"));
    double gold = g.hero().moneyNum;
    // Neither value of the flag may add a sixteenth cell or touch the gold.
    g.ui().addNewCell(0, false);
    g.ui().addNewCell(0, true);
    EXPECT_EQ(g.ui().equipUIStatus[0].currCellNum, 15);
    EXPECT_EQ(g.hero().moneyNum, gold);
}

TEST(BoardPurchase, TheThirdVideoWinsTheCellAndTheCountStartsOver) {
    BoardGame g(tempDir(),
                [](mergeGameController& game) { game.currentHeroAttribute().heroEquipment.currArmorCellNum = 7; });
    g.tap("Canvas/Board/armorTab");
    g.tap(std::string(kGroups[1]) + "/addCellBtn");
    ASSERT_TRUE(g.shown(kWindow));
    double gold = g.hero().moneyNum;
    // Each call counts one finished video. The first two bring the count to 2 and add nothing; the
    // third adds the eighth cell, closes the window and sets the count back to 0.
    g.ui().finishBuyCellAdsWatch();
    g.ui().finishBuyCellAdsWatch();
    EXPECT_EQ(g.ui().equipUIStatus[1].currCellNum, 7);
    EXPECT_EQ(g.game().cellVideosWatched()[1], 2);
    g.ui().finishBuyCellAdsWatch();
    EXPECT_EQ(g.ui().equipUIStatus[1].currCellNum, 8);
    EXPECT_EQ(g.game().cellVideosWatched()[1], 0);
    EXPECT_FALSE(g.shown(kWindow));
    EXPECT_EQ(g.hero().moneyNum, gold) << "a cell won by video is free";
    g.tap(std::string(kGroups[1]) + "/addCellBtn");
    // The ninth cell asks for two videos where the eighth asked for three.
    EXPECT_EQ(g.textOf(std::string(kWindow) + "/adsButton/video_icon/videoDes"), "0/2");
}

TEST(BoardPurchase, VideosOnAFullBoardCountAndStartOverWithoutACell) {
    BoardGame g(tempDir());
    const int32_t cells = g.board(2).cellNum;
    // Short means here that more videos are needed; it says nothing about gold. The call is given
    // 15, the largest board size.
    EXPECT_EQ(countCellVideo(g.game(), 2, 15, true), Purchase::Short);
    EXPECT_EQ(countCellVideo(g.game(), 2, 15, true), Purchase::Short);
    EXPECT_EQ(g.game().cellVideosWatched()[2], 2);
    // The third video completes the count, but there is no room for a cell. The count still goes
    // back to 0, so it does not grow on a full board.
    EXPECT_EQ(countCellVideo(g.game(), 2, 15, true), Purchase::NoRoom);
    EXPECT_EQ(g.game().cellVideosWatched()[2], 0);
    EXPECT_EQ(g.board(2).cellNum, cells);
}

} // namespace
} // namespace forgebound

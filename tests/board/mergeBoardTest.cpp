/*
 * Plays whole games on the three merge boards and checks what a drag, a tap or a save leaves
 * behind. A test fills the save data in the callback handed to BoardGame, then drives the pointer
 * and compares the item list, the level read from a cell and the nodes on screen. Boards are
 * numbered 0 weapon, 1 armor, 2 helmet, and levels count from 0 while the texts shown to the
 * player count from 1. A drag works on the board that is showing, so tests that drag on another
 * one than board 0 switch to it first.
 */
#include "BoardFixture.h"

#include "platform/Tweens.h"
#include "ui/BoardWindow.h"

#include <algorithm>

namespace forgebound {
namespace {

using namespace boardtest;

// Tells how many items claim one cell; a result above 1 means two items share it, which the boards
// must not allow.
int count(const std::vector<gameSaveData::equipNormalAttribute>& items, int cell) {
    return static_cast<int>(
        std::count_if(items.begin(), items.end(), [&](auto& r) { return r.belongedToCellID == cell; }));
}

// Board 1 gets no items here, yet its cell 0 reads level 0: a board that is not filled starts with
// one item of the lowest level there. An empty cell reads -1, so 0 and "nothing" stay apart.
TEST(MergeBoard, TheBoardsAreBuiltFromTheSaveData) {
    BoardGame g(tempDir(), [](mergeGameController& game) {
        putItems(game, 0, {{0, 3}, {5, 1}});
        putItems(game, 2, {{2, 7}});
        // The item in cell 5 needs six cells; with the four cells a board starts with, it would
        // lie outside.
        game.currentHeroAttribute().heroEquipment.currWeaponCellNum = 6;
    });
    EXPECT_EQ(g.ui().equipUIStatus[0].currCellNum, 6);
    EXPECT_TRUE(g.shown(g.cellPath(0, 5)));
    EXPECT_EQ(g.levelIn(0, 0), 3);
    EXPECT_EQ(g.levelIn(0, 5), 1);
    EXPECT_EQ(g.levelIn(0, 1), -1);
    EXPECT_EQ(g.levelIn(1, 0), 0);
    EXPECT_EQ(g.levelIn(2, 2), 7);
    EXPECT_EQ(g.ui().window<BoardWindow>().activeBoard(), 0);
    // The button for a new cell has to stay behind the cells as the group's last child, also when
    // the save holds more cells than a new game.
    EXPECT_EQ(g.at(kGroups[0]).children().back()->name(), "addCellBtn");
}

TEST(MergeBoard, ADamagedSaveGetsOneItemPerCell) {
    BoardGame g(tempDir(), [](mergeGameController& game) {
        putItems(game, 0, {{1, 2}, {1, 4}, {9, 5}, {0, 1}, {2, 1}, {3, 1}});
    });
    // Four cells for six items: two in cell 1 and one outside; the last one has no place left.
    const auto& items = g.board(0).items;
    // The list and the cells are checked apart: the list must hold exactly one item for each cell,
    // and the cell itself must give a level. Which of the competing items stays is left open.
    EXPECT_EQ(items.size(), 4u);
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(count(items, c), 1) << c;
        EXPECT_NE(g.levelIn(0, c), -1) << c;
    }
}

// The cell dropped on keeps the result: levels 2 and 2 give a single item of level 3 in cell 1,
// and cell 0 is emptied.
TEST(MergeBoard, TwoEqualItemsBecomeOneOfTheNextLevel) {
    BoardGame g(tempDir(), [](mergeGameController& game) {
        putItems(game, 0, {{0, 2}, {1, 2}});
        // With a worn weapon of level 2 the merged level 3 is a new best, so this merge also runs
        // through the equipping.
        wear(game, 2, 0, 0);
    });
    g.dragCell(0, 0, 1);
    const auto& items = g.board(0).items;
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].ID, 3);
    EXPECT_EQ(items[0].belongedToCellID, 1);
    EXPECT_EQ(g.levelIn(0, 0), -1);
    EXPECT_EQ(g.levelIn(0, 1), 3);
    // The shadow and the dragged item's name have to be cleared although the lifted item no longer
    // exists after the merge; a name left behind would look like a drag still going on.
    EXPECT_FALSE(g.cellController(0, 0).isChildShown("mergeItemDragShadow"));
    EXPECT_TRUE(g.ui().dragingItem.empty());
    // The merged item popped and its cell's sparks flew; the pop leaves it at its own size.
    EXPECT_TRUE(g.cellController(0, 1).isChildShown(mergeCellController::kBurstName));
    EXPECT_EQ(g.at(g.cellPath(0, 1) + "/mergeItem").localScale(), (fb::Vec3{1, 1, 1}));
    // Then the burst hides, so showing the board again replays no sparks.
    g.run(1);
    EXPECT_FALSE(g.cellController(0, 1).isChildShown(mergeCellController::kBurstName));
}

// Per board: what a merge above the worn level changes on the hero.
TEST(MergeBoard, AMergeAboveTheWornLevelEquipsTheNewItemAndRecomputesTheHero) {
    // A merge changes the hero, so each board gets a game of its own. Two items of level 4 give
    // level 5 against a worn 3 in all three slots, and slot b alone may rise.
    for (int b = 0; b < 3; ++b) {
        SCOPED_TRACE(b);
        BoardGame g(tempDir(), [b](mergeGameController& game) {
            // This 5 comes back as the second argument of the accuracy and boss time formulas
            // below.
            game.saveRecord().gameData.gameLevel = 5;
            putItems(game, b, {{0, 4}, {2, 4}});
            wear(game, 3, 3, 3);
        });
        const STGDataController& formulas = g.game().data();
        // Has to be read before the drag, because an armor merge replaces the defence and the boss
        // time check needs the old value.
        const double defenseBefore = g.hero().defence;
        g.ui().changeEquipWindow(b);
        g.dragCell(b, 0, 2);
        const auto& e = g.hero().heroEquipment;
        // Listed in board order, so the index k is both the slot and the board.
        const int worn[3] = {e.weaponCurrUse.ID, e.armorCurrUse.ID, e.helmetCurrUse.ID};
        for (int k = 0; k < 3; ++k) EXPECT_EQ(worn[k], k == b ? 5 : 3) << k;
        // For b = 0 worn is {5, 3, 3} and the attack is 2^5 * (1 + 4 * armor bonus + 4 * helmet
        // bonus); for b = 1 it is 2^3 * (1 + 6 * armor bonus + 4 * helmet bonus). The bonus is
        // rounded to float before it meets the double power: EXPECT_DOUBLE_EQ allows 4 ULPs, and a
        // sum kept in double could be further off.
        float bonus = 1.f * g.game().armorAttackBonusPL * static_cast<float>(worn[1] + 1) +
                      g.game().HelmetAttackBonusPL * static_cast<float>(worn[2] + 1);
        EXPECT_DOUBLE_EQ(g.hero().heroNormalAttack, std::pow(2.0, worn[0]) * static_cast<float>(bonus + 1));
        EXPECT_DOUBLE_EQ(g.game().totalHeroDPS, g.hero().heroNormalAttack);
        // Armor doubles the defence with each level: 8 for level 3, 32 for level 5.
        EXPECT_DOUBLE_EQ(g.hero().defence, std::pow(2.0, worn[1]));
        EXPECT_FLOAT_EQ(g.hero().accuracy, formulas.caculateRudarOduvAccuracyValue(worn[2], 5, 0));
        if (b == 1) {
            // The boss time is computed from the defence the hero had before this merge. Updating
            // the defence first would change the result.
            EXPECT_FLOAT_EQ(g.hero().currKillBossTime,
                            formulas.caculateRudarOduvKillBossDurationValue(defenseBefore, 5, 0));
        }
        EXPECT_TRUE(g.shown("Canvas/newEquipNotice"));
        EXPECT_EQ(g.textOf("Canvas/newEquipNotice/equip_Lvl_txt"), "Lv. 6");
        EXPECT_EQ(g.board(b).presentItemID, 1); // floor(6 / 3) - 1
    }
}

TEST(MergeBoard, TheNewEquipmentNoticeNamesTheItemAndGoesByItself) {
    BoardGame g(tempDir(), [](mergeGameController& game) {
        putItems(game, 0, {{0, 2}, {1, 2}});
        wear(game, 2, 0, 0);
    });
    g.dragCell(0, 0, 1);
    EXPECT_EQ(g.textOf("Canvas/newEquipNotice/equip_name_txt"), "Hunting Knife");
    // A weapon's title is its attack before bonuses, 2 to the power of its level: 2^3 = 8.
    EXPECT_EQ(g.textOf("Canvas/newEquipNotice/equip_title_txt"), "+8");
    EXPECT_EQ(g.board(0).presentItemID, 0); // floor(4 / 3) - 1
    // The extra tenth carries the clock past the end of the notice, so the check does not fall on
    // its last moment.
    g.run(g.ui().newEquipNoticeSeconds + 0.1);
    EXPECT_FALSE(g.shown("Canvas/newEquipNotice"));
}

// Two items of level 1 give level 2, far below the worn 9. The offers 3 and 2 are values a recount
// for level 2 would not give (the present would be floor(3 / 3) - 1 = 0), so a needless update
// shows up.
TEST(MergeBoard, AMergeBelowTheWornLevelChangesNeitherTheHeroNorTheOffers) {
    BoardGame g(tempDir(), [](mergeGameController& game) {
        putItems(game, 0, {{0, 1}, {3, 1}});
        wear(game, 9, 0, 0);
        auto& e = game.currentHeroAttribute().heroEquipment;
        e.currBuyWeaponItemID = 3;
        e.currPresentWeaponItemID = 2;
    });
    double attack = g.hero().heroNormalAttack;
    g.dragCell(0, 3, 0);
    EXPECT_EQ(g.levelIn(0, 0), 2);
    EXPECT_EQ(g.hero().heroEquipment.weaponCurrUse.ID, 9);
    // Compared exactly, since the attack must be left alone and not computed again to nearly the
    // same number.
    EXPECT_EQ(g.hero().heroNormalAttack, attack);
    EXPECT_EQ(g.board(0).buyItemID, 3);
    EXPECT_EQ(g.board(0).presentItemID, 2);
    EXPECT_FALSE(g.shown("Canvas/newEquipNotice"));
}

TEST(MergeBoard, ANewBestFromLevelEightOnMovesTheBuyOfferUp) {
    // The eight is the level as shown. Two items of 5 give 6, shown as 7, and the offer stays at
    // 0; two of 6 give 7, shown as 8, and the offer moves to 1.
    for (auto [level, offerAfter] : {std::pair{5, 0}, {6, 1}}) {
        SCOPED_TRACE(level);
        BoardGame g(tempDir(), [level](mergeGameController& game) {
            putItems(game, 0, {{0, level}, {1, level}});
            wear(game, level, 0, 0);
            // The cost level belongs to the shop row and is saved with it, so an offer that moves
            // to row 1 must continue at 4 and not start afresh.
            game.saveRecord().gameData.shopBuyAttri.shopBuyMergeItems.weaponShopItems[1].costLvl = 4;
        });
        g.dragCell(0, 0, 1);
        EXPECT_EQ(g.board(0).buyItemID, offerAfter);
        if (offerAfter == 1) {
            EXPECT_EQ(g.board(0).buyCostLvl, 4);
            EXPECT_DOUBLE_EQ(g.board(0).buyCostNum, g.game().data().caculateRudarOduvShopBuyItemCost(1, 4));
        }
    }
}

// Level 39 is the ceiling: the merge still uses up one item, but the result stays at 39 instead of
// 40.
TEST(MergeBoard, TwoTopLevelItemsMergeIntoOneTopLevelItem) {
    BoardGame g(tempDir(), [](mergeGameController& game) { putItems(game, 2, {{0, 39}, {1, 39}}); });
    g.tap("Canvas/Board/helmetTab");
    g.dragCell(2, 0, 1);
    ASSERT_EQ(g.board(2).items.size(), 1u);
    EXPECT_EQ(g.levelIn(2, 1), 39);
    EXPECT_EQ(g.hero().heroEquipment.helmetCurrUse.ID, 39);
}

// The item is moved and not copied: the list keeps its single entry, which now names cell 3. The
// shadow in the old cell and the hover mark in the new one must both be gone.
TEST(MergeBoard, AnItemDroppedOnAnEmptyCellMovesThere) {
    BoardGame g(tempDir(), [](mergeGameController& game) { putItems(game, 0, {{0, 4}}); });
    g.dragCell(0, 0, 3);
    ASSERT_EQ(g.board(0).items.size(), 1u);
    EXPECT_EQ(g.board(0).items[0].belongedToCellID, 3);
    EXPECT_EQ(g.levelIn(0, 3), 4);
    EXPECT_FALSE(g.cellController(0, 0).isChildShown("mergeItemDragShadow"));
    EXPECT_FALSE(g.cellController(0, 3).isChildShown("cellNote"));
}

// Drops that nobody takes send the item home.
TEST(MergeBoard, ADropNobodyTakesSendsTheItemBack) {
    // Targets are functions because a position can be asked only of a running game, and each case
    // builds a new one.
    const struct {
        const char* where;
        std::function<fb::Vec2(BoardGame&)> target;
    } cases[] = {
        {"an unequal item", [](BoardGame& g) { return g.centre(g.cellPath(0, 1)); }},
        {"a cell with a supply box", [](BoardGame& g) { return g.centre(g.cellPath(0, 2)); }},
        {"outside the board",
         [](BoardGame&) {
             return fb::Vec2{360, 300};
         }},
        {"the cell it came from", [](BoardGame& g) { return g.centre(g.cellPath(0, 0)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        BoardGame g(tempDir(), [](mergeGameController& game) { putItems(game, 0, {{0, 4}, {1, 5}}); });
        // Cell 2 holds no item, so without the box it would take the drop. The box is switched on
        // for all four cases, but only the second one aims at it.
        g.cell(0, 2).find("boxItem")->setActive(true);
        g.drag(g.centre(g.cellPath(0, 0)), c.target(g));
        EXPECT_EQ(g.levelIn(0, 0), 4);
        EXPECT_EQ(g.levelIn(0, 1), 5);
        EXPECT_EQ(g.levelIn(0, 2), -1);
        EXPECT_EQ(g.board(0).items.size(), 2u);
        EXPECT_FALSE(g.cellController(0, 0).isChildShown("mergeItemDragShadow"));
        EXPECT_TRUE(g.ui().dragingItem.empty());
        EXPECT_EQ(g.at(g.cellPath(0, 0) + "/mergeItem").localScale(), (fb::Vec3{1, 1, 1}));
        // The badge read the cell as empty while the item flew back; it shows the level again.
        EXPECT_TRUE(g.shown(g.cellPath(0, 0) + "/itemLevelBg"));
        EXPECT_EQ(g.textOf(g.cellPath(0, 0) + "/itemLevelBg/levelTxt"), "5");
        EXPECT_FALSE(g.shown(g.cellPath(0, 2) + "/itemLevelBg")) << "an empty cell shows no level";
    }
}

// The lifted item is level 3: cells 1 and 3 match it and are marked, cell 2 with level 4 is not,
// and the source cell shows the shadow instead of a mark.
TEST(MergeBoard, ADragMarksEveryEqualItemUntilItEnds) {
    BoardGame g(tempDir(), [](mergeGameController& game) { putItems(game, 0, {{0, 3}, {1, 3}, {2, 4}, {3, 3}}); });
    g.press(g.centre(g.cellPath(0, 0)), {360, 300});
    EXPECT_TRUE(g.cellController(0, 0).isChildShown("mergeItemDragShadow"));
    EXPECT_FALSE(g.cellController(0, 0).isChildShown("mergeNote"));
    EXPECT_TRUE(g.cellController(0, 1).isChildShown("mergeNote"));
    EXPECT_FALSE(g.cellController(0, 2).isChildShown("mergeNote"));
    EXPECT_TRUE(g.cellController(0, 3).isChildShown("mergeNote"));
    g.release({360, 300});
    // Leaves time for the flight home; the marks are checked after it.
    g.run(0.4);
    for (int c = 0; c < 4; ++c) EXPECT_FALSE(g.cellController(0, c).isChildShown("mergeNote")) << c;
}

TEST(MergeBoard, HoveringAFreeCellMarksIt) {
    BoardGame g(tempDir(), [](mergeGameController& game) { putItems(game, 0, {{0, 3}, {1, 2}}); });
    g.press(g.centre(g.cellPath(0, 0)), g.centre(g.cellPath(0, 2)));
    EXPECT_TRUE(g.cellController(0, 2).isChildShown("cellNote"));
    // While an item hovers over it the cell counts as taken, even though no item has been put
    // there yet.
    EXPECT_FALSE(g.cellController(0, 2).isFree());
    g.engine().events().pointerMove(0, g.centre(g.cellPath(0, 1)));
    g.step();
    EXPECT_FALSE(g.cellController(0, 2).isChildShown("cellNote"));
    EXPECT_FALSE(g.cellController(0, 1).isChildShown("cellNote")) << "a cell with an item is no place to go";
    // Levels 3 and 2 do not merge, so this just ends the drag.
    g.release(g.centre(g.cellPath(0, 1)));
}

TEST(MergeBoard, TappingAnItemDescribesIt) {
    BoardGame g(tempDir(), [](mergeGameController& game) {
        putItems(game, 0, {{0, 4}});
        putItems(game, 2, {{1, 2}});
    });
    g.tap(g.cellPath(0, 0));
    EXPECT_TRUE(g.shown("Canvas/Board/EquipDesNotice"));
    // Level 4 gives 2^4 = 16. A helmet, further down, is described by a percentage instead.
    EXPECT_EQ(g.textOf("Canvas/Board/EquipDesNotice/equip_title_txt"), "+16");
    EXPECT_EQ(g.textOf("Canvas/Board/EquipDesNotice/equip_Lvl_txt"), "Lv. 5");
    g.tap("Canvas/Board/EquipDesNotice");
    EXPECT_FALSE(g.shown("Canvas/Board/EquipDesNotice"));
    g.tap("Canvas/Board/helmetTab");
    g.tap(g.cellPath(2, 1));
    EXPECT_EQ(g.textOf("Canvas/Board/EquipDesNotice/equip_title_txt"), "+30.00%");
}

// ---------------------------------------------------------------- interrupted drags

TEST(MergeBoard, ADragCutShortByThePauseEndsWithTheItemAtHome) {
    BoardGame g(tempDir(), [](mergeGameController& game) { putItems(game, 0, {{0, 3}, {1, 3}}); });
    g.press(g.centre(g.cellPath(0, 0)), g.centre(g.cellPath(0, 1)));
    g.engine().setApplicationPaused(true);
    g.engine().setApplicationPaused(false);
    // The pause has already ended the drag. Were this release still a drop, the two items of level
    // 3 would become one of level 4 in cell 1.
    g.release(g.centre(g.cellPath(0, 1)));
    EXPECT_EQ(g.levelIn(0, 0), 3);
    EXPECT_EQ(g.levelIn(0, 1), 3) << "the release after the pause is no drop";
    EXPECT_FALSE(g.cellController(0, 0).isChildShown("mergeItemDragShadow"));
    EXPECT_TRUE(g.ui().dragingItem.empty());
}

TEST(MergeBoard, SwitchingBoardsDuringADragSendsTheItemHome) {
    BoardGame g(tempDir(), [](mergeGameController& game) { putItems(game, 0, {{0, 0}}); });
    g.press(g.centre(g.cellPath(0, 0)), g.centre(g.cellPath(0, 2)));
    g.ui().changeEquipWindow(1); // a second finger on the tab, or the shop
    g.release(g.centre(g.cellPath(1, 2)));
    g.run(0.4);
    EXPECT_EQ(g.board(0).items.size(), 1u);
    // One is the armor board's own starting item; a second would be the stray weapon.
    EXPECT_EQ(g.board(1).items.size(), 1u);
    EXPECT_EQ(g.levelIn(1, 2), -1) << "a weapon never lands on the armor board";
    EXPECT_EQ(g.levelIn(0, 0), 0);
}

// One item can be in the air at a time. The second pointer's press on cell 2 is ignored, and its
// release must not end the first drag, which goes on to merge 3 and 3 into 4, leaving two of three
// items.
TEST(MergeBoard, ASecondFingerCannotLiftAnotherItem) {
    BoardGame g(tempDir(), [](mergeGameController& game) { putItems(game, 0, {{0, 3}, {1, 3}, {2, 5}}); });
    g.press(g.centre(g.cellPath(0, 0)), {360, 300}, 0);
    g.press(g.centre(g.cellPath(0, 2)), g.centre(g.cellPath(0, 3)), 1);
    g.release(g.centre(g.cellPath(0, 3)), 1); // its drop must not move the first finger's item
    EXPECT_EQ(g.levelIn(0, 2), 5);
    EXPECT_EQ(g.levelIn(0, 3), -1);
    g.engine().events().pointerMove(0, g.centre(g.cellPath(0, 1)));
    g.release(g.centre(g.cellPath(0, 1)), 0);
    EXPECT_EQ(g.levelIn(0, 1), 4);
    EXPECT_EQ(g.board(0).items.size(), 2u);
}

TEST(MergeBoard, AnItemFlyingBackKeepsItsCell) {
    BoardGame g(tempDir(), [](mergeGameController& game) { putItems(game, 0, {{0, 3}, {1, 5}}); });
    // The false returns before the flight home is over, so the next drag meets cell 0 while its
    // item is still in the air.
    g.drag(g.centre(g.cellPath(0, 0)), {360, 300}, false); // flies back now
    g.drag(g.centre(g.cellPath(0, 1)), g.centre(g.cellPath(0, 0)));
    EXPECT_EQ(g.levelIn(0, 0), 3);
    EXPECT_EQ(g.levelIn(0, 1), 5);
    // If the cell counted as free during the flight, the level 5 item would move in and this would
    // be 2.
    EXPECT_EQ(count(g.board(0).items, 0), 1);
}

// ---------------------------------------------------------------- saving

TEST(MergeBoard, TheBoardsComeBackFromTheSave) {
    fs::path dir = tempDir();
    fb::Json saved;
    {
        // The first game lives in its own block so that it is gone before the second opens the
        // same directory. Its merge, move and added cell each leave a trace to look for after
        // loading.
        BoardGame g(dir, [](mergeGameController& game) { putItems(game, 0, {{0, 1}, {1, 1}, {3, 6}}); });
        g.dragCell(0, 0, 1);
        g.dragCell(0, 3, 2);
        g.ui().addNewCell(1, true);
        saved = g.game().saveRecord().toJson();
    }
    gameSaveData loaded;
    ASSERT_TRUE(loaded.fromJson(saved));
    BoardGame g(dir, [&](mergeGameController& game) { game.holdSaveData(loaded); });
    EXPECT_EQ(g.levelIn(0, 0), -1);
    EXPECT_EQ(g.levelIn(0, 1), 2);
    EXPECT_EQ(g.levelIn(0, 2), 6);
    EXPECT_EQ(g.ui().equipUIStatus[1].currCellNum, 5);
    // Cells are named from 0, so the armor board's fifth cell is "cell4".
    EXPECT_NE(g.at(kGroups[1]).find("cell4"), nullptr);
}

} // namespace
} // namespace forgebound

/*
 * Starts a real game from a save written on the spot and checks both the goal chosen for it and
 * the sentence the hint panel shows. The fixture writes the save before the engine starts; the
 * tests then change the live record in place. The goal can be asked for at once, while the panel
 * text needs the engine to run first.
 */
#include "ui/NextGoalHint.h"

#include "board/BoardKinds.h"
#include "core/mergeGameController.h"
#include "tests/support/GameHarness.h"

#include "platform/Engine.h"
#include "platform/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace forgebound {
namespace {

const char* const kPanel = "Canvas/nextGoal/panel";

// A game just past the guided tutorial, still in level 1: two equal weapons on the weapon board
// and no gold. A worn weapon of level 0 loads with the guided
// tutorial running.
class FirstLevel : public GameHarness {
public:
    // The worn weapon's level decides the tutorial state: 1 starts past the guided tutorial, 0
    // starts inside it.
    explicit FirstLevel(std::string language = "English", int32_t worn = 1) {
        std::filesystem::path dir = freshTestDir("goal");
        gameSaveData save;
        save.initGameSaveData();
        save.gameData.mapUnlocked[0] = true;
        save.gameData.gameLevel = save.gameData.gameLevel1 = 1;
        auto& e = save.gameData.heroGameAttri.heroEquipment;
        e.weaponCurrUse = {worn, EQUIPMENT_SPRITE_TYPE::MELEE_WEAPON_1H, EQUIPMENT_CLASS::NORMAL, 0};
        e.armorCurrUse.type = EQUIPMENT_SPRITE_TYPE::ARMOR;
        e.helmetCurrUse.type = EQUIPMENT_SPRITE_TYPE::HELMET;
        // Four cells a board leave room beside the two weapons, so a full board does not block a
        // purchase until a test takes the cells away.
        e.currWeaponCellNum = e.currArmorCellNum = e.currHelmetCellNum = 4;
        e.weaponInUI.push_back({1, EQUIPMENT_SPRITE_TYPE::MELEE_WEAPON_1H, EQUIPMENT_CLASS::NORMAL, 0});
        e.weaponInUI.push_back({1, EQUIPMENT_SPRITE_TYPE::MELEE_WEAPON_1H, EQUIPMENT_CLASS::NORMAL, 1});
        save.gameData.heroGameAttri.moneyNum = 0;
        writeSave(dir, save);
        startEngine(FB_SOURCE_DIR "/data", dir, std::move(language), "mergeScene");
        step();
    }

    // Gives an empty string when the panel is hidden, so a test can tell no hint from any
    // sentence.
    std::string shownGoal() {
        run(0.6); // the hint looks twice a second
        return shown(kPanel) ? at(std::string(kPanel) + "/text").getComponent<fb::Text>()->text() : "";
    }
    // A reference into the running game's record: removing an item here changes what the next goal
    // check sees.
    std::vector<gameSaveData::equipNormalAttribute>& weapons() {
        return game().saveRecord().gameData.heroGameAttri.heroEquipment.weaponInUI;
    }
};

TEST(NextGoal, AMergeComesFirstThenAPurchaseThePurseAllowsThenTheBossUntilItFalls) {
    FirstLevel g;
    ASSERT_TRUE(g.game().isTutorialFinished());
    EXPECT_EQ(NextGoalHint::goalOf(g.game()), "merge");
    EXPECT_EQ(g.shownGoal(), "Next: drag an item onto an equal one");

    g.weapons().pop_back(); // merged away: one item of each level
    for (int board = 0; board < 3; ++board) boardOf(g.game().saveRecord().gameData, board).buyCostNum = 10;
    EXPECT_EQ(NextGoalHint::goalOf(g.game()), "boss") << "no gold buys nothing: the hero has to earn";
    EXPECT_EQ(g.shownGoal(), "Next: win gold in fights, beat the boss");

    g.hero().moneyNum = 1e6;
    EXPECT_EQ(NextGoalHint::goalOf(g.game()), "buy");
    auto& cells = g.game().saveRecord().gameData.heroGameAttri.heroEquipment;
    // One weapon is still on its board, so zero cells leave no room although the gold covers the
    // price of 10.
    cells.currWeaponCellNum = cells.currArmorCellNum = cells.currHelmetCellNum = 0;
    EXPECT_EQ(NextGoalHint::goalOf(g.game()), "boss") << "no free cell takes the item";

    // The gold is still there; leaving level 1 alone ends the hints.
    g.game().saveRecord().gameData.gameLevel = 2;
    EXPECT_EQ(NextGoalHint::goalOf(g.game()), "none");
    EXPECT_EQ(g.shownGoal(), "");
}

TEST(NextGoal, NothingShowsWhileTheGuidedTutorialRuns) {
    FirstLevel g("English", 0);
    ASSERT_FALSE(g.game().isTutorialFinished());
    EXPECT_EQ(NextGoalHint::goalOf(g.game()), "none");
    EXPECT_EQ(g.shownGoal(), "");
}

TEST(NextGoal, TheGoalReadsInChinese) {
    FirstLevel g("Chinese");
    EXPECT_EQ(g.shownGoal(), "下一步：把装备拖到相同的装备上合成");
}

} // namespace
} // namespace forgebound

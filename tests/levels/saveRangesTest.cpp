// A saved game whose numbers lie beyond what the scene data can use loads held to that range,
// says so in the log, and plays on with finite gold and gems that it saves again.
#include "LevelsFixture.h"

#include "core/STGDataController.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>

namespace forgebound::test {
namespace {

// Kills the monsters of a few sub-levels at once and lets their coins fly home.
void killSomeMonsters(Levels& l) {
    for (int i = 0; i < 6; ++i) {
        // The hit is four times the remaining life plus one, so life 10 takes 41 and one blow is
        // enough. A monster already at zero is left alone, and the run after it gives the coins
        // and the next monster time to arrive.
        if (l.monster().monsterAttri.life > 0) l.monster().monsterGetPetHit(l.monster().monsterAttri.life * 4 + 1);
        l.run(3);
    }
}

} // namespace

TEST(SaveRanges, OutOfRangeNumbersAreHeldToTheDataAndGoldStaysFinite) {
    // Each case damages the save through edit before the game loads it, names the repair expected
    // in the log, and checks the loaded value through held. The kills and the gold checks after
    // that are shared by the cases.
    struct Case {
        const char* name;
        std::function<void(gameSaveData::gameSaveStatus&)> edit;
        const char* note; // the field the log names as repaired
        std::function<void(Levels&)> held;
    } cases[] = {
        {"a level of a million", [](auto& s) { s.gameLevel = s.gameLevel1 = 1'000'000; },
         "gameData.gameLevel1 was 1000000",
         [](Levels& l) {
             // The level is cut to the data's own limit rather than reset, and the second check
             // proves that this limit lies below the million that was saved.
             EXPECT_EQ(l.status().gameLevel1, l.game().data().highestLevel());
             EXPECT_LT(l.status().gameLevel1, 1'000'000);
         }},
        {"the largest level a number can hold", [](auto& s) { s.gameLevel = s.gameLevel1 = INT32_MAX; },
         "gameData.gameLevel1 was 2147483647", [](Levels& l) { EXPECT_GT(l.status().gameLevel1, 1); }},
        {"a battle scene that does not exist", [](auto& s) { s.gameSceneIndex = 9; }, "gameData.gameSceneIndex was 9",
         [](Levels& l) { EXPECT_EQ(l.status().gameSceneIndex, static_cast<int32_t>(l.game().gameScenes.size()) - 1); }},
        {"a boost skill past its top level", [](auto& s) { s.heroGameAttri.heroSkillLvl[0] = 1'000'000; },
         "heroSkillLvl[0] was 1000000", [](Levels& l) { EXPECT_LT(l.heroValues().heroSkillLvl[0], 1000); }},
        {"a worn weapon past the catalogue", [](auto& s) { s.heroGameAttri.heroEquipment.weaponCurrUse.ID = 5000; },
         "weaponCurrUse.ID was 5000",
         [](Levels& l) {
             // IDs count from zero, so the last valid one is the catalogue size minus one.
             EXPECT_EQ(l.heroValues().heroEquipment.weaponCurrUse.ID,
                       static_cast<int32_t>(l.game().equipBasicPrefabs.weaponPrebAttri.size()) - 1);
         }},
        {"gold and gems at the top of their types",
         [](auto& s) {
             // This is just under the largest double, so further gains could reach infinity. The
             // gem count beside it is already at its type's maximum, where adding one would
             // overflow; the case therefore wants it held below half of that.
             s.heroGameAttri.moneyNum = 1.7e308;
             s.heroGameAttri.diamondNum = INT32_MAX;
         },
         "moneyNum was", [](Levels& l) { EXPECT_LT(l.heroValues().diamondNum, INT32_MAX / 2); }},
        {"upgrade levels at the top of their type",
         [](auto& s) {
             // These levels feed calculations rather than a single visible value, so held is empty
             // here and the case rests on the log note and the shared gold and gem checks.
             s.heroGameAttri.moneyKillMonsterIncreaseLvl = INT32_MAX;
             s.heroGameAttri.moneyOfflineIncreaseLvl = INT32_MAX;
             s.heroGameAttri.heroAllAbilityBonusLvl = INT32_MAX;
             for (auto& ability : s.heroUpdateAbilitys) ability.level = INT32_MAX;
             for (auto& pet : s.petAttributes) pet.level = pet.skillLevel = INT32_MAX;
         },
         "moneyKillMonsterIncreaseLvl was 2147483647", [](Levels&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Levels l(1, [&](gameSaveData& save) {
            // Set before the edit so that a case can replace it. It is also the floor for the
            // check after the kills, which may add gold but not take it.
            save.gameData.heroGameAttri.moneyNum = 100;
            c.edit(save.gameData);
        });
        EXPECT_TRUE(l.engine().log().contains(c.note)) << "the log does not note the repair of " << c.note;
        // Checked before the kills, because playing on changes levels, gold and gems.
        c.held(l);
        killSomeMonsters(l);
        const gameSaveData::heroAttribute& hero = l.heroValues();
        EXPECT_TRUE(std::isfinite(hero.moneyNum)) << hero.moneyNum;
        EXPECT_GE(hero.moneyNum, 100);
        // A negative count would betray an addition that wrapped past the type's maximum.
        EXPECT_GE(hero.diamondNum, 0);
        // What the next save writes is the same finite gold, not a null read back as nothing.
        fb::Json saved = l.game().saveRecord().toJson();
        const fb::Json& gold = saved["gameData"]["heroGameAttri"]["moneyNum"];
        // Stops the case here, since reading a null as a double would throw.
        ASSERT_TRUE(gold.is_number()) << gold.dump();
        EXPECT_EQ(gold.get<double>(), hero.moneyNum);
    }
}

TEST(SaveRanges, TheHighestLevelStillPricesABossWithinTheNumberDisplay) {
    Levels l(1);
    const STGDataController& data = l.game().data();
    const int32_t top = data.highestLevel();
    EXPECT_GT(top, 1000) << "far beyond any level a player reaches";
    for (bool boss : {false, true}) {
        // Both kinds of monster must stay within the last entry of bigNumber at the top level, and
        // the gold for three times that life must still be finite.
        double life = data.MonsterNormalHP(top, boss);
        EXPECT_TRUE(std::isfinite(life));
        EXPECT_LE(life, data.bigNumber.back());
        EXPECT_TRUE(std::isfinite(data.caculateMonsterGoldWorth(life * 3, top, boss, 10, 4, 3)));
    }
    // The factors multiply to 30, so 30 times a normal monster's life one level higher must pass
    // the last display entry. With a last entry of 3e30, that life would have to exceed 1e29. This
    // keeps highestLevel from being set needlessly low.
    EXPECT_GT(data.MonsterNormalHP(top + 1, false) * 2.5 * 4 * 3, data.bigNumber.back())
        << "one level more would leave the display's range";
}

} // namespace forgebound::test

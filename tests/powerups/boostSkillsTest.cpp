/*
 * Tests the hero's timed boosts: a skill runs for its duration, then cools down for its interval,
 * and the time left of either is saved and taken up again at the next start. The tests prepare a
 * save, start a skill by its button's method or by a saved time left, and move time with run for
 * play and restart for time away. Skills 0 to 3 keep their times in arrays of the game status,
 * while the automatic merge, skill 4, resumes from a default-save entry and is read through the
 * game controller.
 */
#include "PowerupsFixture.h"

#include "core/AbilityEffects.h"

#include <gtest/gtest.h>

namespace forgebound {
namespace {

using namespace powerupstest;
using Skills = rudarOduvSkillController;

// The cool-down ability at a chosen effect, standing in for the ability controller.
class intervalAbility : public fb::ComponentOf<intervalAbility>, public AbilityEffects {
public:
    static constexpr const char* kTypeName = "intervalAbility";
    // The share taken off a cool-down: 0.2 turns 90 s into 72 s.
    float reduce = 0;
    // Unlocked even when reduce is 0; a test gets a locked ability by clearing the game
    // controller's reference instead.
    bool unlocked(ABILITY_TYPE t) const override { return t == ABILITY_TYPE::SKILL_INTERVAL_REDUCE; }
    float chance(ABILITY_TYPE) const override { return 0; }
    float effect(ABILITY_TYPE t) const override { return t == ABILITY_TYPE::SKILL_INTERVAL_REDUCE ? reduce : 0; }
    float duration(ABILITY_TYPE) const override { return 0; }
    float baseAtkAdd(ABILITY_TYPE) const override { return 0; }
    float dotDmgInterval() const override { return 1; }
    ABILITY_TYPE pickHitAbility() const override { return ABILITY_TYPE::NORMAL_HIT; }
};

// Skill 0 unlocked, as the hero menu leaves it at hero level 15.
void unlockSkills(gameSaveData& save) {
    save.gameData.heroGameAttri.heroAllAbilityBonusLvl = 100;
    // All four flags are set, so the tests can start any of the skills 0 to 3.
    save.gameData.heroGameAttri.isHeroSkillUnlocked = {true, true, true, true};
}

TEST(BoostSkills, ACoolDownShrinksWithLevelsAndTheAbilityAndNeverGoesBelowZero) {
    struct Case {
        int level;
        float abilityReduce; // 0: ability locked
        float expected;
    };
    // From 120 s, level 3 takes off 3 * 10 and leaves 90, and an ability of 0.2 leaves 90 * 0.8 =
    // 72. Level 12 lands exactly on 0; level 20 would give -80 and a reduction of 1.5 would give
    // -45, and both are held at 0.
    const Case cases[] = {{0, 0, 120}, {3, 0, 90}, {3, 0.2f, 72}, {12, 0, 0}, {20, 0, 0}, {3, 1.5f, 0}};
    PowerupsGame g;
    Skills::heroBoostSkillConfig& c = g.skills().heroBoostSkillParameter[1];
    c.baseInterval = 120;
    c.reduceCoolDownTimeForUpgrade = 10;
    fb::Object& abilities = g.engine().createObject("abilities");
    auto& ability = abilities.addComponent<intervalAbility>();
    for (const Case& k : cases) {
        SCOPED_TRACE("level " + std::to_string(k.level) + " reduce " + std::to_string(k.abilityReduce));
        g.hero().heroSkillLvl[1] = k.level;
        // An empty reference leaves the skill controller without an ability source, which is the
        // locked case.
        g.game().abilityController = k.abilityReduce > 0 ? abilities.ref() : fb::ObjectRef{};
        ability.reduce = k.abilityReduce;
        // The level and the ability enter updatedInterval here, so both have to be set before the
        // call.
        g.skills().initSkillData();
        EXPECT_FLOAT_EQ(c.updatedInterval, k.expected);
    }
}

TEST(BoostSkills, ARunBoostsForItsDurationThenCoolsDownAndIsReadyAgain) {
    PowerupsGame g(unlockSkills);
    const Skills::heroBoostSkillConfig& c = g.skills().heroBoostSkillParameter[0];
    ASSERT_TRUE(g.skills().clickSkillBtn(0));
    EXPECT_TRUE(g.skills().heroBoostStates.doubleAtkHighMoveSpeed);
    EXPECT_FLOAT_EQ(g.skills().boost(0), c.baseValue);
    g.run(c.baseDuration - 0.5);
    EXPECT_TRUE(g.skills().isRunning(0));
    EXPECT_NEAR(g.status().skillDurationLeft[0], 0.5f, 0.11f);
    // Half a second was left, so this ends 0.1 s into the cool-down.
    g.run(0.6);
    EXPECT_FALSE(g.skills().isRunning(0));
    EXPECT_FALSE(g.skills().heroBoostStates.doubleAtkHighMoveSpeed);
    EXPECT_FLOAT_EQ(g.skills().boost(0), 1);
    EXPECT_TRUE(g.skills().isCooling(0));
    // A press while it cools starts nothing.
    g.skills().clickSkillBtn(0);
    EXPECT_FALSE(g.skills().isRunning(0));
    // The cool-down began about 0.1 s ago, so a full interval and 0.2 s more is surely past its
    // end.
    g.run(c.updatedInterval + 0.2);
    EXPECT_FALSE(g.skills().isCooling(0));
    EXPECT_FLOAT_EQ(g.status().skillIntervalLeft[0], 0);
}

TEST(BoostSkills, ALockedSkillDoesNotStart) {
    PowerupsGame g;
    EXPECT_FALSE(g.skills().clickSkillBtn(0));
    EXPECT_FALSE(g.skills().isRunning(0));
}

TEST(BoostSkills, ARunningSkillResumesWithItsTimeLeftHoweverLongTheGameWasClosed) {
    PowerupsGame g([](gameSaveData& save) {
        unlockSkills(save);
        save.gameData.skillDurationLeft[2] = 5;
    });
    // An hour away costs a running skill nothing: its time counts down in play only, unlike a
    // cool-down's.
    for (double away : {0.0, 3600.0}) {
        SCOPED_TRACE(away);
        g.restart(away);
        EXPECT_TRUE(g.skills().isRunning(2));
        EXPECT_TRUE(g.skills().heroBoostStates.doubleCriticalHitRate);
        EXPECT_FLOAT_EQ(g.skills().durationLeft(2), 5);
    }
    g.run(5.1);
    EXPECT_FALSE(g.skills().isRunning(2));
    EXPECT_TRUE(g.skills().isCooling(2));
}

TEST(BoostSkills, TimeAwayCountsDownACoolDownButNotPastZero) {
    struct Case {
        double away;
        float left; // 0: ready
    };
    // From 30 s left, 20 s away leave 10, and 40 s away leave 0, not -10. A clock set back by 50 s
    // counts as no time away: the cool-down stays at 30 and does not grow to 80.
    for (Case k : {Case{20, 10}, Case{40, 0}, Case{-50, 30}}) {
        SCOPED_TRACE(k.away);
        PowerupsGame g([](gameSaveData& save) {
            unlockSkills(save);
            save.gameData.skillIntervalLeft[0] = 30;
        });
        g.restart(k.away);
        EXPECT_NEAR(g.skills().intervalLeft(0), k.left, 0.01f);
        EXPECT_EQ(g.skills().isCooling(0), k.left > 0);
        EXPECT_FALSE(g.skills().isRunning(0));
        // The record follows the corrected value, so the next save does not bring the old 30 back.
        EXPECT_NEAR(g.status().skillIntervalLeft[0], k.left, 0.01f);
    }
}

TEST(BoostSkills, ACoolingSkillKeepsCoolingAcrossASaveAndRestart) {
    PowerupsGame g(unlockSkills);
    g.skills().clickSkillBtn(3);
    const float duration = g.skills().heroBoostSkillParameter[3].updatedDuration;
    const float interval = g.skills().heroBoostSkillParameter[3].updatedInterval;
    g.run(duration + 10);
    // restart sets the new clock from the time in the save file, so the progress has to be written
    // first.
    g.save();
    g.restart(15);
    // 10 s of the cool-down passed in play and 15 s while the game was closed.
    EXPECT_NEAR(g.skills().intervalLeft(3), interval - 10 - 15, 0.2f);
    EXPECT_FALSE(g.skills().heroBoostStates.hitGetMoney);
}

TEST(BoostSkills, TheAutomaticMergeResumesFromItsSavedValues) {
    PowerupsGame g;
    g.setSavedFloat(kAutoMergeDurationLeftKey, 7);
    // The entry is read at the start of a game, and the one already running began without it.
    g.restart(100);
    EXPECT_TRUE(g.skills().heroBoostStates.autoMerge);
    EXPECT_FLOAT_EQ(g.game().autoMergeRunLeft(), 7);
    g.run(7.1);
    EXPECT_FALSE(g.skills().heroBoostStates.autoMerge);
    // The saved run ends in a full cool-down, as a run started by hand does.
    EXPECT_NEAR(g.game().autoMergeCoolDownLeft(), g.skills().heroBoostSkillParameter[4].updatedInterval, 0.11f);
}

TEST(BoostSkills, ASurpriseRunsForItsOwnTimeAndDropsAPendingCoolDown) {
    PowerupsGame g([](gameSaveData& save) {
        unlockSkills(save);
        save.gameData.skillIntervalLeft[0] = 50;
    });
    ASSERT_TRUE(g.skills().isCooling(0));
    // The 8 s replace the skill's own duration, and the 50 s of cool-down still open are dropped
    // rather than kept for later.
    g.skills().clickSurpriseSkillBtn(0, 8);
    EXPECT_TRUE(g.skills().isRunning(0));
    EXPECT_FLOAT_EQ(g.skills().durationLeft(0), 8);
    EXPECT_FLOAT_EQ(g.status().skillIntervalLeft[0], 0);
    g.run(8.1);
    EXPECT_FALSE(g.skills().isRunning(0));
    // The cool-down after a surprise is the full interval, not what was left of the dropped one.
    EXPECT_NEAR(g.skills().intervalLeft(0), g.skills().heroBoostSkillParameter[0].updatedInterval, 0.11f);
}

TEST(BoostSkills, ALevelIsSoldForItsPriceUpToTheTopLevel) {
    PowerupsGame g(unlockSkills);
    Skills::heroBoostSkillConfig& c = g.skills().heroBoostSkillParameter[1];
    // Copied, because c refers to the live settings and its interval changes with the sale.
    const float before = c.updatedInterval;
    // Asked while the skill is at level 0; one coin less must not buy the level, and one more must
    // leave 1.
    const double price = g.game().data().caculateRudarOduvSkillUpdateCost(1, 0, 0);
    g.hero().moneyNum = price - 1;
    g.game().updateHeroSkill(1);
    EXPECT_EQ(g.hero().heroSkillLvl[1], 0);
    g.hero().moneyNum = price + 1;
    g.game().updateHeroSkill(1);
    EXPECT_EQ(g.hero().heroSkillLvl[1], 1);
    // The tolerance grows with the price, since the rounding error of a double grows with the size
    // of the numbers subtracted.
    EXPECT_NEAR(g.hero().moneyNum, 1, 1e-6 * price);
    EXPECT_FLOAT_EQ(c.updatedInterval, before - c.reduceCoolDownTimeForUpgrade);
    // At the top level nothing is sold, whatever the gold.
    g.hero().heroSkillLvl[1] = c.maxSkillLevel;
    g.hero().moneyNum = 1e300;
    g.game().updateHeroSkill(1);
    EXPECT_EQ(g.hero().heroSkillLvl[1], c.maxSkillLevel);
    EXPECT_EQ(g.hero().moneyNum, 1e300);
}

} // namespace
} // namespace forgebound

/*
 * Checks how the ability controller turns its table and the saved levels into working values,
 * weighted draws and offers. Most tests load the table with addAbilityTable and change base values
 * before giveAbility, because that call recomputes the current values and the draw lists. The
 * offer tests follow the chain from the worn item's level through the three drawn abilities to the
 * pick that unlocks or levels one. The last test instead starts from a save and uses the
 * controller the game itself refers to.
 */
#include "AbilityTable.h"

#include "tests/battle/BattleFixture.h"
#include "tests/levels/LevelsFixture.h"

#include "core/STGDataController.h"

#include <gtest/gtest.h>

#include <set>

namespace forgebound::test {
namespace {

TEST(AbilityLevels, EachLevelAddsTheGrowthShareOfTheLevelOneValues) {
    Battle b;
    mergeAbilityController& a = addAbilityTable(b.engine());
    mergeAbilityController::AbilityAttrib& head = a.abilityAttribs[0];
    head.baseValue = 0.1f;
    head.baseEffectValue = 2;
    head.baseDuration = 5;
    head.updatePercentValue = 0.2f;
    // Growth is added, not compounded: the factor is 1 + 0.2 * (level - 1), so level 4 gives 1.6
    // rather than 1.2 cubed. That makes the chance 0.16, the effect 3.2 and the duration 8.
    for (auto [level, factor] : {std::pair{1, 1.f}, {2, 1.2f}, {4, 1.6f}}) {
        giveAbility(a, ABILITY_TYPE::HEADSHOT, level);
        EXPECT_NEAR(a.chance(ABILITY_TYPE::HEADSHOT), 0.1f * factor, 1e-6) << "level " << level;
        EXPECT_NEAR(a.effect(ABILITY_TYPE::HEADSHOT), 2 * factor, 1e-5);
        EXPECT_NEAR(a.duration(ABILITY_TYPE::HEADSHOT), 5 * factor, 1e-5);
    }
}

TEST(AbilityLevels, OnlyUnlockedOnHitAbilitiesJoinTheDrawAfterTheNoEffectEntry) {
    Battle b;
    mergeAbilityController& a = addAbilityTable(b.engine());
    giveAbility(a, ABILITY_TYPE::FIRE_WEAPON, 1);
    giveAbility(a, ABILITY_TYPE::GOLD_WEAPON, 1); // lasting, not drawn
    giveAbility(a, ABILITY_TYPE::SHADOW, 1);      // on a death
    giveAbility(a, ABILITY_TYPE::HEADSHOT, 1);
    std::vector<ABILITY_TYPE> hit, dead;
    for (const auto& e : a.totalHitEffectRateList) hit.push_back(e.type);
    for (const auto& e : a.totalMonsterDeadEffectRateList) dead.push_back(e.type);
    // The list follows the table and not the order of unlocking: headshot is entry 0 and fire
    // entry 5, although fire was unlocked first. The entry for no effect leads the list.
    EXPECT_EQ(hit, (std::vector{ABILITY_TYPE::NORMAL_HIT, ABILITY_TYPE::HEADSHOT, ABILITY_TYPE::FIRE_WEAPON}));
    EXPECT_EQ(dead, (std::vector{ABILITY_TYPE::NORMAL_DEAD, ABILITY_TYPE::SHADOW}));
}

TEST(AbilityDraw, EachEntryComesWithItsShareOfTheWeights) {
    Battle b;
    mergeAbilityController& a = addAbilityTable(b.engine());
    struct Case {
        float none, fire, headshot;
    };
    // The weights need not add up to 1. In the second case they total 9.1, so fire should come in
    // 0.8 / 9.1, about 8.8 percent of draws. The first case has an unlocked ability with weight 0,
    // which should not come up.
    for (Case c : {Case{1, 1, 0}, Case{8, 0.8f, 0.3f}, Case{1, 3, 1}}) {
        // The entry for no effect gets its current value directly. The other two get base values,
        // which giveAbility carries over unchanged at level 1.
        a.normalHitAttrib.currValue = c.none;
        a.abilityAttribs[5].baseValue = c.fire;
        a.abilityAttribs[0].baseValue = c.headshot;
        giveAbility(a, ABILITY_TYPE::FIRE_WEAPON, 1);
        giveAbility(a, ABILITY_TYPE::HEADSHOT, 1);
        const int draws = 20000;
        int fire = 0, head = 0;
        for (int i = 0; i < draws; ++i) {
            ABILITY_TYPE t = a.pickHitAbility();
            fire += t == ABILITY_TYPE::FIRE_WEAPON;
            head += t == ABILITY_TYPE::HEADSHOT;
        }
        float total = c.none + c.fire + c.headshot;
        // With 20000 draws the standard deviation of a share is at most about 0.0035, so 0.012
        // leaves more than three of them on either side.
        EXPECT_NEAR(fire / double{draws}, c.fire / total, 0.012);
        EXPECT_NEAR(head / double{draws}, c.headshot / total, 0.012);
    }
}

TEST(AbilityOffer, ComesAtEveryConfiguredItemLevelOfEachKindAndAtNoOther) {
    Battle b;
    mergeAbilityController& a = addAbilityTable(b.engine());
    b.game().data().abilityUpdateEveryLvl = 5;
    auto& worn = b.heroValues().heroEquipment;
    for (int32_t type : {0, 3, 4, 5}) {
        a.currentNewEquipType = type;
        std::vector<int32_t> offered;
        for (int32_t id = 0; id < 16; ++id) {
            // The other two items stay at 0, which is not due, so an offer read from the wrong
            // item would show up as a wrong list.
            worn.weaponCurrUse.ID = worn.armorCurrUse.ID = worn.helmetCurrUse.ID = 0;
            if (type <= 3)
                worn.weaponCurrUse.ID = id;
            else if (type == 4)
                worn.armorCurrUse.ID = id;
            else
                worn.helmetCurrUse.ID = id;
            if (a.isAbilityOfferDue()) offered.push_back(id);
        }
        // IDs count from 0, so with an interval of 5 the due items are the 5th, 10th and 15th: 4,
        // 9 and 14. Types 0 to 3 are weapons, 4 is armour and 5 the helmet.
        EXPECT_EQ(offered, (std::vector<int32_t>{4, 9, 14})) << "type " << type;
    }
    a.currentNewEquipType = 7;
    EXPECT_FALSE(a.isAbilityOfferDue());
    // An interval of 0 means no offers at all, even for ID 4, which was due at an interval of 5.
    // It must be handled before any division by it.
    b.game().data().abilityUpdateEveryLvl = 0;
    a.currentNewEquipType = 0;
    worn.weaponCurrUse.ID = 4;
    EXPECT_FALSE(a.isAbilityOfferDue());
}

TEST(AbilityOffer, ThreeDifferentAbilitiesAndAPickUnlocksThenLevels) {
    Battle b;
    mergeAbilityController& a = addAbilityTable(b.engine());
    // The draw is random, so it is repeated to give a duplicate or an index out of range a chance
    // to appear.
    for (int i = 0; i < 500; ++i) {
        a.drawAbilityOffer();
        ASSERT_EQ(a.selectAbilityList.size(), 3u);
        std::set<int32_t> distinct(a.selectAbilityList.begin(), a.selectAbilityList.end());
        ASSERT_EQ(distinct.size(), 3u);
        for (int32_t x : distinct) ASSERT_TRUE(x >= 0 && x < kAbilityCount);
    }
    a.selectAbilityList = {5, 7, 9};
    // The argument is a position in the offer and the result is the ability found there. The first
    // pick of a locked ability unlocks it at level 1.
    EXPECT_EQ(a.chooseUpdateAbility(0), 5);
    EXPECT_EQ(a.level(ABILITY_TYPE::FIRE_WEAPON), 1);
    // The offer is spent: a second tap levels nothing.
    EXPECT_EQ(a.chooseUpdateAbility(0), -1);
    EXPECT_EQ(a.level(ABILITY_TYPE::FIRE_WEAPON), 1);
    a.selectAbilityList = {1, 5, 9};
    // Position 1 holds ability 5 again, which is already unlocked, so this pick raises it to level
    // 2.
    a.chooseUpdateAbility(1);
    EXPECT_EQ(a.level(ABILITY_TYPE::FIRE_WEAPON), 2);
    // The weapon glows with the fire ability once, however often it is picked.
    const auto& glow = b.hero().weaponEffectChangeList;
    EXPECT_EQ(std::count(glow.begin(), glow.end(), ABILITY_TYPE::FIRE_WEAPON), 1);
}

TEST(AbilityOffer, PickingTheDroneShowsItOnTheHero) {
    Battle b;
    mergeAbilityController& a = addAbilityTable(b.engine());
    ASSERT_FALSE(b.engine().get(b.hero().droneAidObj)->activeSelf());
    // Ability 17 is the drone. Its object is already part of the hero, and the pick just switches
    // it on.
    a.selectAbilityList = {17, 1, 2};
    a.chooseUpdateAbility(0);
    EXPECT_TRUE(b.engine().get(b.hero().droneAidObj)->activeSelf());
}

TEST(AbilitySave, ASavedAbilityComesBackWithItsLevelAndValuesWhenTheGameLoads) {
    Levels l(3, [](gameSaveData& save) { save.gameData.heroUpdateAbilitys[13] = {3, true}; });
    auto* a = l.game().component<mergeAbilityController>(l.game().abilityController);
    ASSERT_NE(a, nullptr);
    const auto& gold = a->abilityAttribs[13];
    EXPECT_TRUE(a->unlocked(ABILITY_TYPE::GOLD_WEAPON));
    EXPECT_EQ(a->level(ABILITY_TYPE::GOLD_WEAPON), 3);
    // Level 3 is two steps above the first, hence the growth times 2. The base values come from
    // the loaded table, so the test holds when they are tuned.
    EXPECT_NEAR(a->effect(ABILITY_TYPE::GOLD_WEAPON), gold.baseEffectValue * (1 + gold.updatePercentValue * 2), 1e-6);
    EXPECT_FALSE(a->unlocked(ABILITY_TYPE::HEADSHOT));
}

} // namespace
} // namespace forgebound::test

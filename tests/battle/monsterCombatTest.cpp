#include "BattleFixture.h"

#include "core/STGDataController.h"

#include <gtest/gtest.h>

namespace forgebound::test {
namespace {

TEST(MonsterCombat, KillRewardsAddUpToTheMonstersWorth) {
    Battle b;
    b.plainHits(1e15);
    b.meetMonster(20);
    const mergeGameController::monsterAttribute& m = b.monster().monsterAttri;
    ASSERT_GE(m.totalMoneyValue, 10);
    double worth = m.totalMoneyValue;
    double gold = b.heroValues().moneyNum;
    int64_t kills = b.game().maxKillMonstersNum;
    b.run(3); // coins wait up to 0.5 s and fly for 0.7 s
    EXPECT_EQ(m.life, 0);
    EXPECT_NEAR(b.heroValues().moneyNum - gold, worth, worth * 1e-9);
    EXPECT_EQ(b.game().maxKillMonstersNum, kills + 1);
}

TEST(MonsterCombat, DeathSlidesTheCorpseToDestoryAreaWhichBringsTheNextSubLevel) {
    Battle b;
    b.plainHits(1e15);
    b.meetMonster();
    b.run(1);
    ASSERT_EQ(b.monster().monsterAttri.life, 0);
    int32_t subLevel = b.game().currSubLevel;
    float deathX = b.monster().object().worldPosition().x;
    for (int i = 0; i < 60 * 15 && b.game().currSubLevel == subLevel; ++i) b.step();
    EXPECT_EQ(b.game().currSubLevel, subLevel + 1);
    // The next life starts at the spawn point; the corpse had slid past the hero to get there.
    EXPECT_GT(b.monster().monsterAttri.life, 0);
    EXPECT_GT(b.monster().object().worldPosition().x, deathX);
}

// Over many seeded hits of attack 1 the damage tells the outcome: 0 a miss, 3 a triple hit,
// the critical multiplier a critical hit, 1 a normal hit.
struct RollCase {
    float accuracy, critical, triple;
};

class HitRolls : public testing::TestWithParam<RollCase> {};

TEST_P(HitRolls, MissCriticalAndTripleRatesMatchTheirChances) {
    const RollCase c = GetParam();
    Battle b;
    b.plainHits(1);
    b.meetMonster();
    b.hero().stopAttackMonster();
    b.heroValues().accuracy = c.accuracy;
    b.heroValues().heroCriticalRate = c.critical;
    b.heroValues().heroCriticalDamageBoost = 5;
    b.game().heroBasicSettings.heroTripleAtkRate = c.triple;
    // The texts are not what is counted here; without them the pool stays small.
    mergeGameController& g = b.game();
    g.m_normalHitTextPrefab = g.m_criticalHitTextPrefab = g.m_tripleHitTextPrefab = g.m_missHitTextPrefab = {};
    mergeMonsterController& m = b.monster();
    const int hits = 20000;
    int miss = 0, crit = 0, triple = 0;
    for (int i = 0; i < hits; ++i) {
        m.monsterAttri.life = m.monsterAttri.maxCurrLife = 1e9;
        m.monsterGetHit(1);
        double d = 1e9 - m.monsterAttri.life;
        if (d == 0)
            ++miss;
        else if (d == 3)
            ++triple;
        else if (d == 5)
            ++crit;
        else
            ASSERT_EQ(d, 1);
    }
    auto rate = [&](int n) { return static_cast<double>(n) / hits; };
    EXPECT_NEAR(rate(miss), 1 - c.accuracy, 0.012);
    EXPECT_NEAR(rate(triple), c.accuracy * c.triple, 0.012);
    EXPECT_NEAR(rate(crit), c.accuracy * (1 - c.triple) * c.critical, 0.012);
}

INSTANTIATE_TEST_SUITE_P(Chances, HitRolls,
                         testing::Values(RollCase{0.95f, 0.05f, 0.05f}, RollCase{0.6f, 0.3f, 0.1f},
                                         RollCase{1.f, 0.f, 0.f}, RollCase{0.2f, 1.f, 0.5f}));

TEST(MonsterCombat, AHitWhileTheHeroDoesNotFightDoesNothing) {
    Battle b;
    b.monster().reBornMonster(false, 1);
    double life = b.monster().monsterAttri.life;
    b.monster().monsterGetHit(1e12);
    EXPECT_EQ(b.monster().monsterAttri.life, life);
    // Extra hits land while the monster walks in, and take at least 1.
    b.monster().monsterGetExtraHit(0.001);
    EXPECT_DOUBLE_EQ(b.monster().monsterAttri.life, life - 1);
}

TEST(MonsterCombat, NoLimbFallsBelowWeaponLevelSixAndOneFallsFromThen) {
    for (int32_t weaponID : {5, 6}) {
        Battle b;
        b.plainHits(1);
        b.meetMonster();
        b.hero().stopAttackMonster();
        b.heroValues().heroEquipment.weaponCurrUse.ID = weaponID;
        mergeMonsterController& m = b.monster();
        m.monsterAttri.life = m.monsterAttri.maxCurrLife = 100;
        // Leaves 65%, having taken 35%: the row of any weapon level from 6 drops one limb.
        m.monsterGetHit(35);
        EXPECT_EQ(m.monsterDropableParts.newPartsList.size(), weaponID >= 6 ? 1u : 0u) << "weapon " << weaponID;
    }
}

TEST(MonsterCombat, TheClassRollGivesOnlyNormalMonstersBelowLevelTwo) {
    Battle b;
    b.game().saveRecord().gameData.gameLevel = 1;
    for (int i = 0; i < 2000; ++i) ASSERT_EQ(b.monster().getMonsterClass(false), MONSTER_CLASS::NORMAL_M);
    b.game().saveRecord().gameData.gameLevel = 5;
    int special = 0;
    for (int i = 0; i < 2000; ++i) special += b.monster().getMonsterClass(false) != MONSTER_CLASS::NORMAL_M;
    EXPECT_GT(special, 0);
}

} // namespace
} // namespace forgebound::test

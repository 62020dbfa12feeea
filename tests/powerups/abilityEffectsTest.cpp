/*
 * Checks what unlocked abilities do to hits, kill rewards and the boss timer by running real
 * fights. A fixture sets up a tough monster and the ability table, a test unlocks an ability, and
 * the damage is read as the drop in the monster's life. Expected values come from the table's own
 * effect, duration and bonus figures, so retuning the abilities does not break the arithmetic.
 * Poison and freeze are followed over game time, while the boss timer is tested with the debuff
 * flags set by hand.
 */
#include "AbilityTable.h"

#include "tests/battle/BattleFixture.h"
#include "tests/levels/LevelsFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace forgebound::test {
namespace {

// A fight whose hits are plain (no miss, critical or triple hit) against a monster that does not
// die of them, with the game's ability table.
struct AbilityFight {
    Battle b;
    // Must stay declared after b: members are initialized in declaration order, and the table is
    // added to b's engine.
    mergeAbilityController& a = addAbilityTable(b.engine());

    // The hero is stopped so that only the hits a test asks for count. A swing already begun still
    // lands during the half second, which is why toughen() runs again at the end to restore the
    // lost life.
    AbilityFight() {
        b.plainHits(100);
        b.meetMonster();
        b.hero().stopAttackMonster();
        toughen();
        b.run(0.5); // the swing in progress lands
        mergeGameController& g = b.game();
        g.m_normalHitTextPrefab = g.m_criticalHitTextPrefab = g.m_poisonDotHitTextPrefab = {};
        toughen();
    }
    // Current and maximum life are set together, so a share of life comes to the same number
    // whichever of the two it is taken from.
    void toughen() { b.monster().monsterAttri.life = b.monster().monsterAttri.maxCurrLife = 1e6; }
    // Unlocks an ability and makes it the one every hit draws (or leaves the draw alone).
    void give(ABILITY_TYPE t, bool alwaysDrawn) {
        // Leaves the plain hit a tiny weight, not zero, so the unlocked ability outweighs it in
        // practically every draw.
        if (alwaysDrawn) a.normalHitAttrib.currValue = 1e-9f;
        giveAbility(a, t, 1);
    }
    // Returns the life lost in one hit of 100. The life is not refilled afterwards, so a caller
    // that hits many times has to call toughen() itself.
    double hitDamage() {
        double before = b.monster().monsterAttri.life;
        b.monster().monsterGetHit(100);
        return before - b.monster().monsterAttri.life;
    }
};

struct HitCase {
    const char* name;
    ABILITY_TYPE type;
    // False for weapon mastery, whose bonus applies to plain hits without being drawn.
    bool alwaysDrawn;
    // Expected damage of one hit of 100 on a monster of 1e6 life, from the ability's values.
    std::function<double(const mergeAbilityController&)> damage;
};

class OnHitEffects : public testing::TestWithParam<HitCase> {};

TEST_P(OnHitEffects, OneHitDealsWhatTheTextSays) {
    const HitCase& c = GetParam();
    AbilityFight f;
    f.give(c.type, c.alwaysDrawn);
    double expected = c.damage(f.a);
    // The tolerance scales with the result: 0.0001 for a hit of 100, but 1 for a headshot of 1e6.
    EXPECT_NEAR(f.hitDamage(), expected, expected * 1e-6) << c.name;
}

// The hit of 100 raised by the element's lasting attack bonus; a bonus of 0.5 gives 150.
double elementAtk(const mergeAbilityController& a, ABILITY_TYPE t) { return 100 * (1 + double{a.baseAtkAdd(t)}); }

INSTANTIATE_TEST_SUITE_P(
    Abilities, OnHitEffects,
    testing::Values(
        HitCase{"weapon mastery", ABILITY_TYPE::WEAPON_ORI_ATK_BONUS, false,
                [](const mergeAbilityController& a) {
                    return 100 * (1 + double{a.effect(ABILITY_TYPE::WEAPON_ORI_ATK_BONUS)});
                }},
        HitCase{"fire", ABILITY_TYPE::FIRE_WEAPON, true,
                [](const mergeAbilityController& a) {
                    // Fire multiplies the raised attack: a bonus of 0.5 and an effect of 2 give
                    // 150 * 2 = 300.
                    return elementAtk(a, ABILITY_TYPE::FIRE_WEAPON) * double{a.effect(ABILITY_TYPE::FIRE_WEAPON)};
                }},
        HitCase{"lightning", ABILITY_TYPE::LIGHTING_WEAPON, true,
                [](const mergeAbilityController& a) {
                    // Lightning adds a share of the monster's 1e6 life: a bonus of 0.5 and an
                    // effect of 0.01 give 150 + 10000 = 10150.
                    return elementAtk(a, ABILITY_TYPE::LIGHTING_WEAPON) +
                           1e6 * double{a.effect(ABILITY_TYPE::LIGHTING_WEAPON)};
                }},
        HitCase{"headshot", ABILITY_TYPE::HEADSHOT, true, [](const mergeAbilityController&) { return 1e6; }},
        HitCase{"gold strike", ABILITY_TYPE::DROP_MONEY, true, [](const mergeAbilityController&) { return 100.0; }},
        HitCase{"frost, lasting bonus only", ABILITY_TYPE::ICE_WEAPON, true,
                [](const mergeAbilityController& a) { return elementAtk(a, ABILITY_TYPE::ICE_WEAPON); }}),
    [](const testing::TestParamInfo<HitCase>& info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name, so "gold
        // strike" becomes "gold_strike". Names must also stay distinct after this replacement.
        std::string n = info.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(OnHitEffects, AHeadshotOnlyHitsABoss) {
    AbilityFight f;
    // Against a boss the drawn headshot falls back to the plain 100 and does not take the whole
    // life.
    f.b.monster().monsterAttri.isBoss = true;
    f.give(ABILITY_TYPE::HEADSHOT, true);
    EXPECT_NEAR(f.hitDamage(), 100, 1e-9);
}

TEST(OnHitEffects, ACriticalHitReplacesTheHeadshotsDamage) {
    AbilityFight f;
    f.give(ABILITY_TYPE::HEADSHOT, true);
    // A rate of 1 makes each hit critical. The result is 200, not the 1e6 the headshot alone would
    // take.
    f.b.heroValues().heroCriticalRate = 1;
    EXPECT_NEAR(f.hitDamage(), 2 * 100, 1e-9);
}

TEST(OnHitEffects, KeenEyeRaisesTheCriticalRateByItsEffect) {
    AbilityFight f;
    f.b.heroValues().heroCriticalRate = 0.2f;
    f.give(ABILITY_TYPE::CRITICAL_BONUS, false);
    // With 20000 hits the standard deviation of the measured rate is at most about 0.0035, so the
    // tolerance of 0.012 is more than three deviations wide.
    const int hits = 20000;
    int crits = 0;
    for (int i = 0; i < hits; ++i) {
        // Without the refill, 20000 hits of at least 100 would use up the 1e6 life long before the
        // loop ends.
        f.toughen();
        // Comparing exactly works because 1e6 and 1e6 - 200 are both exact in a double.
        crits += f.hitDamage() == 200;
    }
    EXPECT_NEAR(crits / double{hits}, 0.2 * (1 + f.a.effect(ABILITY_TYPE::CRITICAL_BONUS)), 0.012);
}

TEST(OnHitEffects, PoisonDealsItsEffectOverItsDurationInTicks) {
    AbilityFight f;
    f.give(ABILITY_TYPE::POISON_WEAPON, true);
    double hit = f.hitDamage();
    ASSERT_TRUE(f.b.monster().currMonsterDebuffStatus.isPoisoned);
    double before = f.b.monster().monsterAttri.life;
    // Half a second past the duration, so that the ending tick has surely run.
    f.b.run(f.a.duration(ABILITY_TYPE::POISON_WEAPON) + 0.5);
    EXPECT_FALSE(f.b.monster().currMonsterDebuffStatus.isPoisoned);
    // One tick per interval except on the tick that ends it.
    double ticks = f.a.duration(ABILITY_TYPE::POISON_WEAPON) / f.a.dotDmgInterval();
    // With a duration of 5, an interval of 1 and an effect of 0.5, each tick deals 100 * 0.5 / 5 =
    // 10. Four of the five ticks deal damage, 40 in total.
    double perTick = 100 * double{f.a.effect(ABILITY_TYPE::POISON_WEAPON)} / ticks;
    EXPECT_NEAR(before - f.b.monster().monsterAttri.life, perTick * (ticks - 1), 1e-3);
    EXPECT_NEAR(hit, elementAtk(f.a, ABILITY_TYPE::POISON_WEAPON), 1e-4);
}

TEST(OnHitEffects, FreezeSlowsTheMonsterAndEndsAfterItsDuration) {
    AbilityFight f;
    f.give(ABILITY_TYPE::ICE_WEAPON, true);
    f.hitDamage();
    ASSERT_TRUE(f.b.monster().currMonsterDebuffStatus.isFreezed);
    // The effect is the playback speed itself, not the amount taken off it.
    EXPECT_NEAR(f.b.monster().rig()->animator()->speed(), f.a.effect(ABILITY_TYPE::ICE_WEAPON), 1e-6);
    // A frozen monster is not poisoned.
    f.give(ABILITY_TYPE::POISON_WEAPON, true);
    // Entry 6 gets a base value of 0 and the table is recomputed, so that the next hit draws the
    // poison and not the frost again. The monster must still be frozen at that hit for the check
    // to mean anything.
    f.a.abilityAttribs[6].baseValue = 0;
    f.a.updateAbilityAttrib();
    f.hitDamage();
    EXPECT_FALSE(f.b.monster().currMonsterDebuffStatus.isPoisoned);
    f.b.run(f.a.duration(ABILITY_TYPE::ICE_WEAPON) + 0.1);
    EXPECT_FALSE(f.b.monster().currMonsterDebuffStatus.isFreezed);
}

TEST(KillRewards, GoldenWeaponPaysItsShareMore) {
    for (bool golden : {false, true}) {
        Battle b;
        mergeAbilityController& a = addAbilityTable(b.engine());
        if (golden) giveAbility(a, ABILITY_TYPE::GOLD_WEAPON, 1);
        // Large enough to kill at once, since this test is about the reward and not the damage.
        b.plainHits(1e15);
        b.meetMonster(20);
        // Read while the monster still stands, because the fight that follows kills it.
        double worth = b.monster().monsterAttri.totalMoneyValue;

        double gold = b.heroValues().moneyNum;
        b.run(3);
        double factor = golden ? 1 + double{a.effect(ABILITY_TYPE::GOLD_WEAPON)} : 1;
        // With an effect of 0.5 the golden weapon pays 1.5 times the worth, the plain one exactly
        // the worth.
        EXPECT_NEAR(b.heroValues().moneyNum - gold, worth * factor, worth * 1e-6) << golden;
    }
}

TEST(BossTimer, AFrozenBossTimerRunsAtTheIceEffectAndPoisonDoesNotSlowIt) {
    struct Case {
        bool frozen, poisoned;
    };
    for (Case c : {Case{true, false}, Case{false, true}, Case{true, true}}) {
        Levels l(5, [](gameSaveData& save) {
            // Both abilities are unlocked in the save, before the scene loads, so the controller
            // has an ice effect to apply to the timer.
            save.gameData.heroUpdateAbilitys[6] = {1, true};
            save.gameData.heroUpdateAbilitys[3] = {1, true};
        });
        l.harmlessHero();
        l.meetBoss();
        auto* a = l.game().component<mergeAbilityController>(l.game().abilityController);
        // Setting the flags directly avoids depending on a draw or on a debuff's duration.
        l.monster().currMonsterDebuffStatus.isFreezed = c.frozen;
        l.monster().currMonsterDebuffStatus.isPoisoned = c.poisoned;
        const float before = l.heroValues().KillBossTimeLeft;
        l.run(1);
        float expected = c.frozen ? a->effect(ABILITY_TYPE::ICE_WEAPON) : 1.f;
        // With an ice effect of 0.5 the timer loses 0.5 in one second when frozen, poisoned or
        // not, and 1 when only poisoned.
        EXPECT_NEAR(before - l.heroValues().KillBossTimeLeft, expected, 0.12) << c.frozen << c.poisoned;
    }
}

} // namespace
} // namespace forgebound::test

/*
 * Tests the allies that fight beside the hero: the shadow clone and the raised monster that a kill
 * calls, the drone and the missile. A test builds a Battle, loads the ability table into its
 * engine and unlocks what it needs with giveAbility; the on-death allies go through AllyFight,
 * which also makes the hero's hits deadly. Damage is measured by setting the monster's life to 1e9
 * and reading the difference, after the hero's own attacks have been stopped.
 */
#include "AbilityTable.h"

#include "tests/battle/BattleFixture.h"

#include "battle/MissileAid.h"
#include "battle/mergeDroneController.h"
#include "battle/mergeMonsterRevieCloneController.h"
#include "battle/mergeNormalBullet.h"
#include "battle/mergeShowdowCloneController.h"

#include "platform/BoxCollider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace forgebound::test {
namespace {

// A fight with the game's ability table where the on-death allies always come.
struct AllyFight {
    Battle b;
    // Built from the engine of b, so b has to stay declared first: members are constructed in the
    // order of their declaration.
    mergeAbilityController& a = addAbilityTable(b.engine());

    explicit AllyFight(ABILITY_TYPE ally) {
        // The base value goes in before giveAbility, because that call recomputes the current
        // values; set afterwards, it would wait for the next recomputation.
        a.abilityAttribs[static_cast<size_t>(ally)].baseValue = 1;
        giveAbility(a, ally, 1);
        // An attack this high kills at the first hit, and the kill is what calls the ally.
        b.plainHits(1e15);
    }
    // Looks the reference up anew at each call, so it turns null once the clone is gone; a pointer
    // kept by a test would not.
    fb::Object* shadow() { return b.engine().get(b.hero().heroShadowClone); }
    fb::Object* revived() { return b.engine().get(b.monster().monsterReviveClone); }
};

TEST(ShadowClone, AKillCallsItAndItGoesAfterItsDuration) {
    AllyFight f(ABILITY_TYPE::SHADOW);
    f.b.meetMonster();
    f.b.run(0.5);
    ASSERT_NE(f.shadow(), nullptr);
    EXPECT_NE(f.shadow()->getComponent<mergeShowdowCloneController>(), nullptr);
    // The clone outlives the walk to the next monster, whose death would call it again and
    // start its time anew: no more calls from here on.
    f.a.abilityAttribs[static_cast<size_t>(ABILITY_TYPE::SHADOW)].currValue = 0;
    // The clone rose at some moment of the half second above. With a duration D its age is now D -
    // 1 to D - 0.5, and after the next 1.5 s D + 0.5 to D + 1, so both checks keep half a second
    // from the end.
    f.b.run(f.a.duration(ABILITY_TYPE::SHADOW) - 1);
    EXPECT_NE(f.shadow(), nullptr);
    f.b.run(1.5);
    EXPECT_EQ(f.shadow(), nullptr);
}

// A clone called at a kill has to last until the next monster has walked in, or it never fights.
TEST(ShadowClone, AtLevelOneItStillStandsWhenTheNextMonsterArrives) {
    AllyFight f(ABILITY_TYPE::SHADOW);
    f.b.meetMonster();
    f.b.run(0.5);
    ASSERT_NE(f.shadow(), nullptr);
    // Stops later kills from calling a fresh clone, which would satisfy the last check in place of
    // the first one.
    f.a.abilityAttribs[static_cast<size_t>(ABILITY_TYPE::SHADOW)].currValue = 0;
    double waited = 0;
    // Steps frame by frame until the hero reaches the status. The minute is one budget for both
    // waits, since waited is shared and not reset.
    auto waitFor = [&](HERO_STATUS status) {
        while (f.b.hero().getHeroStatus() != status && waited < 60) {
            f.b.step();
            waited += Battle::kFrame;
        }
    };
    // RUN is awaited first: if the status still reads FIGHT from the monster just killed, waiting
    // for FIGHT alone would end at once.
    waitFor(HERO_STATUS::RUN);
    waitFor(HERO_STATUS::FIGHT);
    ASSERT_EQ(f.b.hero().getHeroStatus(), HERO_STATUS::FIGHT) << "no next monster within a minute";
    EXPECT_NE(f.shadow(), nullptr) << "the next monster came after " << waited << " s";
}

TEST(ShadowClone, ItsSwingsHitTheMonsterWithTheHerosAttack) {
    AllyFight f(ABILITY_TYPE::SHADOW);
    f.b.meetMonster();
    f.b.run(0.5);
    ASSERT_NE(f.shadow(), nullptr);
    // The clone is already there, so the attack drops to 10, the unit that the last check counts
    // in.
    f.b.plainHits(10);
    f.b.meetMonster();
    // Only the clone attacks: the hero's own swings stop.
    f.b.hero().cancelInvoke("startAttackMonster");
    mergeMonsterController& m = f.b.monster();
    // Life enough to outlast the test: a monster that died would be replaced, and the difference
    // from 1e9 would mean nothing.
    m.monsterAttri.life = m.monsterAttri.maxCurrLife = 1e9;
    f.b.run(3);
    double dealt = 1e9 - m.monsterAttri.life;
    EXPECT_GT(dealt, 0);
    // Each hit takes the whole attack of 10, so three hits make 30 and leave no remainder. Whole
    // numbers of this size are exact in a double, so the comparison can be exact.
    EXPECT_EQ(std::fmod(dealt, 10.0), 0);
}

TEST(RevivedMonster, AKillRaisesOneAllyThatFightsTheNextMonsterAndGoesAfterItsDuration) {
    AllyFight f(ABILITY_TYPE::TRANSFOR_MONSTER);
    f.b.meetMonster();
    f.b.run(0.5);
    fb::Object* ally = f.revived();
    ASSERT_NE(ally, nullptr);
    auto* c = ally->getComponent<mergeMonsterRevieCloneController>();
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->isBossRvive);
    // Taken up to half a second after the real rise, so an end computed from it is late by as
    // much; the margins below allow for that.
    const double risen = f.b.engine().time().time;
    // The next monster was born at once; a second kill raises no second ally.
    EXPECT_GT(f.b.monster().monsterAttri.life, 0);
    // At most 720 frames, 12 s at 60 frames a second, so a monster that never dies fails the test
    // instead of hanging it.
    for (int i = 0; i < 60 * 12 && f.b.monster().isAlive(); ++i) f.b.step();
    ASSERT_FALSE(f.b.monster().isAlive()) << "the next monster walks in and is killed";
    // The same pointer as before the second kill: the ally was neither replaced nor joined by
    // another in its reference.
    EXPECT_EQ(f.revived(), ally);
    // Its time runs from its own rise (within the half second after the meeting), not from later kills.
    const double end = risen + f.a.duration(ABILITY_TYPE::TRANSFOR_MONSTER);
    // The second kill must leave more than a second of the ally's time, or the run below would get
    // a wrong or negative length.
    ASSERT_LT(f.b.engine().time().time, end - 1);
    // The true end lies between end - 0.5 and end. This stops at end - 0.7, before the earliest of
    // them, and the 0.8 s that follow reach end + 0.1, past the latest.
    f.b.run(end - 0.7 - f.b.engine().time().time);
    EXPECT_EQ(f.revived(), ally);
    f.b.run(0.8);
    EXPECT_EQ(f.revived(), nullptr);
}

TEST(RevivedMonster, ARisenBossHitsTwiceAsHardAsARisenMonster) {
    // Indexed by the boss flag: 0 for a risen monster, 1 for a risen boss, each measured in a
    // fight of its own.
    double dealt[2];
    for (bool boss : {false, true}) {
        AllyFight f(ABILITY_TYPE::TRANSFOR_MONSTER);
        f.b.monster().startReviveMonster(boss);
        f.b.step();
        f.b.plainHits(10);
        f.b.meetMonster();
        f.b.hero().stopAttackMonster();
        f.b.run(0.5); // the hero's swing in progress lands
        mergeMonsterController& m = f.b.monster();
        m.monsterAttri.life = m.monsterAttri.maxCurrLife = 1e9;
        auto* c = f.revived()->getComponent<mergeMonsterRevieCloneController>();
        // Called directly, so that exactly one hit is measured whatever the timing of the ally's
        // swings.
        c->onHitAttackMonster();
        dealt[boss] = 1e9 - m.monsterAttri.life;
    }
    EXPECT_GT(dealt[0], 0);
    EXPECT_NEAR(dealt[1], 2 * dealt[0], 1e-9);
}

TEST(Allies, LeaveWithTheBattleScene) {
    AllyFight f(ABILITY_TYPE::TRANSFOR_MONSTER);
    // AllyFight unlocks just the one ally it is given; the clone is unlocked here, and both are
    // then called without a kill.
    giveAbility(f.a, ABILITY_TYPE::SHADOW, 1);
    f.b.monster().startReviveMonster(false);
    f.b.hero().startShadowHero();
    f.b.step();
    ASSERT_NE(f.revived(), nullptr);
    ASSERT_NE(f.shadow(), nullptr);
    f.b.monster().hideMonster();
    f.b.step();
    EXPECT_EQ(f.revived(), nullptr);
    EXPECT_EQ(f.shadow(), nullptr);
}

TEST(Drone, FiresAtAFixedPeriodWhenItsWaitsAreEqualAndStopsWhenTheHeroRuns) {
    Battle b;
    mergeAbilityController& a = addAbilityTable(b.engine());
    giveAbility(a, ABILITY_TYPE::DRONE_AID, 1);
    auto* drone = b.engine().get(b.hero().droneAidObj)->getComponent<mergeDroneController>();
    // With equal bounds the wait between shots has no spread: 0.5 s, or 30 frames.
    drone->minAtkTime = drone->maxAtkTime = 0.5f;
    b.plainHits(10);
    b.meetMonster();
    b.hero().stopAttackMonster();
    mergeMonsterController& m = b.monster();
    m.monsterAttri.life = m.monsterAttri.maxCurrLife = 1e9;
    b.run(0.5); // the hero's swing in progress lands
    std::vector<int> hitFrames;

    // 180 frames are 3 s, room for about six shots; asking for five leaves slack for where in the
    // period the count starts.
    for (int frame = 0; frame < 180; ++frame) {
        double before = m.monsterAttri.life;
        b.step();
        if (m.monsterAttri.life < before) {
            EXPECT_NEAR(before - m.monsterAttri.life, 10 * double{a.effect(ABILITY_TYPE::DRONE_AID)}, 1e-4);
            hitFrames.push_back(frame);
        }
    }
    ASSERT_GE(hitFrames.size(), 5u);
    // One frame of tolerance, because a shot lands on whole frames while its wait is counted in
    // seconds.
    for (size_t i = 1; i < hitFrames.size(); ++i) EXPECT_NEAR(hitFrames[i] - hitFrames[i - 1], 30, 1);
    b.hero().heroStart();
    EXPECT_FALSE(drone->isInvoking("attackMonster"));
}

// The missile aid on the ability controller's object, with its rocket and its burst.
MissileAid& addMissileAid(fb::Engine& engine, mergeAbilityController& abilities) {
    fb::Object& holder = abilities.object();
    fb::Object& effect = engine.createObject("missileEffect", &holder);
    fb::Object& rocket = engine.createObject("rocket1", &effect);
    // Starts hidden, so that the rocket seen after the call was switched on by the aid.
    rocket.setActive(false);
    fb::Object& burst = engine.createObject("explore_ground_missile", &effect);
    burst.setTag("HeroExtraAtk");
    burst.addComponent<mergeNormalBullet>();
    auto& box = burst.addComponent<fb::BoxCollider>();
    box.setSize({0.9f, 0.9f});
    box.setTrigger(true);
    burst.setActive(false);
    auto& aid = holder.addComponent<MissileAid>();
    aid.abilityMissileEffect = effect.ref();
    return aid;
}

TEST(MissileAid, TheMissileFallsOnTheMonsterAndHitsOnceWithAttackTimesTheEffect) {
    Battle b;
    mergeAbilityController& a = addAbilityTable(b.engine());
    giveAbility(a, ABILITY_TYPE::MISSILE_AID, 1);
    MissileAid& aid = addMissileAid(b.engine(), a);
    // With an effect of 0 the expected damage would be 0 too, and a missile that never hit would
    // pass.
    ASSERT_GT(a.effect(ABILITY_TYPE::MISSILE_AID), 0);
    b.plainHits(10);
    b.meetMonster();
    b.hero().stopAttackMonster();
    b.run(0.5); // the hero's swing in progress lands
    mergeMonsterController& m = b.monster();
    m.monsterAttri.life = m.monsterAttri.maxCurrLife = 1e9;
    aid.startMissileExtraAid();
    aid.startMissileExtraAid(); // a second pick while it flies is the same missile
    fb::Object* rocket = b.engine().get(aid.abilityMissileEffect)->find("rocket1");
    EXPECT_TRUE(rocket->activeSelf());
    EXPECT_EQ(m.monsterAttri.life, 1e9) << "nothing hits before the impact";
    b.run(aid.missileFlightSeconds + aid.explosionSeconds + 0.5);
    EXPECT_FALSE(rocket->activeSelf());
    // The total equals a single hit, which also shows that the second call added no missile: two
    // would deal twice this.
    EXPECT_NEAR(1e9 - m.monsterAttri.life, 10 * double{a.effect(ABILITY_TYPE::MISSILE_AID)}, 1e-4);
    EXPECT_FALSE(b.engine().get(aid.abilityMissileEffect)->find("explore_ground_missile")->activeSelf());
}

} // namespace
} // namespace forgebound::test

/*
 * Plays out fights between hero and monster and checks their timing: contact, melee hits, firearm
 * shots, death and the return to running. Most tests make hits plain first, so that damage can be
 * counted exactly. The last two check the weapon glow and the hero's looks without a fight.
 */
#include "BattleFixture.h"

#include "platform/RigFirearm.h"

#include "platform/SpriteRenderer.h"

#include <gtest/gtest.h>

namespace forgebound::test {
namespace {

TEST(HeroCombat, AMonsterWalkingIntoTheHeroStopsThereAndTheHeroFights) {
    Battle b;
    ASSERT_EQ(b.hero().heroStatus, HERO_STATUS::RUN);
    b.meetMonster();
    ASSERT_EQ(b.hero().heroStatus, HERO_STATUS::FIGHT);
    float stoppedAt = b.monster().object().worldPosition().x;
    b.run(2);
    EXPECT_FLOAT_EQ(b.monster().object().worldPosition().x, stoppedAt);
    EXPECT_GT(stoppedAt, b.hero().object().worldPosition().x);
}

TEST(HeroCombat, EachMeleeSwingHitsOnceAtItsHitFrame) {
    Battle b;
    b.plainHits(1);
    b.meetMonster();
    // Enough life to outlast the test, so with an attack of 1 the life lost equals the number of
    // hits.
    b.monster().monsterAttri.life = b.monster().monsterAttri.maxCurrLife = 1e9;
    // Swings start at contact and then every second; each hits 0.2 s into the swing.
    b.run(3.5);
    // Hits fall 0.2, 1.2, 2.2 and 3.2 s after contact, so 3.5 s holds four of them and ends well
    // clear of the next.
    EXPECT_DOUBLE_EQ(1e9 - b.monster().monsterAttri.life, 4);
}

TEST(HeroCombat, AHeldFirearmFiresAtItsRateAndItsBulletsHit) {
    Battle b;
    b.plainHits(1);
    // 120 shots a minute is two a second, hence about 20 in the 10 s below.
    b.wearFirearm("weapon_28", 2, 120);
    b.meetMonster();
    b.monster().monsterAttri.life = b.monster().monsterAttri.maxCurrLife = 1e9;
    fb::RigFirearm* gun = b.heroRig().firearm();
    ASSERT_NE(gun, nullptr);
    uint64_t before = gun->shotsFired();
    b.run(10);
    uint64_t shots = gun->shotsFired() - before;
    EXPECT_NEAR(static_cast<double>(shots), 20, 1);
    // Every bullet but those still in flight has struck.
    EXPECT_NEAR(1e9 - b.monster().monsterAttri.life, static_cast<double>(shots), 2);
    b.hero().stopAttackMonster();
    // Counted anew after the attack stops; bullets already in the air do not change this number.
    before = gun->shotsFired();
    b.run(3);
    EXPECT_EQ(gun->shotsFired(), before);
}

TEST(HeroCombat, ACorpseSlidingThroughTheHeroStartsNoFight) {
    Battle b;
    // Far more than a level 1 monster's life, so the first hit kills.
    b.plainHits(1e12);
    b.meetMonster();
    b.run(0.5);
    ASSERT_EQ(b.monster().monsterAttri.life, 0);
    EXPECT_EQ(b.hero().heroStatus, HERO_STATUS::RUN);
    // Until the corpse reaches the area behind the hero and the next monster is born.
    for (int i = 0; i < 60 * 16 && b.monster().monsterAttri.life == 0; ++i) {
        b.step();
        // Checked on every frame, because a fight begun and ended while the corpse slides past
        // would not show at the end.
        ASSERT_EQ(b.hero().heroStatus, HERO_STATUS::RUN);
    }
}

TEST(HeroCombat, TheWeaponGlowCycleNeverShowsWithoutElementalAbilities) {
    Battle b;
    b.run(7);
    fb::Object* weapon = b.engine().find("World/heroGroup/oldman/ArmR/ForearmR/HandR/MeleeWeapon/Glow");
    ASSERT_NE(weapon, nullptr);
    EXPECT_FALSE(weapon->getComponent<fb::SpriteRenderer>()->enabled());
}

TEST(HeroCombat, TheSexDressesFaceAndHair) {
    Battle b;
    b.hero().setHeroSex(1);
    EXPECT_EQ(b.heroRig().slotSprite(fb::CharacterRig::kGlasses), "circle");
    EXPECT_EQ(b.heroRig().slotSprite(fb::CharacterRig::kBeard), "");
    // Switching back must also clear the glasses, not just add the beard.
    b.hero().setHeroSex(0);
    EXPECT_EQ(b.heroRig().slotSprite(fb::CharacterRig::kGlasses), "");
    EXPECT_EQ(b.heroRig().slotSprite(fb::CharacterRig::kBeard), "hero_body");
}

} // namespace
} // namespace forgebound::test

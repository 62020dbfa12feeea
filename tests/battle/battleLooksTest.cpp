#include "BattleFixture.h"

#include "battle/MonsterLookBuilder.h"

#include "core/STGDataController.h"

#include "platform/Pool.h"
#include "platform/WorldText.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace forgebound::test {
namespace {

int spriteLevel(const std::string& sprite) {
    return sprite.size() > 3 ? std::stoi(sprite.substr(sprite.size() - 2)) : -1;
}

TEST(MonsterLooks, EntriesOfNoKindAreNeverSorted) {
    Battle b;
    const MonsterLookBuilder& looks = b.monster().monsterLookingData;
    for (int part = 0; part < MonsterLookBuilder::kPartCount; ++part)
        for (int kind = 0; kind < 5; ++kind)
            for (const fb::RigSpriteEntry* e : looks.list(part, kind))
                ASSERT_EQ(MonsterLookBuilder::kindOfCollection(e->Collection), kind) << e->Name;
    EXPECT_FALSE(looks.extraBossHelmet().empty());
}

// Special gear (the boss gear collection) draws helmets of level 20 and above; kind gear below.
struct GearCase {
    bool isBoss;
    MONSTER_CLASS monsterClass;
    int32_t gameLevel;
    bool alwaysSpecial, neverSpecial;
};

class MonsterGear : public testing::TestWithParam<GearCase> {};

TEST_P(MonsterGear, SpecialGearFollowsClassAndLevel) {
    const GearCase c = GetParam();
    Battle b;
    MonsterLookBuilder& looks = b.monster().monsterLookingData;
    fb::CharacterRig& rig = *b.monster().rig();
    int special = 0;
    const int lives = 200;
    for (int i = 0; i < lives; ++i) {
        looks.randomMonsterLook(0, {c.isBoss, c.monsterClass, c.gameLevel}, rig, b.monster().monsterRandomColorList,
                                b.engine().random());
        special += spriteLevel(rig.slotSprite(fb::CharacterRig::kHelmet)) >= 20;
    }
    if (c.alwaysSpecial)
        EXPECT_EQ(special, lives);
    else if (c.neverSpecial)
        EXPECT_EQ(special, 0);
    else
        EXPECT_NEAR(special, lives / 2, lives / 6);
}

INSTANTIATE_TEST_SUITE_P(Lives, MonsterGear,
                         testing::Values(GearCase{false, MONSTER_CLASS::RARE_M, 1, true, false},
                                         GearCase{true, MONSTER_CLASS::NORMAL_M, 3, false, true},
                                         GearCase{false, MONSTER_CLASS::ELITE_M, 2, false, true},
                                         GearCase{false, MONSTER_CLASS::NORMAL_M, 9, false, true},
                                         GearCase{true, MONSTER_CLASS::NORMAL_M, 4, false, false}));

TEST(BattleVisuals, AHitTextFromThePoolStartsOpaqueAndRisesEveryTime) {
    Battle b;
    fb::Object* prefab = b.engine().find("World/Templates/normalHitText");
    ASSERT_NE(prefab, nullptr);
    for (int spawn = 0; spawn < 2; ++spawn) {
        fb::Object& text = b.engine().pool().spawn(*prefab, {0, 0, 0}, 0);
        auto* label = text.getComponent<fb::WorldText>();
        EXPECT_FLOAT_EQ(label->color().a, 1);
        b.run(0.4);
        EXPECT_GT(text.worldPosition().y, 0.1f);
        EXPECT_LT(label->color().a, 1);
        b.run(0.6);
        EXPECT_FALSE(b.engine().pool().isSpawned(text));
    }
}

TEST(BattleVisuals, QuickHitsOfOneKindAddUpInOneNumberInsteadOfPilingUp) {
    Battle b;
    b.meetMonster();
    b.hero().stopAttackMonster();
    mergeMonsterController& m = b.monster();
    m.monsterAttri.life = m.monsterAttri.maxCurrLife = 1e9;
    const size_t before = b.engine().pool().spawnedCount();
    for (int tick = 0; tick < 5; ++tick) m.monsterGetDotHit(1000);
    EXPECT_EQ(b.engine().pool().spawnedCount(), before + 1);
    const double dealt = 1e9 - m.monsterAttri.life;
    fb::Object* shown = b.engine().get(m.hitTxt);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getComponent<fb::WorldText>()->text(), b.game().data().changeBigNumToGameStr(dealt));
    // A hit after the number has been read starts a new one.
    b.run(0.3);
    m.monsterGetDotHit(1000);
    EXPECT_NE(b.engine().get(m.hitTxt), shown);
}

TEST(BattleVisuals, TheGroundScrollsOnlyWhileTheHeroRuns) {
    Battle b;
    fb::Object* tile = b.engine().find("World/BgController/ground/tile0");
    ASSERT_NE(tile, nullptr);
    float x0 = tile->localPosition().x;
    b.run(1);
    float running = tile->localPosition().x;
    EXPECT_LT(running, x0);
    b.hero().collideMonster();
    b.run(1);
    EXPECT_FLOAT_EQ(tile->localPosition().x, running);
}

TEST(BattleVisuals, OnlyTheCurrentSceneBackdropShows) {
    Battle b;
    auto shownBackdrops = [&] {
        std::vector<int> shown;
        for (int i = 0; i < 5; ++i)
            if (b.engine().find("World/BgController/backdrop" + std::to_string(i))->activeSelf()) shown.push_back(i);
        return shown;
    };
    b.step();
    EXPECT_EQ(shownBackdrops(), std::vector<int>{b.game().saveRecord().gameData.gameSceneIndex});
    b.game().saveRecord().gameData.gameSceneIndex = 3;
    b.step();
    EXPECT_EQ(shownBackdrops(), std::vector<int>{3});
    // An index past the backdrops (an older table) falls back to the first.
    b.game().saveRecord().gameData.gameSceneIndex = 9;
    b.step();
    EXPECT_EQ(shownBackdrops(), std::vector<int>{0});
}

TEST(MonsterLooks, EveryKindHasItsOwnBodyAndFace) {
    Battle b;
    const MonsterLookBuilder& looks = b.monster().monsterLookingData;
    std::set<std::string> torsos, faces;
    for (int kind = 0; kind < 5; ++kind) {
        ASSERT_FALSE(looks.list(MonsterLookBuilder::kPartBody, kind).empty());
        torsos.insert(looks.list(MonsterLookBuilder::kPartBody, kind)[0]->Sprites.at(0));
        std::string face;
        for (int part : {MonsterLookBuilder::kPartEye, MonsterLookBuilder::kPartMouth})
            for (const fb::RigSpriteEntry* e : looks.list(part, kind)) face += e->Sprite + "/";
        faces.insert(face);
    }
    EXPECT_EQ(torsos.size(), 5u);
    EXPECT_EQ(faces.size(), 5u);
}

} // namespace
} // namespace forgebound::test

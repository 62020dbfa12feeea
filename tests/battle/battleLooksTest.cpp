/*
 * Checks how monsters and the battle scene are drawn, each test on a Battle of its own. The look
 * tests have the look builder dress the monster's rig with the engine's random source, then read
 * sprite names and colours back from the rig's slots through the small helpers at the top. The
 * other tests step or run the engine and look at pooled hit texts, the ground tile and the
 * backdrops. Several look tests dress the same rig again and again, so whatever they need from one
 * look must be copied out before the next one replaces it.
 */
#include "BattleFixture.h"

#include "battle/MonsterLookBuilder.h"

#include "core/STGDataController.h"

#include "platform/JsonFile.h"
#include "platform/Pool.h"
#include "platform/SpriteRenderer.h"
#include "platform/WorldText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace forgebound::test {
namespace {

// Special gear is the hero's helmets of level 20 and above; the kinds' own gear is drawn for them.
bool isSpecialHelmet(const std::string& sprite) {
    // The prefix test comes first, so an empty slot or another sprite name never reaches
    // std::stoi. The level is the last two characters, as in "helmet_23", which gives 23. They
    // must be digits: "_5" would make std::stoi throw.
    return sprite.rfind("helmet_", 0) == 0 && std::stoi(sprite.substr(sprite.size() - 2)) >= 20;
}

std::string sprite(const fb::CharacterRig& rig, std::string_view slot) { return rig.slotSprite(slot); }

fb::Color shownColor(const fb::CharacterRig& rig, std::string_view slot) {
    // A slot without a part, or a part without a sprite renderer, gives the default colour instead
    // of dereferencing null.
    const fb::Object* part = rig.slotPart(slot);
    const auto* r = part ? part->getComponent<fb::SpriteRenderer>() : nullptr;
    return r ? r->color() : fb::Color{};
}

fb::Color hexColor(const std::string& hex) {
    // Takes "#rrggbb": offset 0 is the hash sign, so the channels start at 1, 3 and 5. "#ff8000"
    // gives 1, 128/255 (about 0.502) and 0, with alpha fixed at 1.
    auto byte = [&](size_t at) { return static_cast<float>(std::stoi(hex.substr(at, 2), nullptr, 16)) / 255.f; };
    return {byte(1), byte(3), byte(5), 1};
}

std::string hexOf(fb::Color c) {
    // Room for the hash sign, six digits and the closing null. The clamp below keeps each channel
    // within 0 to 255, hence two digits; a wider number would be cut off by snprintf.
    char text[8];
    auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
    std::snprintf(text, sizeof text, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
    return text;
}

// Distance of two colours in CIE L*a*b* (1976): about 2 is the least the eye tells apart, and
// above 40 two flat colours read as different at a glance.
double labDistance(fb::Color p, fb::Color q) {
    // Converts sRGB to linear light, then to XYZ relative to the D65 white point, then to L*a*b*.
    // White gives L near 100 and black 0, both with a and b near 0, so those two are about 100
    // apart.
    auto lab = [](fb::Color c) {
        // Undoes the sRGB transfer curve, since the matrix below holds only for linear light. The
        // curve is a straight line near black and a power above it.
        auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        double r = linear(c.r), g = linear(c.g), b = linear(c.b);
        double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047, y = 0.2126 * r + 0.7152 * g + 0.0722 * b,
               z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
        // Small values use a straight line instead of the cube root, whose slope grows without
        // bound at 0. For t = 0 it gives 16/116, which makes L exactly 116 * 16/116 - 16 = 0.
        auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
        return std::array<double, 3>{116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
    };
    auto a = lab(p), b = lab(q);
    return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

TEST(MonsterLooks, EntriesOfNoKindAreNeverSorted) {
    Battle b;
    const MonsterLookBuilder& looks = b.monster().monsterLookingData;
    // Goes through every part and kind and maps each listed entry's collection back to a kind. An
    // entry whose collection belongs to no kind, or to another one, stops the test with its name.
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
    // At most one of these is set. With both false the gear is left to chance, and about half of
    // the lives are expected to be special.
    bool alwaysSpecial, neverSpecial;
};

class MonsterGear : public testing::TestWithParam<GearCase> {};

// Dresses 200 lives of kind 0 and counts the special helmets. The certain cases must hold for
// every life. The open case accepts 100 give or take 33, as the integer divisions give, far wider
// than the spread of about 7 that an even chance has over 200 draws.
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
        special += isSpecialHelmet(rig.slotSprite(fb::CharacterRig::kHelmet));
    }
    if (c.alwaysSpecial)
        EXPECT_EQ(special, lives);
    else if (c.neverSpecial)
        EXPECT_EQ(special, 0);
    else
        EXPECT_NEAR(special, lives / 2, lives / 6);
}

// The two boss cases sit on either side of a level limit: none special at 3, about half at 4. A
// rare monster is special already at level 1, while an elite or normal one that is no boss stays
// plain, even at level 9.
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
    // Two rounds, because the first text ends faded and raised. If the pool hands out that object
    // again without resetting it, the second round fails at the alpha check.
    for (int spawn = 0; spawn < 2; ++spawn) {
        fb::Object& text = b.engine().pool().spawn(*prefab, {0, 0, 0}, 0);
        auto* label = text.getComponent<fb::WorldText>();
        EXPECT_FLOAT_EQ(label->color().a, 1);
        b.run(0.4);
        EXPECT_GT(text.worldPosition().y, 0.1f);
        EXPECT_LT(label->color().a, 1);
        // One second after its spawn the text must have gone back to the pool by itself.
        b.run(0.6);
        EXPECT_FALSE(b.engine().pool().isSpawned(text));
    }
}

TEST(BattleVisuals, QuickHitsOfOneKindAddUpInOneNumberInsteadOfPilingUp) {
    Battle b;
    b.meetMonster();
    // The hero's own hits would take life and show texts too, and upset both the sum and the count
    // below.
    b.hero().stopAttackMonster();
    mergeMonsterController& m = b.monster();
    m.monsterAttri.life = m.monsterAttri.maxCurrLife = 1e9;
    const size_t before = b.engine().pool().spawnedCount();
    // No frame passes between the five hits, so they all fall within the time in which one number
    // keeps growing. The pool may gain a single text for them.
    for (int tick = 0; tick < 5; ++tick) m.monsterGetDotHit(1000);
    EXPECT_EQ(b.engine().pool().spawnedCount(), before + 1);
    // The sum is taken from the lost life, not assumed to be 5 * 1000, so the test doesn't depend
    // on how a hit is turned into damage.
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
    // Meeting the monster stops the hero's run. The tile is compared with its place before the
    // stop, so it may not drift at all during the next second.
    b.hero().collideMonster();
    b.run(1);
    EXPECT_FLOAT_EQ(tile->localPosition().x, running);
}

TEST(BattleVisuals, OnlyTheCurrentSceneBackdropShows) {
    Battle b;
    // Collects the index of each active backdrop. Comparing the whole list proves both that the
    // right one shows and that the other four are hidden.
    auto shownBackdrops = [&] {
        std::vector<int> shown;
        for (int i = 0; i < 5; ++i)
            if (b.engine().find("World/BgController/backdrop" + std::to_string(i))->activeSelf()) shown.push_back(i);
        return shown;
    };
    b.step();
    EXPECT_EQ(shownBackdrops(), std::vector<int>{b.game().gameStutasData->gameData.gameSceneIndex});
    b.game().gameStutasData->gameData.gameSceneIndex = 3;
    b.step();
    EXPECT_EQ(shownBackdrops(), std::vector<int>{3});
    // An index past the backdrops (an older table) falls back to the first.
    b.game().gameStutasData->gameData.gameSceneIndex = 9;
    b.step();
    EXPECT_EQ(shownBackdrops(), std::vector<int>{0});
}

TEST(MonsterLooks, EveryKindHasItsOwnBodyAndFace) {
    Battle b;
    const MonsterLookBuilder& looks = b.monster().monsterLookingData;
    std::set<std::string> torsos, faces;
    for (int kind = 0; kind < 5; ++kind) {
        ASSERT_FALSE(looks.list(MonsterLookBuilder::kPartBody, kind).empty());
        // The first sprite of the first body entry stands for the kind's torso. A set drops
        // duplicates, so five entries at the end mean that no two kinds share one.
        torsos.insert(looks.list(MonsterLookBuilder::kPartBody, kind)[0]->Sprites.at(0));
        std::string face;
        for (int part : {MonsterLookBuilder::kPartEye, MonsterLookBuilder::kPartMouth})
            for (const fb::RigSpriteEntry* e : looks.list(part, kind)) face += e->Sprite + "/";
        faces.insert(face);
    }
    EXPECT_EQ(torsos.size(), 5u);
    EXPECT_EQ(faces.size(), 5u);
}

TEST(MonsterLooks, EveryKindHasItsOwnShape) {
    Battle b;
    MonsterLookBuilder& looks = b.monster().monsterLookingData;
    fb::CharacterRig& rig = *b.monster().rig();
    // A shape: the head, and what sticks out of the body (horns, ears, wings, tails, capes).
    std::set<std::string> shapes;
    for (int kind = 0; kind < 5; ++kind) {
        looks.randomMonsterLook(kind, {}, rig, b.monster().monsterRandomColorList, b.engine().random());
        const fb::Object* back = b.monster().object().find("Model/Torso/Back");
        ASSERT_NE(back, nullptr);
        const auto* backRenderer = back->getComponent<fb::SpriteRenderer>();
        // A disabled back renderer counts as nothing on the back, whatever sprite it still holds,
        // since only what can be seen makes the shape.
        shapes.insert(sprite(rig, fb::CharacterRig::kHead) + "/" + sprite(rig, fb::CharacterRig::kEars) + "/" +
                      (backRenderer->enabled() ? backRenderer->sprite() : ""));
    }
    EXPECT_EQ(shapes.size(), 5u);
}

TEST(MonsterLooks, ABossWearsItsKindsMantleAndCrownInItsOwnSkinAndAMonsterNone) {
    Battle b;
    MonsterLookBuilder& looks = b.monster().monsterLookingData;
    fb::CharacterRig& rig = *b.monster().rig();
    const MonsterLookBuilder::colorSets& colors = b.monster().monsterRandomColorList;
    for (int kind = 0; kind < 5; ++kind) {
        SCOPED_TRACE(kind);
        // The boss is dressed first and the plain monster on the same rig after it, so the second
        // look must also clear the mantle and crown left by the first.
        looks.randomMonsterLook(kind, {true, MONSTER_CLASS::NORMAL_M, 9}, rig, colors, b.engine().random());
        EXPECT_FALSE(sprite(rig, MonsterLookBuilder::kBossMantle).empty());
        EXPECT_FALSE(sprite(rig, MonsterLookBuilder::kBossCrown).empty());
        const fb::Color boss = shownColor(rig, fb::CharacterRig::kHead);
        looks.randomMonsterLook(kind, {}, rig, colors, b.engine().random());
        EXPECT_EQ(sprite(rig, MonsterLookBuilder::kBossMantle), "");
        EXPECT_EQ(sprite(rig, MonsterLookBuilder::kBossCrown), "");
        // Compared as hex text, so a difference too small to change an 8-bit channel doesn't pass
        // as another colour.
        EXPECT_NE(hexOf(shownColor(rig, fb::CharacterRig::kHead)), hexOf(boss));
    }
}

// Every skin colour a monster or a boss of a battle scene can show stands apart from the colours
// it is seen against there: the scene's hills and scenery behind it and its chapter grounds.
TEST(MonsterLooks, EveryMonsterStandsOutFromItsScenesGround) {
    Battle b;
    const fb::Json scenes = fb::loadJsonFile(FB_SOURCE_DIR "/data/tables/gameScenes.json")["gameScenes"];
    const fb::Json sprites = fb::loadJsonFile(FB_SOURCE_DIR "/data/art/sprites.json")["sprites"];
    MonsterLookBuilder& looks = b.monster().monsterLookingData;
    fb::CharacterRig& rig = *b.monster().rig();
    ASSERT_EQ(scenes.size(), 5u);
    for (size_t s = 0; s < scenes.size(); ++s) {
        std::vector<std::pair<std::string, fb::Color>> grounds;
        const std::string backdrop = "World/BgController/backdrop" + std::to_string(s) + "/";
        for (const char* layer : {"hills", "scenery0"}) {
            const fb::Object* o = b.engine().find(backdrop + layer);
            ASSERT_NE(o, nullptr) << backdrop << layer;
            grounds.emplace_back(layer, o->getComponent<fb::SpriteRenderer>()->color());
        }
        // A ground sprite has a top and a bottom colour, and the skin must stand apart from both
        // ends. The names are kept only for the failure message.
        for (const fb::Json& ground : scenes[s]["bgSprite"])
            for (const char* end : {"top", "bottom"})
                grounds.emplace_back(ground.get<std::string>() + " " + end,
                                     hexColor(sprites[ground.get<std::string>()][end].get<std::string>()));
        const int kind = scenes[s]["monsterType"].get<int>();
        // Skin colours are drawn at random, so each scene is sampled 40 times: even lives are
        // monsters and odd ones bosses, 20 of each.
        for (int life = 0; life < 40; ++life) {
            const bool boss = life % 2 == 1;
            looks.randomMonsterLook(kind, {boss, MONSTER_CLASS::NORMAL_M, 9}, rig, b.monster().monsterRandomColorList,
                                    b.engine().random());
            const fb::Color skin = shownColor(rig, fb::CharacterRig::kHead);
            for (const auto& [name, ground] : grounds)
                ASSERT_GE(labDistance(skin, ground), 40)
                    << "scene " << s << ": the " << (boss ? "boss" : "monster") << " skin " << hexOf(skin)
                    << " blends with " << name << " " << hexOf(ground);
        }
    }
}

} // namespace
} // namespace forgebound::test

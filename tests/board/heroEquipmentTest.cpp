/*
 * Checks how worn items and bought upgrades turn into the hero's attack, defense, critical values
 * and boss time, and that invalid items and unpaid upgrades are refused. The tests prepare the
 * save data, call rudarOduvEquip or updateHeroAttri on the game controller and read the hero's
 * values back. Expected numbers are worked out in the test or taken from the formulas of
 * STGDataController. The last test sets up an engine of its own, because there the scene must fail
 * to load.
 */
#include "BoardFixture.h"

namespace forgebound {
namespace {

using namespace boardtest;

TEST(HeroEquipment, AttackPerHitFollowsTheRateOfFireAndDamagePerSecondDoesNot) {
    BoardGame g(tempDir(), [](mergeGameController& game) {
        // Both bonuses are cleared, so the attack comes from the weapon alone.
        game.armorAttackBonusPL = 0;
        game.HelmetAttackBonusPL = 0;
        game.equipBasicPrefabs.weaponPrebAttri[5].type = EQUIPMENT_SPRITE_TYPE::FIREARM_WEAPON_1H;
        // The sprite name links the weapon to its entry in heroFirearmParams, so both must carry
        // the same one.
        game.equipBasicPrefabs.weaponPrebAttri[5].spriteName = "testGun";
        game.heroFirearmParams.push_back({"testGun", 120});
    });
    // The weapon of level 5 does 32 damage per second. Types 0 and 1 hit for all of it; types 2
    // and 3 divide it by the rate of fire: 120 / 60 = 2 shots a second, and 32 / 2 = 16 each.
    const struct {
        int type;
        double attack;
    } cases[] = {{0, 32}, {1, 32}, {2, 16}, {3, 16}};
    for (auto c : cases) {
        // Cleared in each round, so the 32 must come from this call and not from the one before.
        g.game().totalHeroDPS = 0;
        EXPECT_DOUBLE_EQ(g.game().getHeroAttackValue(c.type, 5), c.attack) << c.type;
        EXPECT_DOUBLE_EQ(g.game().totalHeroDPS, 32) << c.type;
    }
    g.game().totalHeroDPS = 7;
    EXPECT_EQ(g.game().getHeroAttackValue(4, 5), 0);
    EXPECT_EQ(g.game().totalHeroDPS, 7) << "a type that is no weapon leaves the damage per second";
}

TEST(HeroEquipment, WornArmorAndHelmetRaiseTheAttack) {
    BoardGame g(tempDir(), [](mergeGameController& game) { wear(game, 3, 4, 2); });
    // b = (0 + 1) * 0.05 * (4 + 1) + 0.03 * (2 + 1), in 32 bits.
    float b = 1.f * 0.05f * 5.f + 0.03f * 3.f;
    // b is 0.25 + 0.09 = 0.34, and weapon level 3 has a base of 8, so the attack is about 10.72.
    // The sum is rounded to float before the multiplication, as a sum in double would miss the
    // tolerance of EXPECT_DOUBLE_EQ.
    EXPECT_DOUBLE_EQ(g.hero().heroNormalAttack, 8.0 * static_cast<float>(b + 1));
    EXPECT_DOUBLE_EQ(g.game().totalHeroDPS, g.hero().heroNormalAttack);
}

TEST(HeroEquipment, BossTimeFollowsTheDefenseOneArmorBehind) {
    BoardGame g(tempDir(), [](mergeGameController& game) { game.saveRecord().gameData.gameLevel = 5; });
    const STGDataController& formulas = g.game().data();
    g.game().rudarOduvEquip(0, 4);
    g.game().rudarOduvEquip(3, 4);
    // The time is computed from the defense before the change. Level 0 gave 1, so putting on level
    // 3 uses 1 although defence is already 8; level 6 then uses 8 while defence is 64.
    EXPECT_FLOAT_EQ(g.hero().currKillBossTime, formulas.caculateRudarOduvKillBossDurationValue(1, 5, 0));
    EXPECT_DOUBLE_EQ(g.hero().defence, 8);
    g.game().rudarOduvEquip(6, 4);
    EXPECT_FLOAT_EQ(g.hero().currKillBossTime, formulas.caculateRudarOduvKillBossDurationValue(8, 5, 0));
    EXPECT_DOUBLE_EQ(g.hero().defence, 64);
}

TEST(HeroEquipment, ALevelBeyondTheCatalogueIsNotWorn) {
    BoardGame g(tempDir(), [](mergeGameController& game) { wear(game, 2, 2, 2); });
    // Type 0 is a weapon, 4 the armor and 5 the helmet. The last pair has a valid level, but type
    // 6 belongs to none of the three slots.
    for (auto [id, type] : {std::pair{40, 0}, {-1, 0}, {40, 4}, {40, 5}, {3, 6}}) {
        g.game().rudarOduvEquip(id, type);
        const auto& e = g.hero().heroEquipment;
        EXPECT_EQ(e.weaponCurrUse.ID, 2);
        EXPECT_EQ(e.armorCurrUse.ID, 2);
        EXPECT_EQ(e.helmetCurrUse.ID, 2);
    }
}

TEST(HeroEquipment, CriticalUpgradesFollowTheirLevels) {
    BoardGame g(tempDir(), [](mergeGameController& game) { game.currentHeroAttribute().moneyNum = 1e30; });
    const float basicRate = g.hero().heroCriticalRate;
    const float basicBoost = g.game().heroBasicSettings.criticalBasicBoost;
    float expectedRate = basicRate;
    for (int level = 1; level <= 3; ++level) {
        g.game().updateHeroAttri(1);
        // Each upgrade adds its own level in thousandths, so three of them add 0.001 + 0.002 +
        // 0.003 = 0.006.
        expectedRate += static_cast<float>(level) * 0.001f;
        EXPECT_FLOAT_EQ(g.hero().heroCriticalRate, expectedRate) << level;
    }
    g.game().updateHeroAttri(2);
    EXPECT_FLOAT_EQ(g.hero().heroCriticalDamageBoost, basicBoost * 1.3f);
    g.game().updateHeroAttri(2);
    g.game().updateHeroAttri(2);
    // The first level multiplies the basic boost by 1.3, while the step from level 3 to 4 adds a
    // flat 0.2, so the value at three is kept for comparison.
    float atThree = g.hero().heroCriticalDamageBoost;
    g.game().updateHeroAttri(2);
    EXPECT_EQ(g.hero().heroCriticalDamageBoostLvl, 4);
    EXPECT_FLOAT_EQ(g.hero().heroCriticalDamageBoost, atThree + 0.2f);
}

TEST(HeroEquipment, HeroLevelUpgradeCostsItsPriceAndRaisesEveryValue) {
    BoardGame g(tempDir(), [](mergeGameController& game) {
        game.saveRecord().gameData.gameLevel = 5;
        game.currentHeroAttribute().moneyNum = 1000;
        wear(game, 4, 4, 4);
    });
    const STGDataController& formulas = g.game().data();
    double cost = formulas.caculateMainHeroLevelUpCost(0, 1);
    // Taken before the upgrade: the later checks need the old values, and the boss time is still
    // computed from the old defense.
    double attack = g.hero().heroNormalAttack, defense = g.hero().defence;
    float accuracy = g.hero().accuracy;
    g.game().updateHeroAttri(0);
    EXPECT_DOUBLE_EQ(g.hero().moneyNum, 1000 - cost);
    EXPECT_EQ(g.hero().heroAllAbilityBonusLvl, 1);
    EXPECT_FLOAT_EQ(g.hero().heroAllAbilityBonus, 0.01f);
    EXPECT_GT(g.hero().heroNormalAttack, attack);
    EXPECT_GT(g.hero().defence, defense);
    EXPECT_GT(g.hero().accuracy, accuracy);
    EXPECT_FLOAT_EQ(g.hero().currKillBossTime, formulas.caculateRudarOduvKillBossDurationValue(defense, 5, 0));
}

TEST(HeroEquipment, AnUpgradeWithoutEnoughGoldBuysNothing) {
    BoardGame g(tempDir(), [](mergeGameController& game) { game.currentHeroAttribute().moneyNum = 0.5; });
    // Indices 0 to 3 are the four upgrades whose levels are added up below; the sum stays 0 only
    // if none was bought.
    for (int index = 0; index < 4; ++index) g.game().updateHeroAttri(index);
    const auto& h = g.hero();
    EXPECT_EQ(h.heroAllAbilityBonusLvl + h.heroCriticalRateLvl + h.heroCriticalDamageBoostLvl + h.heroMoveSpeedLvl, 0);
    EXPECT_DOUBLE_EQ(h.moneyNum, 0.5);
}

TEST(HeroEquipment, ACatalogueWithAFirearmWithoutItsParametersIsRejected) {
    fs::path dir = tempDir();
    writeBoardScene(dir);
    nlohmann::ordered_json table;
    {
        std::ifstream in(FB_SOURCE_DIR "/data/tables/equipment.json");
        table = nlohmann::ordered_json::parse(in);
    }
    table["heroFirearmParams"].erase(0); // weapon_28 loses its entry
    // Must come after writeBoardScene, whose copy overwrites existing files and would bring the
    // removed entry back.
    writeFile(dir / "tables" / "equipment.json", table.dump());
    fb::EngineConfig config;
    config.dataDir = dir;
    config.saveDir = dir / "save";
    config.logToStderr = false;
    fb::Engine engine(config);
    setupGame(engine);
    try {
        engine.loadScene("boardTest");
        // FAIL returns from the test by default and does not throw, so the handler below deals
        // with the error of loadScene.
        FAIL() << "the scene loaded";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("weapon_28"), std::string::npos) << e.what();
    }
}

} // namespace
} // namespace forgebound

/*
 * Checks the number side of the game: how amounts, times and fractions become text, and what the
 * cost, attack, life, gold and drop formulas return. Every test but the last builds its own
 * STGDataController and calls it directly, so the tests share no state and need no engine. Many
 * walk a table of inputs and expected results and name the failing row in the message. Text is
 * compared exactly, formula results mostly bit for bit, and random drops within a tolerance. The
 * last test creates the component by name instead and passes its tables through the scene file
 * writer and reader.
 */
#include "core/STGDataController.h"

#include "platform/ComponentRegistry.h"
#include "platform/Random.h"

#include "core/CoreComponents.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

namespace forgebound {
namespace {

// Expected values below were computed separately (a script that rounds to float after every
// 32-bit step); hexadecimal literals give the exact bits.

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Below a thousand the value is rounded to a whole number; from there on it is divided by the
// largest power of a thousand it reaches and shown with two decimals. The suffix is picked before
// the rounding, which is why 999999 becomes 999.999 and then "1,000.00K" with a grouping comma,
// while 1000000 is "1.00M". Past the last suffix the number just grows, since 1e303 is a thousand
// times 1e300. A negative value that rounds to nothing loses its sign, so -0.4 shows "0".
TEST(STGDataController, BigNumbersShowWithTheirSuffix) {
    STGDataController data;
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {0.4, "0"},
        {0.5, "1"}, // halves round away from zero
        {2.5, "3"},
        {999, "999"},
        {999.4, "999"},
        {1000, "1.00K"},
        {1125, "1.13K"},
        {1500, "1.50K"},
        {12345678, "12.35M"},
        {999999, "1,000.00K"},
        {1000000, "1.00M"},
        {1e9, "1.00B"},
        {2.5e12, "2.50T"},
        {1e15, "1.00aa"},
        {1e90, "1.00zz"},
        {1e93, "1.00ab"},
        {1e300, "1.00cx"},
        {1e303, "1,000.00cx"}, // past the last suffix
        {std::numeric_limits<double>::max(), "179,769,313.49cx"},
        {-1500, "-1.50K"},
        {-999, "-999"},
        {-0.4, "0"},
        {kNaN, "NaN"},
        {kInf, "Infinity"},
        {-kInf, "-Infinity"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(data.changeBigNumToGameStr(c.value), c.text) << c.value;
        // The call returns the text and also leaves it in txt, so the next conversion replaces
        // what a reader of that field sees.
        EXPECT_EQ(data.txt, c.text);
    }
}

// Unlike the long form, the suffix follows the rounded value: 999999 would be 1000K at three
// digits and so becomes "1.00M". Decimals give way as the number widens, with 9996 going from
// 9.996 to "10.0K" and 99951 from 99.951 to "100K". Four digits remain only where no suffix can
// take over: 999.6 rounds up to "1000", and 1e303 lies past the last suffix.
TEST(STGDataController, ShortNumbersKeepThreeSignificantDigits) {
    STGDataController data;
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0, "0"},          {999.4, "999"},    {999.6, "1000"}, {1000, "1.00K"},    {9994, "9.99K"},  {9996, "10.0K"},
        {42549, "42.5K"},  {99949, "99.9K"},  {99951, "100K"}, {425810, "426K"},   {999499, "999K"}, {999999, "1.00M"},
        {-4258, "-4.26K"}, {1e303, "1000cx"}, {kNaN, "NaN"},   {kInf, "Infinity"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(data.changeBigNumToShortStr(c.value), c.text) << c.value;
        EXPECT_EQ(data.txt, c.text);
    }
}

TEST(STGDataController, EveryExactPowerOfThousandGetsItsOwnSuffix) {
    STGDataController data;
    std::set<std::string> suffixes(data.numberStr.begin(), data.numberStr.end());
    // A set drops duplicates, so 100 entries here mean 100 different suffixes; a repeated one
    // would make two amounts a factor of a thousand or more apart look alike.
    EXPECT_EQ(suffixes.size(), 100u);
    // The table counts from 0 and the powers from 1, so 1000 to the power k uses entry k - 1: k =
    // 1 gives "K" and k = 100 gives entry 99 for 1e300. A power that came out a hair too small
    // would show as "1,000.00" with the suffix before, so the loop also guards the exact
    // boundaries.
    for (int k = 1; k <= 100; ++k)
        EXPECT_EQ(data.changeBigNumToGameStr(std::pow(1000.0, k)), "1.00" + data.numberStr[k - 1]) << k;
}

TEST(STGDataController, SuffixesRunFromThousandsThroughLetterPairs) {
    STGDataController data;
    // The samples sit at the edges of each run. After the four ordinary suffixes, the 26 doubled
    // letters take 4 to 29, "ab" to "az" take the next 25 up to 54, "bc" to "bz" take 24 up to 78,
    // and "cd" to "cx" fill the last 21.
    const std::pair<size_t, const char*> cases[] = {{0, "K"},   {1, "M"},   {2, "B"},   {3, "T"},   {4, "aa"},
                                                    {5, "bb"},  {29, "zz"}, {30, "ab"}, {54, "az"}, {55, "bc"},
                                                    {78, "bz"}, {79, "cd"}, {99, "cx"}};
    for (auto [index, suffix] : cases) EXPECT_EQ(data.numberStr[index], suffix) << index;
}

// Small amounts keep their decimals here, so 5 shows "5.00" and not a whole number; from a
// thousand on the text matches changeBigNumToGameStr, as 1500 shows. 1.125 is exact in binary, so
// its "1.13" proves that halves round away from zero.
TEST(STGDataController, MergeBoardNumbersKeepTwoDecimalsBelowAThousand) {
    STGDataController data;
    const struct {
        double value;
        const char* text;
    } cases[] = {{5, "5.00"}, {0, "0.00"}, {999.994, "999.99"}, {1.125, "1.13"}, {1500, "1.50K"}, {kNaN, "NaN"}};
    for (const auto& c : cases) EXPECT_EQ(data.changeBigNumToGameMergeUIStr(c.value), c.text) << c.value;
}

// The seconds are rounded first and only then split, and whole hours are dropped: 3725 s is one
// hour, 2 minutes and 5 seconds and shows "02:05". For the same reason 3599.6 rounds to 3600 and
// wraps to "00:00". Negative and non-finite times have no such split and show "00:00" too.
TEST(STGDataController, SecondsShowAsMinutesAndSecondsWithinTheHour) {
    STGDataController data;
    const struct {
        float seconds;
        const char* text;
    } cases[] = {
        {75.4f, "01:15"},
        {3725.f, "02:05"},
        {0.f, "00:00"},
        {0.5f, "00:01"},
        {59.4f, "00:59"},
        {59.6f, "01:00"}, // rounds into the next minute rather than showing "00:60"
        {119.7f, "02:00"},
        {3599.6f, "00:00"},
        {3600.f, "00:00"},
        {7199.f, "59:59"},
        {-5.f, "00:00"},
        {std::numeric_limits<float>::quiet_NaN(), "00:00"},
        {std::numeric_limits<float>::infinity(), "00:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(data.convertSecToMMSS(c.seconds), c.text) << c.seconds;
}

TEST(STGDataController, FractionsShowAsPercent) {
    STGDataController data;
    const struct {
        float value;
        const char* whole;
        const char* twoDecimals;
    } cases[] = {
        {0.f, "0%", "0.00%"},        {0.5f, "50%", "50.00%"},
        {1.f, "100%", "100.00%"},    {0.125f, "13%", "12.50%"},
        {0.12345f, "12%", "12.35%"}, {-0.25f, "-25%", "-25.00%"},
        {2.5f, "250%", "250.00%"},   {std::numeric_limits<float>::quiet_NaN(), "NaN%", "NaN%"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(data.convertNumToPercentStr(c.value), c.whole) << c.value;
        // Read before the two-decimal call below, so the field can only hold the text of the
        // whole-percent call above.
        EXPECT_EQ(data.percentNumStr, c.whole);
        EXPECT_EQ(data.convertNumToPercentTwoStr(c.value), c.twoDecimals) << c.value;
    }
}

TEST(STGDataController, BaseCostsAreFactorsOfPowersOfThousand) {
    STGDataController data;
    EXPECT_EQ(data.bigNumber[0], 1000.0);
    // Compared exactly with the literal: a table built by repeated multiplication could drift in
    // the last bits by its hundredth entry, and then 1e300 might no longer reach its own suffix.
    EXPECT_EQ(data.bigNumber[99], 1e300);
    const std::pair<size_t, double> cases[] = {{0, 30},
                                               {2, 400},
                                               {3, 1500},
                                               {7, 200000},
                                               {8, 1.82e6},
                                               {11, 270e6},
                                               {12, 1.367e9},
                                               {20, 1e15 * 1.40778},
                                               {35, 1e24 * 219.11},
                                               {36, 1e27 * 1.922},
                                               {39, 1e27 * 348.22}};
    // DOUBLE_EQ allows a difference of four units in the last place, because a product such as
    // 1e15 * 1.40778 can round differently depending on how it is formed.
    for (auto [level, cost] : cases) EXPECT_DOUBLE_EQ(data.petBaseCost[level], cost) << level;
}

TEST(STGDataController, CellFourCostsTenAndCellFiveCostsThirtyFive) {
    STGDataController data;
    EXPECT_EQ(data.caculateRudarOduvCellPurchaseCost(4, 0.f), 10);
    EXPECT_EQ(data.caculateRudarOduvCellPurchaseCost(5, 0.f), 35);
    EXPECT_EQ(data.caculateRudarOduvCellPurchaseCost(4, 0.5f), 10);
    EXPECT_EQ(data.caculateRudarOduvCellPurchaseCost(5, 0.5f), 35);
}

// With nothing bought yet both offers start at 1 gold, so neither formula may yield 0 for a count
// of 0.
TEST(STGDataController, AFreshBuyOfferCostsOneGold) {
    STGDataController data;
    EXPECT_EQ(data.caculateRudarOduvBuyItemCost(0), 1);
    EXPECT_EQ(data.caculateRudarOduvShopBuyItemCost(0, 0), 1);
}

TEST(STGDataController, CostsMatchIndependentlyComputedValues) {
    STGDataController data;
    const struct {
        const char* what;
        double value;
        double expected;
    } cases[] = {
        {"hero level 0 +1", data.caculateMainHeroLevelUpCost(0, 1), 24},
        {"hero level 100 +1", data.caculateMainHeroLevelUpCost(100, 1), 0x1.314b95108b5edp+13},
        {"hero level 50 +10", data.caculateMainHeroLevelUpCost(50, 10), 0x1.915f48f8d4e9fp+12},
        {"buy 10", data.caculateRudarOduvBuyItemCost(10), 2},
        {"buy 150", data.caculateRudarOduvBuyItemCost(150), 0x1.6541f173a4644p+10},
        {"shop 5 bought 0", data.caculateRudarOduvShopBuyItemCost(5, 0), 238},
        {"shop 39 bought 3", data.caculateRudarOduvShopBuyItemCost(39, 3), 0x1.f1ab3ea92c358p+92},
        {"gems 0", data.caculateRudarOduvShopBuyItemDiamondCost(0), 1},
        {"gems 1", data.caculateRudarOduvShopBuyItemDiamondCost(1), 0x1.00001p+0},
        {"gems 2", data.caculateRudarOduvShopBuyItemDiamondCost(2), 1},
        {"gems 5", data.caculateRudarOduvShopBuyItemDiamondCost(5), 0x1.f5c278p+2},
        {"gems 39", data.caculateRudarOduvShopBuyItemDiamondCost(39), 0x1.617dd6p+10},
        {"sell 10", data.caculateRudarOduvSellItemCost(10, 7), 1024},
        {"cell 3", data.caculateRudarOduvCellPurchaseCost(3, 0.f), 0x1.ca466b23a3aabp+2},
        {"cell 6", data.caculateRudarOduvCellPurchaseCost(6, 0.f), 0x1.126cdf5192ff8p+9},
        {"cell 6 with 10% off", data.caculateRudarOduvCellPurchaseCost(6, 0.1f), 0x1.edf72ab74b194p+8},
        {"critical rate level 2", data.caculateHeroAttriUpdateCost(0, 1, 2, 0.f), 0x1.13d3d572187cep+40},
        {"skill 2 level 3, 25% off", data.caculateRudarOduvSkillUpdateCost(2, 3, 0.25f), 0x1.03c8c75b5c48cp+18},
        {"pet 3 attack level 4", data.caculateRudarOduvPetNormalAtkUpdateCost(3, 30, 4, 0.f), 0x1.531d3ce5d5932p+14},
        {"pet 4 skill level 2", data.caculateRudarOduvPetSkillUpdateCost(4, 30, 2, 0.f), 0x1.cdb928fac88acp+18},
    };
    // EXPECT_EQ compares exactly, so moving one step from 32-bit to 64-bit arithmetic is enough to
    // fail a row. For "gems 1" the expected price is 1 + 1/1048576, a difference from 1 that any
    // tolerance would hide.
    for (const auto& c : cases) EXPECT_EQ(c.value, c.expected) << c.what;
}

// Rows that can be followed by hand: item 5 starts at 2 to the 5th, 32, and a bonus of 0.3 makes
// about 41.6 at a rate of 60. A rate of 600 divides that by ten to about 4.16, and 90 turns an
// attack of 100 into a DPS of 150, so rate and attack cancel out. A rate of 0 gives 0 and not a
// division by zero.
TEST(STGDataController, HeroValuesMatchIndependentlyComputedValues) {
    STGDataController data;
    const struct {
        const char* what;
        // Float results widen to double without loss, so the comparison is still exact for methods
        // that return float.
        double value;
        double expected;
    } cases[] = {
        {"weapon 5 origin", data.caculateRudarOduvWeaponOriAttackValue(5), 32},
        {"armor 7 origin", data.caculateRudarOduvArmorOriDefenseValue(7), 128},
        {"melee attack", data.caculateRudarOduvWeaponAttackValue(5, 0.3f, 60.f), 0x1.4ccccc0000000p+5},
        {"firearm attack", data.caculateRudarOduvWeaponAttackValue(5, 0.3f, 600.f), 0x1.0a3d700000000p+2},
        {"firearm that cannot fire", data.caculateRudarOduvWeaponAttackValue(5, 0.3f, 0.f), 0},
        {"dps", data.caculateRudarOduvDPS(100, 90.f), 150},
        {"defense", data.caculateRudarOduvDefenseValue(3, 0.1f), 0x1.19999a0000000p+3},
        {"accuracy", data.caculateRudarOduvAccuracyValue(3, 10, 0.1f), 0x1.ad9e38p-2},
        {"boss time", data.caculateRudarOduvKillBossDurationValue(0x1p40, 10, 0.2f), 0x1.c8158p+6},
        {"pet attack", data.caculateRudarOduvPetNormalAtk(0.5f, 100, 2, 0.1f, 1.f), 0x1.e000014p+5},
        {"pet without damage", data.caculateRudarOduvPetNormalAtk(0.5f, 0, 2, 0.1f, 1.f), 1},
        {"pet skill", data.caculateRudarOduvPetSkillAtk(2.f, 50, 3, 0.2f, 1.5f), 0x1.e000007800000p+7},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value, c.expected) << c.what;
}

// Level 1 gives 0.95 whatever the helmet; every other level tested is held between 0.2 and 0.95.
// Helmet 39 at level 3 reaches the upper limit and helmet 0 at level 1000 the lower one.
TEST(STGDataController, AccuracyIsFixedAtLevelOneAndNeverFallsBelowAFifth) {
    STGDataController data;
    for (int helmet : {0, 5, 39}) EXPECT_EQ(data.caculateRudarOduvAccuracyValue(helmet, 1, 0.f), 0.95f) << helmet;
    EXPECT_EQ(data.caculateRudarOduvAccuracyValue(39, 3, 0.f), 0.95f); // capped from above
    for (int level : {2, 100, 1000, 100000}) {
        float accuracy = data.caculateRudarOduvAccuracyValue(0, level, 0.f);
        EXPECT_GE(accuracy, 0.2f) << level;
        EXPECT_LE(accuracy, 0.95f) << level;
    }
    EXPECT_EQ(data.caculateRudarOduvAccuracyValue(0, 1000, 0.f), 0.2f);
    // Level 0 is not treated as level 1: it gets the minimum of 0.2, not 0.95.
    EXPECT_EQ(data.caculateRudarOduvAccuracyValue(0, 0, 0.f), 0.2f);
}

// The boost scales the limits as well: 0.5 makes a factor of 1.5, so level 1 lasts 45 seconds and
// the minimum is 7.5.
TEST(STGDataController, BossFightLastsThirtySecondsAtLevelOneAndAtLeastFiveLater) {
    STGDataController data;
    for (float boost : {0.f, 0.5f, 1.f}) {
        float factor = boost + 1.f;
        // The huge first argument shows that level 1 ignores it; the time is 30 seconds times the
        // factor.
        EXPECT_EQ(data.caculateRudarOduvKillBossDurationValue(1e30, 1, boost), factor * 30.f);
        EXPECT_EQ(data.caculateRudarOduvKillBossDurationValue(1, 2, boost), factor * 5.f); // log of 1 is 0
        // The logarithm of 0 is minus infinity, which must end at the minimum as well and not as a
        // negative time.
        EXPECT_EQ(data.caculateRudarOduvKillBossDurationValue(0, 50, boost), factor * 5.f);
        // Levels below 1 would make the time not a number; they get the minimum too.
        EXPECT_EQ(data.caculateRudarOduvKillBossDurationValue(1024, 0, boost), factor * 5.f);
        EXPECT_EQ(data.caculateRudarOduvKillBossDurationValue(1024, -3, boost), factor * 5.f);
    }
    EXPECT_GT(data.caculateRudarOduvKillBossDurationValue(0x1p1000, 2, 0.f), 5000.f); // no upper bound
}

// Each level of the first hundred adds 0.01, of the second 0.02, of the third 0.03, so 250 gives 1
// + 2 + 50 x 0.03 = 4.5. The ten steps up to level 1000 sum to 55. Level 1050 gives 60, so the
// step stays at 0.1 there and does not go on to 0.11.
TEST(STGDataController, HeroLevelBonusGrowsFasterEveryHundredLevels) {
    STGDataController data;
    const std::pair<int, float> cases[] = {
        {0, 0.f},   {1, 0x1.47ae14p-7f}, {37, 0x1.7ae148p-2f}, {99, 0x1.fae148p-1f}, {100, 1.f},
        {150, 2.f}, {200, 3.f},          {250, 4.5f},          {1000, 55.f},         {1050, 60.f}};
    for (auto [level, bonus] : cases)
        EXPECT_EQ(data.caculateRudarOduvUpdateAllAttribTotalBonusValue(level), bonus) << level;
}

// The two normal worths fit a share of 12 that the bonuses leave alone plus 0.02 per level that
// they multiply: 12 + 0.2 = 12.2, and 12 + 0.2 x 1.5 x 2.5 = 12.75. With the level capped at 150
// that second share is 3 before bonuses. A boss at level 1 is worth 100 however large the first
// argument is.
TEST(STGDataController, MonsterLifeAndGoldMatchIndependentlyComputedValues) {
    STGDataController data;
    const struct {
        const char* what;
        double value;
        double expected;
    } cases[] = {
        {"life level 1", data.MonsterNormalHP(1, false), 21.875},
        {"life level 120", data.MonsterNormalHP(120, false), 0x1.05db0a50b7289p+42},
        {"boss life level 13", data.MonsterNormalHP(13, true), 0x1.18437f4728607p+10},
        {"boss life level 2000", data.MonsterNormalHP(2000, true), 0x1.cab00df1f56c2p+375},
        {"normal worth", data.caculateMonsterGoldWorth(100, 10, false, 1.f, 1.f, 1.f), 0x1.8666666666666p+3},
        {"normal worth with bonuses", data.caculateMonsterGoldWorth(100, 10, false, 1.5f, 2.5f, 1.f), 12.75},
        {"worth level capped at 150", data.caculateMonsterGoldWorth(0, 500, false, 1.f, 1.f, 1.f), 3},
        {"weak monster pays 1", data.caculateMonsterGoldWorth(1, 1, false, 0.f, 1.f, 1.f), 1},
        {"boss at level 1", data.caculateMonsterGoldWorth(1e9, 1, true, 1.f, 1.f, 1.f), 100},
        // The float multiplier 10.2 widens to 10.199999809265137.
        {"boss at level 2", data.caculateMonsterGoldWorth(1000, 2, true, 1.f, 1.f, 1.f), 1232.1599769592285},
        {"coin value", data.caculateMonsterDropGoldValues(25, true), 2.5},
        {"coin value of a poor monster", data.caculateMonsterDropGoldValues(10, false), 1},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value, c.expected) << c.what;
}

// One coin falls per whole gold of worth, up to ten; with a worth of 25 that is ten coins, each
// holding the 2.5 checked as "coin value" above. The limit has to act before the conversion to
// int, which is undefined for infinity, NaN and 1e300. Below 1 no coin falls.
TEST(STGDataController, KilledMonstersDropUpToTenCoins) {
    STGDataController data;
    const std::pair<double, int> cases[] = {{3.7, 3},   {10, 10},   {25, 10}, {1e300, 10},
                                            {kInf, 10}, {kNaN, 10}, {0.5, 0}, {-4, 0}};
    for (auto [worth, coins] : cases) EXPECT_EQ(data.caculateMonsterDieGoldDropNum(worth), coins) << worth;
}

TEST(STGDataController, OfflineGoldCountsOneDayAtMost) {
    STGDataController data;
    double oneDay = data.caculateOfflineGoldGain(86400, 5, 100, 0, 1.f);
    // 86400 seconds at 20 gold per second; the 600-second row below earns at the same rate, halved
    // by its last argument: 600 x 20 x 0.5 = 6000.
    EXPECT_EQ(oneDay, 1728000);
    EXPECT_EQ(data.caculateOfflineGoldGain(3 * 86400, 5, 100, 0, 1.f), oneDay);
    EXPECT_EQ(data.caculateOfflineGoldGain(600, 5, 100, 0, 0.5f), 6000);
    EXPECT_EQ(data.caculateOfflineGoldGain(86400, 0, 100, 0, 1.f), 1); // no hero damage
    EXPECT_EQ(data.caculateOfflineGoldGain(-3600, 5, 100, 0, 1.f), 1); // clock turned back
    // NaN fails every ordered comparison, so a plain upper and lower limit can let it through; it
    // must end at the minimum of 1 like the other unusable inputs.
    EXPECT_EQ(data.caculateOfflineGoldGain(kNaN, 5, 100, 0, 1.f), 1);
}

TEST(STGDataController, IndexesOutsideATableUseItsNearestEntry) {
    STGDataController data;
    EXPECT_EQ(data.caculateRudarOduvShopBuyItemCost(40, 0), data.caculateRudarOduvShopBuyItemCost(39, 0));
    EXPECT_EQ(data.caculateRudarOduvShopBuyItemCost(-1, 0), data.caculateRudarOduvShopBuyItemCost(0, 0));
    EXPECT_EQ(data.caculateRudarOduvPetSkillUpdateCost(7, 0, 1, 0.f),
              data.caculateRudarOduvPetSkillUpdateCost(4, 0, 1, 0.f));
    // Both indexes are limited separately: 5 becomes the last row, 2, and 9 the last column, 5.
    EXPECT_EQ(data.caculateHeroAttriUpdateCost(5, 9, 1, 0.f), data.caculateHeroAttriUpdateCost(2, 5, 1, 0.f));
    EXPECT_GT(data.MonsterNormalHP(-3, true), 0); // a negative level picks no entry before the table
}

// A draw first decides whether a box drops and then which one by weight. Result 0 means no box and
// 1 or 2 names the box, so weights of 1 and 3 should share the drops as 0.25 and 0.75.
TEST(STGDataController, BossBoxesFollowTheirWeights) {
    STGDataController data;
    data.mergeMonsterBossDropItemRate = {1.f, 3.f};
    fb::Random random(7);
    int counts[3] = {};
    constexpr int kDraws = 20000;
    // A boost of 4 lifts the drop chance (1 + 4) x 0.2 to certainty.
    for (int i = 0; i < kDraws; ++i) ++counts[data.caculateMergeMonsterBossDropItem(4.f, random)];
    EXPECT_EQ(counts[0], 0);
    // Over 20000 draws the standard deviation of this share is about 0.003, so 0.02 leaves more
    // than six of them as room and still catches swapped or ignored weights.
    EXPECT_NEAR(counts[1] / double{kDraws}, 0.25, 0.02);
    EXPECT_NEAR(counts[2] / double{kDraws}, 0.75, 0.02);

    int drops = 0;
    // Without a boost the chance is the plain 0.2. Either box counts as one drop here, so the
    // weights play no part.
    for (int i = 0; i < kDraws; ++i) drops += data.caculateMergeMonsterBossDropItem(0.f, random) != 0;
    EXPECT_NEAR(drops / double{kDraws}, 0.2, 0.02);
}

// The boost of 4 makes a drop certain, so only the missing weights can explain a 0. An empty list
// and weights that sum to 0 both leave nothing to choose from and must not lead to a division by
// that sum or an index outside the list.
TEST(STGDataController, BossDropsNothingWithoutBoxWeights) {
    STGDataController data;
    fb::Random random(3);
    for (const std::vector<float>& weights : {std::vector<float>{}, std::vector<float>{0.f, 0.f}}) {
        data.mergeMonsterBossDropItemRate = weights;
        for (int i = 0; i < 200; ++i) EXPECT_EQ(data.caculateMergeMonsterBossDropItem(4.f, random), 0);
    }
}

// The same fields() call serves both directions: first it writes the defaults, which shows the
// names and their order, then it reads a partial scene into the same object.
TEST(STGDataController, SceneFilesSetItsTablesByName) {
    fb::ComponentRegistry registry;
    registerCoreComponents(registry);
    auto component = registry.create("STGDataController");
    ASSERT_NE(component, nullptr);
    // A cast to a reference throws when the type does not match, so a wrong registration fails
    // here and not later on a null pointer.
    auto& data = dynamic_cast<STGDataController&>(*component);

    fb::Json written;
    fb::Fields writer = fb::Fields::writing(written);
    data.fields(writer);
    std::vector<std::string> keys;
    for (auto it = written.begin(); it != written.end(); ++it) keys.push_back(it.key());
    // The order is checked along with the names. It is not alphabetical, so the JSON object has to
    // keep the order in which fields() visits them. Renaming a key would cut off the scene files
    // that use it.
    EXPECT_EQ(keys, (std::vector<std::string>{"txt",
                                              "numberStr",
                                              "bigNumber",
                                              "petBaseCost",
                                              "timeVal",
                                              "boosHPConstant",
                                              "heroUnlockSkillLevel",
                                              "rudarOduvUnlockSkillLevel",
                                              "heroSkillConstant",
                                              "rudarOduvSkillConstant",
                                              "heroUnlockAttriLevel",
                                              "heroAttriConstant",
                                              "rudarOduvPetNomalCostConstant",
                                              "rudarOduvPetSkillCostConstant",
                                              "mergeMonsterBossDropItemRate",
                                              "mergeMonsterDropShardAttrib",
                                              "mergeMonsterBossDropShardAttrib",
                                              "normalMonsterClassConfig",
                                              "bossMonsterClassConfig",
                                              "abilityUpdateEveryLvl",
                                              "adsGetDiamondMoneyMaxTimes",
                                              "adsGetInterstitialEveryDayMaxTimes",
                                              "percentNumStr"}));
    EXPECT_EQ(written["heroAttriConstant"][2], fb::Json::parse("[0, 160, 100, 140, 110, 130]"));

    fb::Json scene = fb::Json::parse(R"({
        "abilityUpdateEveryLvl": 5,
        "mergeMonsterBossDropItemRate": [0.5, 0.25],
        "mergeMonsterDropShardAttrib": {"rate": 0.1, "minNum": 1, "maxNum": 3},
        "normalMonsterClassConfig": [{"rate": 0.1, "lifeScale": 3, "moneyScale": 2, "petShardRateScale": 1,
                                      "boxRateScale": 1}],
        "rudarOduvSkillConstant": [1, 2, 3, 4, 5, 6]
    })");
    fb::Fields reader = fb::Fields::reading(scene, "scene", true);
    data.fields(reader);
    reader.finish();
    // The message is only evaluated when the check fails, so front() is never called on an empty
    // error list.
    EXPECT_TRUE(reader.ok()) << reader.errors().front();
    EXPECT_EQ(data.abilityUpdateEveryLvl, 5);
    EXPECT_EQ(data.mergeMonsterBossDropItemRate, (std::vector<float>{0.5f, 0.25f}));
    EXPECT_EQ(data.mergeMonsterDropShardAttrib.maxNum, 3);
    ASSERT_EQ(data.normalMonsterClassConfig.size(), 1u);
    EXPECT_EQ(data.normalMonsterClassConfig[0].lifeScale, 3.f);
    EXPECT_EQ(data.rudarOduvSkillConstant[5], 6);
    EXPECT_EQ(data.boosHPConstant[4], 4.f); // untouched fields keep their defaults
    EXPECT_EQ(data.timeVal, ":");
}

} // namespace
} // namespace forgebound

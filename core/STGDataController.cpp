#include "core/STGDataController.h"

#include "platform/Engine.h"
#include "platform/Random.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

namespace forgebound {

namespace {

// The 32-bit operations round the double result once to float, so they agree with their double
// counterparts except for that last rounding.
float fPow(float base, float exponent) { return static_cast<float>(std::pow(double{base}, double{exponent})); }
float fLog(float x, float base) { return static_cast<float>(std::log(double{x}) / std::log(double{base})); }
// Min and max that pass over a value that is not a number and take the other one.
float fMin(float a, float b) { return a < b ? a : b; }
float fMax(float a, float b) { return a > b ? a : b; }
double logBase(double x, double base) { return std::log(x) / std::log(base); }

// Max(x, 1) of the reward formulas; a result that is not a number also becomes 1, so a broken
// input pays the minimum instead of poisoning the player's gold.
double atLeastOne(double x) { return x >= 1 ? x : 1; }

// Prices of this shape are whole gold while small and exact once large.
double roundedUpBelowThousand(double c) { return c < 1000 ? std::ceil(c) : c; }

// The factor (1 - costBonus) is computed in float.
double costFactor(float costBonus) { return double{1.f - costBonus}; }

template <class Table> auto at(const Table& table, int64_t index) {
    return table[static_cast<size_t>(std::clamp<int64_t>(index, 0, static_cast<int64_t>(table.size()) - 1))];
}

// Fixed-point text of a finite value >= 0 with `decimals` fraction digits, halves rounded away
// from zero. A value lies exactly halfway between two outputs only when v * 2^(decimals+1) is an
// odd integer; every other value is rounded correctly by to_chars as it is.
std::string fixedDigits(double v, int decimals) {
    double scaled = std::ldexp(v, decimals + 1);
    if (scaled == std::floor(scaled) && std::fmod(scaled, 2.0) == 1.0) v = std::nextafter(v, HUGE_VAL);
    char buffer[400]; // the largest double has 309 integer digits
    auto result = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, decimals);
    return std::string(buffer, result.ptr);
}

std::string groupThousands(std::string text) {
    size_t integerEnd = std::min(text.find('.'), text.size());
    for (size_t at = integerEnd; at > 3; at -= 3) text.insert(at - 3, ",");
    return text;
}

std::string numberText(double v, int decimals, bool groups) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    std::string text = fixedDigits(std::fabs(v), decimals);
    if (groups) text = groupThousands(std::move(text));
    if (v < 0 && text.find_first_of("123456789") != std::string::npos) text.insert(0, "-");
    return text;
}

std::string twoDigits(int32_t n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// A float drawn uniformly in [0, bound), or 0 for an empty range.
float drawBelow(fb::Random& random, float bound) {
    if (!(bound > 0)) return 0;
    float v;
    do v = random.range(0.f, bound);
    while (v >= bound);
    return v;
}

// Base cost of item levels 0 to 39: a factor times a power of 1000 (none for the first three).
constexpr std::array<double, STGDataController::kBaseCostCount> kBaseCostFactors = {
    30,      90,    400,                  //
    1.5,     3,     10,     40,      200, // x 1000
    1.82,    8.1,   45.03,  270,          // x 1000^2
    1.367,   5.333, 25.04,  152.2,        // x 1000^3
    1.5124,  6.98,  31.564, 181,          // x 1000^4
    1.40778, 5.21,  25.12,  152.78,       // x 1000^5
    1.81,    7.861, 39.22,  242.812,      // x 1000^6
    1.5834,  6.771, 32.989, 193.59,       // x 1000^7
    1.6652,  7.81,  36.12,  219.11,       // x 1000^8
    1.922,   8.66,  48.11,  348.22,       // x 1000^9
};

// The power of 1000 (as a 1-based exponent, 0 for none) of each base cost entry.
constexpr int baseCostExponent(size_t level) {
    return level < 3 ? 0 : level < 8 ? 1 : static_cast<int>(level - 8) / 4 + 2;
}

} // namespace

STGDataController::STGDataController() {
    // "K", "M", "B", "T", then "aa" to "zz", then the pairs of two different letters in
    // alphabetical order ("ab" ... "az", "bc" ... "bz", "cd" ...) until the table is full.
    size_t k = 0;
    for (const char* suffix : {"K", "M", "B", "T"}) numberStr[k++] = suffix;
    for (char c = 'a'; c <= 'z'; ++c) numberStr[k++] = std::string(2, c);
    for (char first = 'a'; k < kSuffixCount; ++first)
        for (char second = static_cast<char>(first + 1); second <= 'z' && k < kSuffixCount; ++second)
            numberStr[k++] = std::string{first, second};

    for (size_t i = 0; i < bigNumber.size(); ++i) bigNumber[i] = std::pow(1000.0, static_cast<double>(i + 1));
    for (size_t i = 0; i < petBaseCost.size(); ++i) {
        int exponent = baseCostExponent(i);
        petBaseCost[i] = exponent == 0 ? kBaseCostFactors[i] : bigNumber[exponent - 1] * kBaseCostFactors[i];
    }
}

void STGDataController::fields(fb::Fields& f) {
    f("txt", txt)("numberStr", numberStr)("bigNumber", bigNumber)("petBaseCost", petBaseCost)("timeVal", timeVal)(
        "boosHPConstant", boosHPConstant)("heroUnlockSkillLevel", heroUnlockSkillLevel)(
        "rudarOduvUnlockSkillLevel", rudarOduvUnlockSkillLevel)("heroSkillConstant", heroSkillConstant)(
        "rudarOduvSkillConstant", rudarOduvSkillConstant)("heroUnlockAttriLevel", heroUnlockAttriLevel)(
        "heroAttriConstant", heroAttriConstant)("rudarOduvPetNomalCostConstant", rudarOduvPetNomalCostConstant)(
        "rudarOduvPetSkillCostConstant", rudarOduvPetSkillCostConstant)("mergeMonsterBossDropItemRate",
                                                                        mergeMonsterBossDropItemRate)(
        "mergeMonsterDropShardAttrib", mergeMonsterDropShardAttrib)("mergeMonsterBossDropShardAttrib",
                                                                    mergeMonsterBossDropShardAttrib)(
        "normalMonsterClassConfig", normalMonsterClassConfig)("bossMonsterClassConfig", bossMonsterClassConfig)(
        "abilityUpdateEveryLvl", abilityUpdateEveryLvl)("adsGetDiamondMoneyMaxTimes", adsGetDiamondMoneyMaxTimes)(
        "adsGetInterstitialEveryDayMaxTimes", adsGetInterstitialEveryDayMaxTimes)("percentNumStr", percentNumStr);
    // A boss drops a bronze, a silver or a gold box: one weight per kind, no more.
    if (f.reading() && mergeMonsterBossDropItemRate.size() > kBossBoxKinds)
        f.addError(f.path() + ".mergeMonsterBossDropItemRate",
                   "has " + std::to_string(mergeMonsterBossDropItemRate.size()) + " weights; bosses drop " +
                       std::to_string(kBossBoxKinds) + " kinds of box (bronze, silver, gold)");
}

// --- display ---

std::string STGDataController::bigNumberText(double Num, int decimalsBelowThousand) const {
    if (!std::isfinite(Num)) return numberText(Num, decimalsBelowThousand, true);
    // The suffix is found by comparing with the powers of 1000 rather than from a logarithm, which
    // rounds values just below a power up to it and has no integer value for numbers past the table.
    auto e =
        static_cast<size_t>(std::upper_bound(bigNumber.begin(), bigNumber.end(), std::fabs(Num)) - bigNumber.begin());
    if (e == 0) return numberText(Num, decimalsBelowThousand, true);
    return numberText(Num / bigNumber[e - 1], 2, true) + numberStr[e - 1];
}

std::string STGDataController::changeBigNumToGameStr(double Num) {
    txt = bigNumberText(Num, 0);
    return txt;
}

std::string STGDataController::changeBigNumToGameMergeUIStr(double Num) {
    txt = bigNumberText(Num, 2);
    return txt;
}

std::string STGDataController::changeBigNumToShortStr(double Num) {
    if (!std::isfinite(Num)) return txt = numberText(Num, 0, false);
    auto e =
        static_cast<size_t>(std::upper_bound(bigNumber.begin(), bigNumber.end(), std::fabs(Num)) - bigNumber.begin());
    if (e == 0) return txt = numberText(Num, 0, false);
    // A value that rounds up to 1000 of its suffix shows with the next one ("1.00M", not "1000K").
    if (std::fabs(Num / bigNumber[e - 1]) >= 999.5 && e < bigNumber.size()) ++e;
    const double scaled = Num / bigNumber[e - 1];
    // The decimals are chosen on the rounded value, so 9.996K shows "10.0K" and not "10.00K".
    const double size = std::fabs(scaled);
    const int decimals = size < 9.995 ? 2 : size < 99.95 ? 1 : 0;
    return txt = numberText(scaled, decimals, false) + numberStr[e - 1];
}

std::string STGDataController::convertSecToMMSS(float second) {
    if (!std::isfinite(second) || second < 0) return "00" + timeVal + "00";
    float withinHour = std::fmod(second, 3600.f);
    // Rounding the whole time, not the seconds alone, so 59.6 s shows "01:00" and not "00:60".
    auto total = static_cast<int32_t>(std::round(withinHour)) % 3600;
    return twoDigits(total / 60) + timeVal + twoDigits(total % 60);
}

std::string STGDataController::percentText(float num, int decimals) {
    percentNumStr = numberText(double{num} * 100.0, decimals, false) + "%";
    return percentNumStr;
}

std::string STGDataController::convertNumToPercentStr(float num) { return percentText(num, 0); }

std::string STGDataController::convertNumToPercentTwoStr(float num) { return percentText(num, 2); }

// --- hero values ---

double STGDataController::caculateRudarOduvWeaponOriAttackValue(int32_t weaponLevel) const {
    return std::pow(2.0, weaponLevel);
}

double STGDataController::caculateRudarOduvArmorOriDefenseValue(int32_t weaponLevel) const {
    return std::pow(2.0, weaponLevel);
}

double STGDataController::caculateRudarOduvWeaponAttackValue(int32_t weaponLevel, float normalAtkBonus,
                                                             float attackSpeed) const {
    // A rate of fire of 0 would divide by zero and give an infinite attack.
    if (!(attackSpeed > 0)) return 0;
    float bonus = normalAtkBonus + 1.f;
    float hitsPerSecond = attackSpeed / 60.f;
    return std::pow(2.0, weaponLevel) * double{bonus} / double{hitsPerSecond};
}

double STGDataController::caculateRudarOduvDPS(double attackPerHit, float attackSpeed) const {
    return double{attackSpeed / 60.f} * attackPerHit;
}

double STGDataController::caculateRudarOduvDefenseValue(int32_t armorLevel, float normalDesBonus) const {
    return std::pow(2.0, armorLevel) * double{normalDesBonus + 1.f};
}

float STGDataController::caculateRudarOduvAccuracyValue(int32_t currHelmetID, int32_t currGameStageLevel,
                                                        float bonus) const {
    // The logarithm of level 1 is 0, hence the fixed value there.
    if (currGameStageLevel == 1) return 0.95f;
    float helmet = static_cast<float>(int64_t{currHelmetID} + 1);
    float x = (bonus + 1.f) * (helmet * 0.95f / fLog(static_cast<float>(currGameStageLevel), 1.26f));
    if (x > 0.95f) return 0.95f;
    return fMax(x, 0.2f);
}

float STGDataController::caculateRudarOduvKillBossDurationValue(double defense, int32_t currGameStageLevel,
                                                                float boost) const {
    float factor = boost + 1.f;
    if (currGameStageLevel == 1) return factor * 30.f;
    double d = logBase(defense, 2) * 30 / logBase(currGameStageLevel, 1.2);
    // A d that is not a number (a level below 1) takes the minimum too, so the boss timer can run out.
    return factor * (!(d >= 5) ? 5.f : static_cast<float>(d));
}

float STGDataController::caculateRudarOduvUpdateAllAttribTotalBonusValue(int32_t currLvl) const {
    int32_t hundreds = currLvl / 100;
    int32_t rest = currLvl % 100;
    // 1 + 2 + ... + hundreds, in 64 bits so no level can overflow it.
    int64_t fullHundreds = hundreds > 0 ? int64_t{hundreds} * (hundreds + 1) / 2 : 0;
    return fMin(static_cast<float>(hundreds + 1), 10.f) * static_cast<float>(rest) / 100.f +
           static_cast<float>(fullHundreds);
}

// --- costs ---

double STGDataController::caculateMainHeroLevelUpCost(int32_t curSkillLevel, int32_t updateMultiplyerLevel) const {
    double target = static_cast<double>(int64_t{curSkillLevel} + updateMultiplyerLevel);
    return roundedUpBelowThousand((std::pow(1.062, target) - std::pow(1.062, curSkillLevel)) * 10 / 0.026);
}

double STGDataController::caculateRudarOduvBuyItemCost(int32_t currItemBuyIndex) const {
    double next = static_cast<double>(int64_t{currItemBuyIndex} + 1);
    return roundedUpBelowThousand((std::pow(1.052, next) - std::pow(1.052, currItemBuyIndex)) / 0.073);
}

double STGDataController::caculateRudarOduvShopBuyItemCost(int32_t itemID, int32_t currItemBuyIndex) const {
    double next = static_cast<double>(int64_t{currItemBuyIndex} + 1);
    return roundedUpBelowThousand(at(petBaseCost, itemID) / 30 *
                                  (std::pow(1.052, next) - std::pow(1.052, currItemBuyIndex)) / 0.073);
}

float STGDataController::caculateRudarOduvShopBuyItemDiamondCost(int32_t itemID) const {
    if (itemID < 1) return 1.f;
    int64_t a = int64_t{itemID} + 1;
    return fMax(static_cast<float>(a * a) * 1.043333f - 6.636666f * static_cast<float>(a) + 10.1f, 1.f);
}

double STGDataController::caculateRudarOduvSellItemCost(int32_t itemID, int32_t) const { return std::pow(2.0, itemID); }

double STGDataController::caculateRudarOduvCellPurchaseCost(int32_t cellNO, float costBonus) const {
    if (cellNO == 4) return 10;
    if (cellNO == 5) return 35;
    return std::pow(1.075, static_cast<double>(20 * int64_t{cellNO} - 95)) * 30 * 3 * costFactor(costBonus);
}

double STGDataController::caculateHeroAttriUpdateCost(int32_t HeroID, int32_t SkillID, int32_t heroCurrSkillLevel,
                                                      float costBonus) const {
    int64_t exponent =
        at(heroUnlockAttriLevel, SkillID) + int64_t{heroCurrSkillLevel} * at(at(heroAttriConstant, HeroID), SkillID);
    return std::pow(1.065, static_cast<double>(exponent)) * 30 * 3 * costFactor(costBonus);
}

double STGDataController::caculateRudarOduvSkillUpdateCost(int32_t SkillID, int32_t heroCurrSkillLevel,
                                                           float costBonus) const {
    int64_t exponent =
        at(rudarOduvUnlockSkillLevel, SkillID) + int64_t{heroCurrSkillLevel} * at(rudarOduvSkillConstant, SkillID);
    return std::pow(1.075, static_cast<double>(exponent)) * 25 * 3 * costFactor(costBonus);
}

double STGDataController::caculateRudarOduvPetNormalAtkUpdateCost(int32_t petID, int32_t unlockHeroLvl,
                                                                  int32_t petNormalAtkLvl, float costBonus) const {
    int64_t exponent = unlockHeroLvl + int64_t{petNormalAtkLvl} * at(rudarOduvPetNomalCostConstant, petID);
    return std::pow(1.065, static_cast<double>(exponent)) * 25 * 3 * costFactor(costBonus);
}

double STGDataController::caculateRudarOduvPetSkillUpdateCost(int32_t petID, int32_t unlockHeroLvl, int32_t petSkillLvl,
                                                              float costBonus) const {
    int64_t exponent = unlockHeroLvl + int64_t{petSkillLvl} * at(rudarOduvPetSkillCostConstant, petID);
    return std::pow(1.075, static_cast<double>(exponent)) * 31 * 3 * costFactor(costBonus);
}

// --- pets ---

double STGDataController::caculateRudarOduvPetNormalAtk(float heroAtkPercent, double heroDps, int32_t currNomalAtkLvl,
                                                        float upgradePercent, float bonus) const {
    float growth = static_cast<float>(currNomalAtkLvl) * upgradePercent + 1.f;
    return atLeastOne(double{heroAtkPercent} * heroDps * double{growth} * double{bonus});
}

double STGDataController::caculateRudarOduvPetSkillAtk(float petScale, double petNormalAtk, int32_t currNomalAtkLvl,
                                                       float upgradePercent, float bonus) const {
    float growth = static_cast<float>(currNomalAtkLvl) * upgradePercent + 1.f;
    return double{petScale} * petNormalAtk * double{growth} * double{bonus};
}

// --- monsters and rewards ---

double STGDataController::MonsterNormalHP(int32_t curLevel, bool isBoss) const {
    // Life grows by 25% a level up to level 115 and by 13% a level after that.
    auto L = static_cast<float>(curLevel);
    double life = std::pow(1.25, double{fMin(L, 115.f)}) * 17.5 * std::pow(1.13, double{fMax(L - 115.f, 0.f)});
    if (!isBoss) return life;
    return life * double{at(boosHPConstant, curLevel % 10)} * double{fMin(2.5f, fPow(1.1f, L / 200.f))};
}

int32_t STGDataController::highestLevel() const {
    float scale = 1;
    for (const auto* classes : {&normalMonsterClassConfig, &bossMonsterClassConfig})
        for (const MonsterClassAttri& c : *classes) scale = fMax(scale, c.lifeScale);
    float bossFactor = 1;
    for (float f : boosHPConstant) bossFactor = fMax(bossFactor, f);
    // The boss's level factor is at most 2.5.
    const double limit = bigNumber.back() / (double{scale} * double{bossFactor} * 2.5);
    // The life of a normal monster grows with the level, so the last level within the limit is
    // found by halving the range.
    int32_t low = 1, high = INT32_MAX;
    if (!(MonsterNormalHP(low, false) <= limit)) return low;
    while (low < high) {
        int32_t mid = low + (high - low) / 2 + 1;
        if (MonsterNormalHP(mid, false) <= limit)
            low = mid;
        else
            high = mid - 1;
    }
    return low;
}

double STGDataController::caculateMonsterGoldWorth(double curMonsterHP, int32_t curGameStageLvl, bool isBoss,
                                                   float goldBonous, float normalMonsterBonus, float BossBonus) const {
    double worth = curMonsterHP * 0.12;
    double levelBonus = std::min(curGameStageLvl, 150) * 0.02 * double{goldBonous};
    if (!isBoss) return atLeastOne(worth + levelBonus * double{normalMonsterBonus});
    if (curGameStageLvl == 1) return 100;
    // The multiplier was balanced as a float: 10.199999809265137.
    return atLeastOne((worth + levelBonus * 20 * double{BossBonus}) * double{10.2f});
}

int32_t STGDataController::caculateMonsterDieGoldDropNum(double curMonsterWorth) const {
    if (std::isnan(curMonsterWorth)) return 10;
    double coins = std::min(curMonsterWorth, 10.0);
    return coins > 0 ? static_cast<int32_t>(coins) : 0;
}

double STGDataController::caculateMonsterDropGoldValues(double curMonsterWorth, bool) const {
    return curMonsterWorth > 10 ? curMonsterWorth / 10 : 1;
}

int32_t STGDataController::caculateMergeMonsterBossDropItem(float boostRate) {
    return caculateMergeMonsterBossDropItem(boostRate, engine().random());
}

int32_t STGDataController::caculateMergeMonsterBossDropItem(float boostRate, fb::Random& random) const {
    if (random.value() > (boostRate + 1.f) * 0.2f) return 0;
    float remaining = 0;
    for (float weight : mergeMonsterBossDropItemRate) remaining += weight;
    for (size_t i = 0; i < mergeMonsterBossDropItemRate.size(); ++i) {
        float weight = mergeMonsterBossDropItemRate[i];
        if (drawBelow(random, remaining) < weight) return static_cast<int32_t>(i + 1);
        remaining -= weight;
    }
    return 0;
}

double STGDataController::caculateOfflineGoldGain(double offlineGameTime, double allPetDps, double curNormalMonsteWorth,
                                                  double, float offlineBonus) const {
    double gold = allPetDps > 0 ? std::min(offlineGameTime, 86400.0) * curNormalMonsteWorth / 5 : 0;
    return atLeastOne(gold * double{offlineBonus});
}

} // namespace forgebound

// The balance tables and every cost, value and reward formula of the game, and the display text
// of big numbers, times and rates. It sits on the game controller's object; the controller fetches
// it at start and every other component reaches it through the controller. Its operations are pure
// functions of their arguments and the tables, except that the text operations remember their last
// result (txt, percentNumStr) and the boss drop draws random numbers.
//
// Widths: several factors are computed in 32-bit float and then widened, exactly as the formulas
// were balanced; the comments in the .cpp mark each one. Results must not be "improved" to double.
//
// Number display: a value v shows as v / 1000^e with two decimals and the suffix of 1000^e, where
// e is the largest power of 1000 not above |v| ("1.50K", "1,000.00K" for 999999, "1.00aa" for
// 1000^5); below 1000 it shows without a suffix. Group separator ",", decimal sign ".", halves
// rounded away from zero. Beyond the table:
//   - 1000^101 and above keep the last suffix, with a longer number ("1,000.00cx" for 1000^101);
//   - negative values show as the positive value with a "-" in front ("-1.50K"), and a negative
//     value that rounds to zero shows without its sign;
//   - not-a-number shows "NaN", infinities "Infinity" and "-Infinity".
// convertSecToMMSS shows "00:00" for negative, infinite and not-a-number seconds.
#pragma once

#include "platform/Component.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace fb {
class Random;
}

namespace forgebound {

class STGDataController : public fb::ComponentOf<STGDataController> {
public:
    static constexpr const char* kTypeName = "STGDataController";

    // Pet-shard drop of one kind of monster.
    struct MonsterDropShardsAttri {
        float rate = 0;
        int32_t minNum = 0;
        int32_t maxNum = 0;

        void fields(fb::Fields& f) { f("rate", rate)("minNum", minNum)("maxNum", maxNum); }
    };

    // Scales of one monster class (rare, elite, normal).
    struct MonsterClassAttri {
        float rate = 0;
        float lifeScale = 0;
        float moneyScale = 0;
        float petShardRateScale = 0;
        float boxRateScale = 0;

        void fields(fb::Fields& f) {
            f("rate", rate)("lifeScale", lifeScale)("moneyScale", moneyScale)("petShardRateScale", petShardRateScale)(
                "boxRateScale", boxRateScale);
        }
    };

    static constexpr size_t kSuffixCount = 100;
    static constexpr size_t kBaseCostCount = 40;

    // Builds the suffixes, the powers of 1000 and the base costs.
    STGDataController();

    void fields(fb::Fields& f) override;

    // --- display ---
    // Gold, attack, life and costs as "999", "1.50K", "1.00aa"; also kept in txt.
    std::string changeBigNumToGameStr(double Num);
    // The same for the merge boards, where small values keep two decimals ("5.00").
    std::string changeBigNumToGameMergeUIStr(double Num);
    // The same with three significant digits ("425", "4.26K", "42.6K", "426K"), for the narrow
    // boxes of the stats bar; also kept in txt.
    std::string changeBigNumToShortStr(double Num);
    // "MM:SS" of the seconds within the hour (hours are dropped).
    std::string convertSecToMMSS(float second);
    // A fraction as whole percent ("12%"), and with two decimals ("12.34%"); kept in percentNumStr.
    std::string convertNumToPercentStr(float num);
    std::string convertNumToPercentTwoStr(float num);

    // --- hero values ---
    double caculateRudarOduvWeaponOriAttackValue(int32_t weaponLevel) const;
    double caculateRudarOduvArmorOriDefenseValue(int32_t weaponLevel) const;
    // Attack per hit; attackSpeed is in hits per minute. A weapon that cannot hit (speed 0 or
    // less) has no attack.
    double caculateRudarOduvWeaponAttackValue(int32_t weaponLevel, float normalAtkBonus, float attackSpeed) const;
    double caculateRudarOduvDPS(double attackPerHit, float attackSpeed) const;
    double caculateRudarOduvDefenseValue(int32_t armorLevel, float normalDesBonus) const;
    // Hit chance, 0.95 at level 1, otherwise falling with the level to no less than 0.2.
    float caculateRudarOduvAccuracyValue(int32_t currHelmetID, int32_t currGameStageLevel, float bonus) const;
    // Time limit of a boss fight in seconds: 30 at level 1, at least 5 later, times (boost + 1).
    float caculateRudarOduvKillBossDurationValue(double defense, int32_t currGameStageLevel, float boost) const;
    // Total bonus of the hero-level upgrade at a level (0.01 per level below 100, 1 at 100, ...).
    float caculateRudarOduvUpdateAllAttribTotalBonusValue(int32_t currLvl) const;

    // --- costs, in gold unless stated ---
    double caculateMainHeroLevelUpCost(int32_t curSkillLevel, int32_t updateMultiplyerLevel) const;
    double caculateRudarOduvBuyItemCost(int32_t currItemBuyIndex) const;
    double caculateRudarOduvShopBuyItemCost(int32_t itemID, int32_t currItemBuyIndex) const;
    // In gems.
    float caculateRudarOduvShopBuyItemDiamondCost(int32_t itemID) const;
    double caculateRudarOduvSellItemCost(int32_t itemID, int32_t currItemBuyIndex) const;
    // Price of board cell number cellNO (0-based); cells 4 and 5 have fixed prices.
    double caculateRudarOduvCellPurchaseCost(int32_t cellNO, float costBonus) const;
    double caculateHeroAttriUpdateCost(int32_t HeroID, int32_t SkillID, int32_t heroCurrSkillLevel,
                                       float costBonus) const;
    double caculateRudarOduvSkillUpdateCost(int32_t SkillID, int32_t heroCurrSkillLevel, float costBonus) const;
    double caculateRudarOduvPetNormalAtkUpdateCost(int32_t petID, int32_t unlockHeroLvl, int32_t petNormalAtkLvl,
                                                   float costBonus) const;
    double caculateRudarOduvPetSkillUpdateCost(int32_t petID, int32_t unlockHeroLvl, int32_t petSkillLvl,
                                               float costBonus) const;

    // --- pets ---
    double caculateRudarOduvPetNormalAtk(float heroAtkPercent, double heroDps, int32_t currNomalAtkLvl,
                                         float upgradePercent, float bonus) const;
    double caculateRudarOduvPetSkillAtk(float petScale, double petNormalAtk, int32_t currNomalAtkLvl,
                                        float upgradePercent, float bonus) const;

    // --- monsters and rewards ---
    double MonsterNormalHP(int32_t curLevel, bool isBoss) const;
    double caculateMonsterGoldWorth(double curMonsterHP, int32_t curGameStageLvl, bool isBoss, float goldBonous,
                                    float normalMonsterBonus, float BossBonus) const;
    // The highest level whose monsters the tables can still price: a boss's life there, at the
    // largest factors of the tables, stays within the number display's last power of 1000, so its
    // life, its gold and every reward paid from it stay finite.
    int32_t highestLevel() const;
    // Coins to spawn for a killed monster, 0 to 10.
    int32_t caculateMonsterDieGoldDropNum(double curMonsterWorth) const;
    // Gold of each of those coins.
    double caculateMonsterDropGoldValues(double curMonsterWorth, bool isBossBullet) const;
    // Box kind a boss drops (1-based index into mergeMonsterBossDropItemRate), 0 for none; draws
    // from the engine's random numbers.
    int32_t caculateMergeMonsterBossDropItem(float boostRate);
    int32_t caculateMergeMonsterBossDropItem(float boostRate, fb::Random& random) const;
    // Gold earned while away; offline time counts up to one day.
    double caculateOfflineGoldGain(double offlineGameTime, double allPetDps, double curNormalMonsteWorth,
                                   double curNormalMonsterHP, float offlineBonus) const;

    // Fields, in declaration order. Index arguments of the formulas that fall outside a table are
    // clamped to its ends.
    std::string txt;                                  // last big-number text
    std::array<std::string, kSuffixCount> numberStr;  // suffix of 1000^(k+1)
    std::array<double, kSuffixCount> bigNumber{};     // 1000^(k+1)
    std::array<double, kBaseCostCount> petBaseCost{}; // base cost per item level
    std::string timeVal = ":";
    std::array<float, 10> boosHPConstant = {2.f, 2.5f, 3.f, 3.5f, 4.f, 2.f, 2.5f, 3.f, 3.5f, 4.f};
    std::array<int32_t, 6> heroUnlockSkillLevel = {50, 100, 200, 350, 500, 1000};
    std::array<int32_t, 4> rudarOduvUnlockSkillLevel = {15, 50, 75, 100};
    std::array<std::array<int32_t, 6>, 3> heroSkillConstant = {
        {{160, 100, 140, 110, 130, 140}, {160, 100, 140, 110, 130, 140}, {160, 100, 140, 110, 130, 140}}};
    std::array<int32_t, 6> rudarOduvSkillConstant = {16, 10, 14, 11, 13, 14};
    std::array<int32_t, 6> heroUnlockAttriLevel = {0, 50, 100, 200, 350, 500};
    std::array<std::array<int32_t, 6>, 3> heroAttriConstant = {
        {{0, 160, 100, 140, 110, 130}, {0, 160, 100, 140, 110, 130}, {0, 160, 100, 140, 110, 130}}};
    std::array<int32_t, 5> rudarOduvPetNomalCostConstant = {10, 13, 12, 15, 14}; // by pet
    std::array<int32_t, 5> rudarOduvPetSkillCostConstant = {40, 43, 42, 45, 44}; // by pet
    std::vector<float> mergeMonsterBossDropItemRate; // weights of the box kinds a boss can drop
    static constexpr size_t kBossBoxKinds = 3;       // bronze, silver, gold
    MonsterDropShardsAttri mergeMonsterDropShardAttrib;
    MonsterDropShardsAttri mergeMonsterBossDropShardAttrib;
    std::vector<MonsterClassAttri> normalMonsterClassConfig;
    std::vector<MonsterClassAttri> bossMonsterClassConfig;
    int32_t abilityUpdateEveryLvl = 0;              // an ability is offered every this many item levels
    int32_t adsGetDiamondMoneyMaxTimes = 0;         // daily limit of the shop's video offers
    int32_t adsGetInterstitialEveryDayMaxTimes = 0; // daily limit of interstitials
    std::string percentNumStr;                      // last percent text

private:
    std::string bigNumberText(double Num, int decimalsBelowThousand) const;
    std::string percentText(float num, int decimals);
};

} // namespace forgebound

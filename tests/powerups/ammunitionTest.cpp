/*
 * Checks the ammunition boxes: which item is drawn, what it pays and how a bonus reaches the hero
 * and the skills. Most tests first replace a box's contents with a single entry, which makes the
 * random draw certain, then open the box and compare gems, gold or saved bonus records before and
 * after. Payouts in gems and gold arrive only after game time has passed, whereas bonuses are
 * recorded at once. Boxes are addressed by kind: 0, 1 for silver and 2 for a boss box.
 */
#include "PowerupsFixture.h"

#include <gtest/gtest.h>

namespace forgebound {
namespace {

using namespace powerupstest;
using T = AMUNITION_BOX_ITEM_TYPE;

// Makes box kind `kind` hold exactly these contents.
void fillBox(PowerupsGame& g, int kind, std::vector<mergeAmunitionController::shopAmmunitionItemAttri> contents) {
    // Replaces the whole list, so earlier contents of that kind can no longer be drawn.
    g.ammunition().shopAumunitionBox[static_cast<size_t>(kind)].attri = std::move(contents);
}

TEST(Ammunition, AnEntryOfWeightZeroIsNeverDrawnUnlessEveryWeightIsZero) {
    PowerupsGame g;
    // The weights total 4, so the attack bonus should come up in a quarter of 400 draws, about
    // 100. The bounds of 60 and 140 lie more than four standard deviations away.
    fillBox(g, 0, {{T::GET_VIOLENT, 0}, {T::GET_HERO_ATK, 1}, {T::GET_CRITICAL_DMG, 3}});
    int atk = 0;
    for (int i = 0; i < 400; ++i) {
        T t = g.ammunition().drawItem(0);
        ASSERT_NE(t, T::GET_VIOLENT);
        atk += t == T::GET_HERO_ATK;
    }
    EXPECT_GT(atk, 60);
    EXPECT_LT(atk, 140);
    fillBox(g, 0, {{T::GET_AIRSTRIKE, 0}, {T::GET_HERO_ATK, 0}});
    // When the weights total zero, the draw falls back to the first entry.
    for (int i = 0; i < 50; ++i) ASSERT_EQ(g.ammunition().drawItem(0), T::GET_AIRSTRIKE);
}

TEST(Ammunition, ASilverBoxOfGemsPaysTenToSeventeenGemsTwoSecondsLater) {
    PowerupsGame g;
    fillBox(g, 1, {{T::GET_DIAMOND, 1}});
    // The amount is random, so several openings are tried; each must stay within both bounds.
    for (int i = 0; i < 8; ++i) {
        const int32_t before = g.hero().diamondNum;
        g.ammunition().getAmunitions(1);
        // Stops just short of the two seconds to show that nothing is paid early.
        g.run(1.9);
        EXPECT_EQ(g.hero().diamondNum, before);
        g.run(1.5); // the payout, then the gems' flight
        EXPECT_GE(g.hero().diamondNum - before, 10);
        EXPECT_LE(g.hero().diamondNum - before, 17);
    }
}

TEST(Ammunition, GoldOfABossBoxArrivesAsCoins) {
    PowerupsGame g;
    fillBox(g, 2, {{T::GET_MONEY, 1}});
    const double before = g.hero().moneyNum;
    g.ammunition().getAmunitions(2);
    // Long enough for the delay and the coins' flight; the sum varies, so only a rise is checked.
    g.run(3.5);
    EXPECT_GT(g.hero().moneyNum, before);
}

TEST(Ammunition, EachBonusRaisesItsOwnRecordByOneStep) {
    PowerupsGame g;
    const auto& names = mergeAmunitionController::bonusNames();
    // The bonus types are numbered 2 to 15, while names and steps are indexed from 0, hence the
    // shift by 2.
    for (int t = 2; t <= 15; ++t) {
        SCOPED_TRACE(names[static_cast<size_t>(t - 2)]);
        fillBox(g, 0, {{static_cast<T>(t), 1}});
        // A copy, unlike the reference taken after the opening; a reference here would compare the
        // record with itself.
        gameSaveData::shopAmmunition before = g.status().shopAmunitionAttri;
        g.ammunition().getAmunitions(0);
        gameSaveData::shopAmmunition& after = g.status().shopAmunitionAttri;
        for (int k = 0; k < kAmmunitionBonusCount; ++k) {
            auto type = static_cast<T>(k + 2);
            const auto* was = mergeAmunitionController::bonusOf(before, type);
            const auto* now = mergeAmunitionController::bonusOf(after, type);
            // The records not drawn must keep their level and value, so their expected step is 0.
            // This catches a bonus written to a neighbour's record.
            float step = k == t - 2 ? g.ammunition().shopAmunitionBasePara.step(k) : 0;
            EXPECT_EQ(now->lvl, was->lvl + (k == t - 2)) << names[static_cast<size_t>(k)];
            EXPECT_FLOAT_EQ(now->value, was->value + step) << names[static_cast<size_t>(k)];
        }
    }
}

TEST(Ammunition, BonusesChangeWhatTheHeroAndTheSkillsRead) {
    PowerupsGame g;
    // Defense is recomputed at once.
    g.hero().heroEquipment.armorCurrUse.ID = 10;
    // Recomputes with the armour on before the baseline is read; otherwise the later rise could
    // come from the armour and not from the bonus.
    g.game().updateHeroDefenseValues();
    const double defence = g.hero().defence;
    fillBox(g, 0, {{T::GET_HERO_DEFENSE, 1}});
    g.ammunition().getAmunitions(0);
    EXPECT_GT(g.hero().defence, defence);
    // Attack reads its bonus at every computation; the stored attack is untouched by the draw.
    const double attack = g.hero().heroNormalAttack;
    // Taken before the draw, since the bonus shows only in the computed attack and not in the
    // stored one.
    const double computed = g.game().getHeroAttackValue(0, 0);
    fillBox(g, 0, {{T::GET_HERO_ATK, 1}});
    g.ammunition().getAmunitions(0);
    EXPECT_EQ(g.hero().heroNormalAttack, attack);
    EXPECT_GT(g.game().getHeroAttackValue(0, 0), computed);
    // The duration bonuses lengthen skills 0 and 2 at once and after a restart.
    const float violent = g.skills().heroBoostSkillParameter[0].updatedDuration;
    const float fury = g.skills().heroBoostSkillParameter[2].updatedDuration;
    fillBox(g, 0, {{T::GET_VIOLENT, 1}});
    g.ammunition().getAmunitions(0);
    fillBox(g, 0, {{T::Get_Fury, 1}});
    g.ammunition().getAmunitions(0);
    const float violentStep = g.ammunition().shopAmunitionBasePara.violentDurationAddBase;
    const float furyStep = g.ammunition().shopAmunitionBasePara.furyDurationAddBase;
    EXPECT_FLOAT_EQ(g.skills().heroBoostSkillParameter[0].updatedDuration, violent + violentStep);
    EXPECT_FLOAT_EQ(g.skills().heroBoostSkillParameter[2].updatedDuration, fury + furyStep);
    g.save();
    g.restart(0);
    // After the restart the duration is built again from the base value and the saved bonus, so
    // the step must appear once, neither lost nor added twice.
    EXPECT_FLOAT_EQ(g.skills().heroBoostSkillParameter[0].updatedDuration, violent + violentStep);
}

TEST(Ammunition, TheBoughtBoxCostsItsGemsAndIsNotSoldShort) {
    PowerupsGame g;
    const int32_t price = g.ammunition().buyOpenBoxValue;
    // One gem short must refuse the sale and take nothing; the exact price must leave 0.
    g.hero().diamondNum = price - 1;
    EXPECT_FALSE(g.ammunition().buyAmunitionBox());
    EXPECT_EQ(g.hero().diamondNum, price - 1);
    g.hero().diamondNum = price;
    int levels = 0;
    EXPECT_TRUE(g.ammunition().buyAmunitionBox());
    EXPECT_EQ(g.hero().diamondNum, 0);
    for (int k = 0; k < kAmmunitionBonusCount; ++k)
        levels += mergeAmunitionController::bonusOf(g.status().shopAmunitionAttri, static_cast<T>(k + 2))->lvl;
    // Summing over the bonus records shows that one box gives one level of one bonus, whichever it
    // was.
    EXPECT_EQ(levels, 1);
}

TEST(Ammunition, AnOpenedBossBoxLeavesTheListAndTheSelectionStaysInIt) {
    PowerupsGame g([](gameSaveData& save) { save.gameData.monsterBossDropBox = {0, 2, 1}; });
    // Selects the last entry, the kind 1 opened below. Removing it leaves indexes 0 and 1, so a
    // selection of 2 would point past the end and has to drop to 1.
    g.ammunition().currOpenBoxSelectIndex() = 2;
    g.ammunition().getAmunitions(1);
    g.ammunition().finishOpenDropBox();
    EXPECT_EQ(g.status().monsterBossDropBox, (std::vector<int32_t>{0, 2}));
    EXPECT_EQ(g.ammunition().currOpenBoxSelectIndex(), 1);
}

} // namespace
} // namespace forgebound

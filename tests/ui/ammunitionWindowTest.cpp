/*
 * Checks the ammunition menu and its notice in the running game scene: row texts, the boss box
 * mark, buying with gems and what a drawn item shows. Each test builds an AmmunitionMenu with
 * chosen gems, language and boss boxes, then acts through the HUD, the window or the controller
 * and reads the widgets back. Tests also change the save record and gems directly; the widgets
 * learn of that when the menu opens or refreshGameStatusIndicatorUI() runs, so one of these must
 * come before the check.
 */
#include "ui/AmmunitionWindow.h"

#include "powerups/mergeAmunitionController.h"
#include "powerups/rudarOduvSkillController.h"

#include "core/STGDataController.h"
#include "core/mergeGameController.h"
#include "tests/support/GameHarness.h"
#include "ui/mergeUIController.h"

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace forgebound {
namespace {

const char* const kMenu = "Canvas/aumulationGetMenu";
const char* const kNotice = "Canvas/amunitionNoticeWindow";
const char* const kBuyButton = "Canvas/aumulationGetMenu/heroBuyAumnitionBar/Button";
// A prefix that the row number completes: row(4, "levelTxt") reads ".../Content/bonus4/levelTxt".
const char* const kRows = "Canvas/aumulationGetMenu/updateView/Viewport/Content/bonus";

// The game scene past its first tutorial, with some gems and boss boxes.
class AmmunitionMenu : public GameHarness {
public:
    // Each entry of `bossBoxes` is one box and its value is the box's kind, so {0, 2} is two boxes
    // of different kinds. Gems default to none in most tests, which set them once the price is
    // known.
    explicit AmmunitionMenu(int32_t gems, std::string language = "English", std::vector<int32_t> bossBoxes = {}) {
        std::filesystem::path dir = freshTestDir("ammunition");
        gameSaveData save;
        save.initGameSaveData();
        save.gameData.mapUnlocked[0] = true;
        save.gameData.gameLevel = save.gameData.gameLevel1 = 1;
        auto& e = save.gameData.heroGameAttri.heroEquipment;
        e.weaponCurrUse.ID = 1;
        e.armorCurrUse.type = EQUIPMENT_SPRITE_TYPE::ARMOR;
        e.helmetCurrUse.type = EQUIPMENT_SPRITE_TYPE::HELMET;
        e.currWeaponCellNum = e.currArmorCellNum = e.currHelmetCellNum = 4;
        save.gameData.heroGameAttri.diamondNum = gems;
        save.gameData.monsterBossDropBox = std::move(bossBoxes);
        // Each pair is a level and the value it has added up to, as a fraction where the row shows
        // a percentage: {3, 0.03f} reads "Lv.3" and "+3%". Bonuses not set here stay at level 0,
        // which the row checks rely on for row 5.
        auto& bonuses = save.gameData.shopAmunitionAttri;
        bonuses.violentDurationAdd = {2, 2.f};
        bonuses.airStrikeDamageAdd = {1, 0.1f};
        bonuses.criticalRateAdd = {3, 0.03f};
        bonuses.reduceBossMonsterLifePercent = {1, 0.002f};
        // Has to come before startEngine(), which builds the engine on this directory and loads
        // the scene.
        writeSave(dir, save);
        startEngine(FB_SOURCE_DIR "/data", dir, std::move(language), "mergeScene");
        step();
    }

    AmmunitionWindow& window() { return ui().window<AmmunitionWindow>(); }
    mergeAmunitionController& ammunition() {
        return *game().component<mergeAmunitionController>(game().amunitionController);
    }
    // Every box of kind `box` gives `type`.
    void onlyContent(int32_t box, AMUNITION_BOX_ITEM_TYPE type) {
        // Replaces the whole content list by a single entry, so the draw has one possible outcome
        // and the test needs no particular seed.
        ammunition().shopAumunitionBox[static_cast<size_t>(box)].attri = {{type, 1}};
    }
    std::string text(const std::string& path) { return at(path).getComponent<fb::Text>()->text(); }
    std::string row(int k, const std::string& child) { return text(kRows + std::to_string(k) + "/" + child); }
    // The levels of all fourteen bonuses together.
    int32_t bonusLevels() {
        // The bonus types start at 2 and follow each other without gaps; the values below 2 are
        // not bonuses. One sum is enough to show that no bonus changed, whichever one a box might
        // have raised.
        int32_t sum = 0;
        for (int32_t t = 2; t < 2 + kAmmunitionBonusCount; ++t)
            sum += mergeAmunitionController::bonusOf(game().saveRecord().gameData.shopAmunitionAttri,
                                                     static_cast<AMUNITION_BOX_ITEM_TYPE>(t))
                       ->lvl;
        return sum;
    }
    // Whether the button is enabled, not whether a purchase would succeed; TooFewGemsBuyNothing
    // tests the two separately.
    bool buyable() { return at(kBuyButton).getComponent<fb::Button>()->interactable(); }
    void openFromHud() { at("Canvas/HUD/bottomBar/ammoBtn").getComponent<fb::Button>()->click(); }
};

TEST(AmmunitionMenu, TheHudButtonOpensItWithTheBossBoxesAndTheRowsInTheirFormats) {
    AmmunitionMenu g(0, "English", {0, 2});
    g.openFromHud();
    ASSERT_TRUE(g.shown(kMenu));
    EXPECT_EQ(g.text("Canvas/aumulationGetMenu/heroMonsterDropBar/levelTxt"), "2");
    EXPECT_TRUE(g.at("Canvas/aumulationGetMenu/heroMonsterDropBar/Button").getComponent<fb::Button>()->interactable());
    EXPECT_EQ(g.text("Canvas/aumulationGetMenu/heroBuyAumnitionBar/money_num"),
              std::to_string(g.ammunition().buyOpenBoxValue));

    const auto* skills = g.game().component<rudarOduvSkillController>(g.game().heroSkill);
    ASSERT_NE(skills, nullptr);
    // The run time and the step are read from the game, so the row is checked against the current
    // tables. The casts drop any fraction, as the row shows whole seconds.
    const auto duration = static_cast<int>(skills->heroBoostSkillParameter[0].updatedDuration);
    const auto step = static_cast<int>(g.ammunition().shopAmunitionBasePara.step(0));
    struct expected {
        int row;
        std::string level, effect, now, next;
    };
    // One row for each format. Row 1 holds 0.1, so it reads 10% now and 20% after one more item.
    // Row 13 holds 0.002, which whole percents would show as 0%, hence its two decimals and its
    // minus sign.
    const std::vector<expected> rows = {
        // seconds added to a skill's run: the run now and after one more item
        {0, "Lv.2", "+2 Sec", std::to_string(duration), std::to_string(duration + step)},
        {1, "Lv.1", "+10%", "10%", "20%"},
        {3, "Lv.3", "+3%", "3%", "4%"},
        {5, "Lv.0", "+0%", "0%", "1%"},
        // the life reductions take two decimals
        {13, "Lv.1", "-0.20%", "0.20%", "0.40%"},
    };
    for (const expected& r : rows) {
        // Adds the row number to a failure message, since the same four checks run for every row.
        SCOPED_TRACE("row " + std::to_string(r.row));
        EXPECT_EQ(g.row(r.row, "levelTxt"), r.level);
        EXPECT_EQ(g.row(r.row, "effect_num"), r.effect);
        EXPECT_EQ(g.row(r.row, "oldValue"), r.now);
        EXPECT_EQ(g.row(r.row, "oldValue/newValue"), r.next);
    }
}

TEST(AmmunitionMenu, ABossBoxWonMarksItsButtonUntilTheMenuIsOpened) {
    AmmunitionMenu g(0, "English", {0});
    const std::string mark = "Canvas/HUD/bottomBar/ammoBtn/infor_indicator";
    g.openFromHud();
    g.window().closeAumulationGetMenu();
    // The refresh works out the mark again; without it the check would only see the state left
    // from before.
    g.ui().refreshGameStatusIndicatorUI();
    EXPECT_FALSE(g.shown(mark)) << "the box was seen when the menu opened";

    g.game().saveRecord().gameData.monsterBossDropBox.push_back(1);
    g.ui().refreshGameStatusIndicatorUI();
    EXPECT_TRUE(g.shown(mark));
    g.openFromHud();
    g.ui().refreshGameStatusIndicatorUI();
    EXPECT_FALSE(g.shown(mark));

    // Opened elsewhere, one box fewer; a new one is news again.
    g.game().saveRecord().gameData.monsterBossDropBox = {2};
    // This refresh does more than prepare the check: it lets the game see that the count fell from
    // 2 to 1. The box added next brings it back to 2, and a game that still remembered 2 boxes as
    // seen would not mark it.
    g.ui().refreshGameStatusIndicatorUI();
    EXPECT_FALSE(g.shown(mark));
    g.game().saveRecord().gameData.monsterBossDropBox.push_back(0);
    g.ui().refreshGameStatusIndicatorUI();
    EXPECT_TRUE(g.shown(mark));
}

TEST(AmmunitionMenu, SecondsReadInChineseAndWithoutBossBoxesTheirButtonIsOff) {
    AmmunitionMenu g(0, "ChineseSimplified");
    // Opens the window directly, without the HUD button. The save has no boss boxes here, so the
    // count reads 0 and the button is off.
    g.window().openAumulationGetMenu({});
    EXPECT_EQ(g.row(0, "effect_num"), "+2 秒");
    EXPECT_EQ(g.text("Canvas/aumulationGetMenu/heroMonsterDropBar/levelTxt"), "0");
    EXPECT_FALSE(g.at("Canvas/aumulationGetMenu/heroMonsterDropBar/Button").getComponent<fb::Button>()->interactable());
}

TEST(AmmunitionMenu, TooFewGemsBuyNothing) {
    AmmunitionMenu g(0);
    const int32_t price = g.ammunition().buyOpenBoxValue;
    // One gem below the price, the closest case that must still be refused. It is set before the
    // menu opens, so the button is right from the start.
    g.hero().diamondNum = price - 1;
    g.window().openAumulationGetMenu({});
    EXPECT_FALSE(g.buyable());
    const int32_t levels = g.bonusLevels();
    // A tap goes through the pointer events, so it also reaches a disabled button's place on the
    // screen; click() on the component would not test that.
    g.tap(kBuyButton);
    EXPECT_TRUE(g.shown("Canvas/moneyShortNotice")) << "a tap on the greyed button says what is missing";
    EXPECT_EQ(g.text("Canvas/moneyShortNotice/label"), "Not enough gems: " + std::to_string(price) + " needed");
    // Skips the button and calls its handler, which therefore has to check the gems itself.
    g.window().amunitionBuyBtnClick(); // a tap that reached the button all the same
    // Gives a late purchase or notice 3 seconds to appear before the state is compared.
    g.run(3);
    EXPECT_EQ(g.hero().diamondNum, price - 1);
    EXPECT_EQ(g.bonusLevels(), levels);
    EXPECT_EQ(g.ammunition().boxesBought(), 0);
    EXPECT_FALSE(g.shown(kNotice));
}

TEST(AmmunitionMenu, TheBuyButtonFollowsTheGemsAndWaitsForTheNotice) {
    AmmunitionMenu g(0);
    const int32_t price = g.ammunition().buyOpenBoxValue;
    // Exactly the price is enough, and the purchase leaves 0 gems.
    g.hero().diamondNum = price;
    g.window().openAumulationGetMenu({});
    EXPECT_TRUE(g.buyable());
    g.at(kBuyButton).getComponent<fb::Button>()->click();
    EXPECT_EQ(g.hero().diamondNum, 0);
    EXPECT_EQ(g.ammunition().boxesBought(), 1);
    EXPECT_TRUE(g.shown(kNotice));
    // Gems for two more boxes, so the notice is the one reason left for the button to be off.
    g.hero().diamondNum = 2 * price;
    g.ui().refreshGameStatusIndicatorUI();
    EXPECT_FALSE(g.buyable()) << "not while the notice shows";
    g.run(g.window().amunitionNoticeSeconds + 0.1);
    EXPECT_FALSE(g.shown(kNotice));
    // Nothing in the test refreshes the widgets after the notice ends, so the button has to come
    // back by itself.
    EXPECT_TRUE(g.buyable());
    g.hero().diamondNum = price - 1;
    g.ui().refreshGameStatusIndicatorUI();
    EXPECT_FALSE(g.buyable());
}

TEST(AmmunitionNotice, LevelUpShowsFromTheSecondItemOfABonus) {
    // The test buys two boxes, so 100 gems must cover the price twice.
    AmmunitionMenu g(100);
    // With one possible item both boxes raise the same bonus: from level 0 to 1 with no level-up
    // line, then from 1 to 2 with it.
    g.onlyContent(kBoughtBox, AMUNITION_BOX_ITEM_TYPE::GET_CRITICAL_DMG); // row 4, at level 0
    g.window().openAumulationGetMenu({});
    g.window().amunitionBuyBtnClick();
    ASSERT_TRUE(g.shown(kNotice));
    EXPECT_EQ(g.text(std::string(kNotice) + "/equip_name_txt"), g.row(4, "name_title/skill_name"));
    EXPECT_EQ(g.text(std::string(kNotice) + "/equip_content"), g.row(4, "content"));
    EXPECT_FALSE(g.shown(std::string(kNotice) + "/equip_value_txt")) << "the first item is no level up";
    g.at(kNotice).getComponent<fb::Button>()->click(); // tapped away
    EXPECT_FALSE(g.shown(kNotice));
    g.window().amunitionBuyBtnClick();
    ASSERT_TRUE(g.shown(kNotice));
    EXPECT_TRUE(g.shown(std::string(kNotice) + "/equip_value_txt"));
    EXPECT_EQ(g.text(std::string(kNotice) + "/equip_value_txt"), "Level Up!");
    EXPECT_EQ(g.row(4, "levelTxt"), "Lv.2");
}

TEST(AmmunitionNotice, ABossBoxOfGoldOrGemsShowsTheAmountInChinese) {
    // Two boxes of kind 1, one for each pass of the loop below.
    AmmunitionMenu g(0, "ChineseSimplified", {1, 1});
    struct expected {
        AMUNITION_BOX_ITEM_TYPE type;
        std::string name;
    };
    for (const expected& e : {expected{AMUNITION_BOX_ITEM_TYPE::GET_MONEY, "金钱"},
                              expected{AMUNITION_BOX_ITEM_TYPE::GET_DIAMOND, "宝石"}}) {
        g.onlyContent(1, e.type);
        // Calls the controller, not the window, so the notice has to follow from the draw itself.
        // No frame runs between the passes: the gem notice comes while the gold one still shows
        // and must replace its texts.
        g.ammunition().getAmunitions(1);
        ASSERT_TRUE(g.shown(kNotice));
        EXPECT_EQ(g.text(std::string(kNotice) + "/equip_name_txt"), e.name);
        EXPECT_FALSE(g.shown(std::string(kNotice) + "/equip_content"));
        EXPECT_TRUE(g.shown(std::string(kNotice) + "/equip_value_txt"));
        // The amount is not fixed by the test, so the expected text is built from the item just
        // drawn. The check below that it is above 0 keeps an empty draw from passing as a matching
        // "0".
        EXPECT_EQ(g.text(std::string(kNotice) + "/equip_value_txt"),
                  g.game().data().changeBigNumToGameStr(g.ammunition().lastDrawn.value));
        EXPECT_GT(g.ammunition().lastDrawn.value, 0);
    }
    g.run(g.window().amunitionNoticeSeconds + 0.1);
    EXPECT_FALSE(g.shown(kNotice));
}

} // namespace
} // namespace forgebound

/*
 * Plays the game scene up to a weapon merge and checks when the ability menu opens, what it offers
 * and what a pick changes. Each test builds an AbilityGame, which writes a save and starts the
 * engine on it, with two equal weapons one drag from merging. The level that mergeWeapons()
 * reaches decides whether the menu follows the new-equipment notice. To see an offer the order is
 * fixed: merge, let the notice time pass, wait for the slots to stop rolling, then read or click.
 */
#include "ui/AbilityWindows.h"
#include "core/STGDataController.h"
#include "core/mergeGameController.h"
#include "powerups/mergeAbilityController.h"
#include "tests/support/GameHarness.h"
#include "ui/mergeUIController.h"

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/Image.h"
#include "platform/Localization.h"
#include "platform/Text.h"
#include "platform/Toggle.h"
#include "platform/UiLayout.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace forgebound {
namespace {

const std::string kMenu = "Canvas/AbilityWindows/abilitySelectMenu";
const std::string kNotice = "Canvas/AbilityWindows/abilitySelectNoticeMenu";
const std::string kDetail = "Canvas/AbilityWindows/abilityDesMenu";
const std::string kStatics = "Canvas/AbilityWindows/abilityStaticsMenu";

// slot(1, "desButton") gives kMenu + "/slot1/desButton"; the three slots count from 0.
std::string slot(int i, const std::string& rest) { return kMenu + "/slot" + std::to_string(i) + "/" + rest; }

// A saved game whose hero wears a weapon of `worn` + 1 levels and has two weapons of that level on
// its board, one merge away from the next level.
gameSaveData savedGame(int32_t worn) {
    gameSaveData save;
    save.initGameSaveData();
    save.gameData.mapUnlocked[0] = true;
    save.gameData.gameLevel = save.gameData.gameLevel1 = 3;
    auto& e = save.gameData.heroGameAttri.heroEquipment;
    e.weaponCurrUse = {worn, EQUIPMENT_SPRITE_TYPE::MELEE_WEAPON_1H, EQUIPMENT_CLASS::NORMAL, 0};
    e.armorCurrUse.type = EQUIPMENT_SPRITE_TYPE::ARMOR;
    e.helmetCurrUse.type = EQUIPMENT_SPRITE_TYPE::HELMET;
    e.currWeaponCellNum = e.currArmorCellNum = e.currHelmetCellNum = 4;
    // The two weapons differ just in the last value, 0 and 1, and mergeWeapons() drags from cell1
    // to cell0. Their ID equals the worn one, so the merged weapon is one level better and the
    // hero puts it on.
    e.weaponInUI.push_back({worn, EQUIPMENT_SPRITE_TYPE::MELEE_WEAPON_1H, EQUIPMENT_CLASS::NORMAL, 0});
    e.weaponInUI.push_back({worn, EQUIPMENT_SPRITE_TYPE::MELEE_WEAPON_1H, EQUIPMENT_CLASS::NORMAL, 1});
    return save;
}

class AbilityGame : public GameHarness {
public:
    // The save has to be on disk before startEngine(), which builds the engine on `dir` and loads
    // the scene. startEngine() already runs one frame; the tests begin after a second.
    AbilityGame(int32_t worn, const std::string& language = "English") {
        std::filesystem::path dir = freshTestDir("ui");
        gameSaveData save = savedGame(worn);
        writeSave(dir, save);
        startEngine(FB_SOURCE_DIR "/data", dir, language, "mergeScene");
        step();
    }
    mergeAbilityController& abilities() { return *game().component<mergeAbilityController>(game().abilityController); }
    AbilityWindows& windows() { return ui().window<AbilityWindows>(); }
    // The two weapons merge, as the player drags one onto the other.
    void mergeWeapons() {
        // The drag aims at world positions, so the layout has to place the cells before they are
        // read.
        fb::layoutUi(engine());
        fb::Vec2 from = at("Canvas/Board/weaponGroup/cell1").worldPosition().xy();
        fb::Vec2 to = at("Canvas/Board/weaponGroup/cell0").worldPosition().xy();
        fb::EventSystem& events = engine().events();
        events.pointerDown(0, from);
        // A short move of 20 to the side comes before the jump to the target. All four events go
        // in without a frame between them, unlike tap(), and the one step() afterwards lets the
        // game act on the merge.
        events.pointerMove(0, {from.x + 20, from.y});
        events.pointerMove(0, to);
        events.pointerUp(0, to);
        step();
    }
    // Calls the button directly, with no pointer involved, so neither its position nor anything
    // drawn over it matters.
    void click(const std::string& path) { at(path).getComponent<fb::Button>()->click(); }
    std::string textOf(const std::string& path) { return at(path).getComponent<fb::Text>()->text(); }
    std::string spriteOf(const std::string& path) { return at(path).getComponent<fb::Image>()->sprite(); }
    // Polls the last slot for at most 300 frames, 5 seconds at 60 a second. Reaching the limit is
    // not reported here; the caller's next checks have to notice it.
    void waitForRoll() {
        for (int i = 0; i < 300 && !windows().isSlotReady(2); ++i) step();
    }
};

TEST(AbilityMenu, OpensAfterTheNoticeOfAnOfferingLevelAndAPickLevelsTheAbility) {
    AbilityGame g(3); // the merge makes level 5 (ID 4), an offering level
    // The weapon IDs chosen in these tests rest on an interval of 5: level 5 offers abilities,
    // level 4 does not. A changed interval stops the test here, before it can fail in a confusing
    // way.
    ASSERT_EQ(g.game().data().abilityUpdateEveryLvl, 5);
    g.mergeWeapons();
    ASSERT_EQ(g.hero().heroEquipment.weaponCurrUse.ID, 4);
    EXPECT_FALSE(g.shown(kMenu)); // the notice shows first
    // The extra 0.1 seconds is 6 frames, enough to be past the end of the notice whatever the
    // rounding in run().
    g.run(g.ui().newEquipNoticeSeconds + 0.1);
    ASSERT_TRUE(g.shown(kMenu));
    g.waitForRoll();
    // A copy, so the checks after the pick still compare with what was offered even if the
    // controller changes its list.
    const std::vector<int32_t> offer = g.abilities().selectAbilityList;
    ASSERT_EQ(offer.size(), 3u);
    // A set drops duplicates, so a size of 3 means three different abilities.
    EXPECT_EQ(std::set<int32_t>(offer.begin(), offer.end()).size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const auto& a = g.abilities().abilityAttribs[static_cast<size_t>(offer[static_cast<size_t>(i)])];
        EXPECT_EQ(g.spriteOf(slot(i, "mask/ButtonRow2")), a.icon);
        EXPECT_EQ(g.textOf(slot(i, "textBg/title")), g.engine().localization().text(a.name));
    }

    g.click(slot(1, "mask/ButtonRow2"));
    // Slot 1 was clicked, so entry 1 of the offer is the pick. An entry is both an ABILITY_TYPE
    // value and an index into abilityAttribs.
    const ABILITY_TYPE picked = static_cast<ABILITY_TYPE>(offer[1]);
    EXPECT_EQ(g.abilities().level(picked), 1);
    EXPECT_FALSE(g.shown(kMenu));
    ASSERT_TRUE(g.shown(kNotice));
    const auto& a = g.abilities().abilityAttribs[static_cast<size_t>(offer[1])];
    EXPECT_EQ(g.textOf(kNotice + "/ability_des_txt"), g.engine().localization().text(a.descriptation));
    EXPECT_TRUE(g.game().isTutorialOneceFinished(TUTORIAL_ONECE_TYPE::ABILITY_USE));
    g.click(kNotice + "/okButton");
    EXPECT_FALSE(g.shown(kNotice));

    // The statistics window shows the picked ability with its level and locks the others.
    g.at("Canvas/HUD/topBar/extraFuncBtn").getComponent<fb::Toggle>()->setIsOn(true);
    g.click("Canvas/HUD/extraFuncList/abilityStaticsBtn");
    ASSERT_TRUE(g.shown(kStatics));
    // The save held no abilities, so exactly one cell may be unlocked: if offer[1] is 7, "ability
    // (7)" shows its icon and the others show the lock.
    for (int i = 0; i < kAbilityCount; ++i) {
        std::string cell = kStatics + "/updateView/Viewport/ability (" + std::to_string(i) + ")/mask/";
        bool mine = i == offer[1];
        EXPECT_EQ(g.shown(cell + "abilityIcon"), mine) << i;
        EXPECT_EQ(g.shown(cell + "lockIcon"), !mine) << i;
        if (mine) {
            EXPECT_EQ(g.textOf(cell + "abilityIcon/abilityLvl"), "Lv. 1");
        }
    }
}

TEST(AbilityMenu, StaysClosedAtOtherLevels) {
    AbilityGame g(2); // level 4
    g.mergeWeapons();
    ASSERT_EQ(g.hero().heroEquipment.weaponCurrUse.ID, 3);
    // Waits a full second past the notice, longer than the opening test needs, so a menu that came
    // late would still be caught.
    g.run(g.ui().newEquipNoticeSeconds + 1);
    EXPECT_FALSE(g.shown(kMenu));
}

TEST(AbilityMenu, TheDetailWindowShowsTheOfferedAbilitysLevelAndValue) {
    AbilityGame g(3, "ChineseSimplified");
    g.mergeWeapons();
    g.run(g.ui().newEquipNoticeSeconds + 0.1);
    g.waitForRoll();
    // Offer an ability the hero already has, to see its level.
    mergeAbilityController& a = g.abilities();
    // Done after waitForRoll(), so the roll cannot put another ability in slot 0. Index 5 is the
    // entry of FIRE_WEAPON, set to level 2, and updateAbilityAttrib() has to run before chance()
    // and the window can reflect that level.
    a.selectAbilityList[0] = static_cast<int32_t>(ABILITY_TYPE::FIRE_WEAPON);
    g.game().saveRecord().gameData.heroUpdateAbilitys[5] = {2, true};
    a.updateAbilityAttrib();
    g.click(slot(0, "desButton"));
    ASSERT_TRUE(g.shown(kDetail));
    EXPECT_EQ(g.textOf(kDetail + "/ability_Level/ability_Level_num"), "2");
    // The child has the same name as the one above, but under ability_effect it holds the value,
    // not the level. The expected percentage is computed from chance(), so it follows the game's
    // tables.
    EXPECT_EQ(g.textOf(kDetail + "/ability_effect/ability_Level_num"),
              g.game().data().convertNumToPercentTwoStr(a.chance(ABILITY_TYPE::FIRE_WEAPON)));
    EXPECT_EQ(g.textOf(kDetail + "/ability_des_txt"), g.engine().localization().text("ability.des.5"));
    EXPECT_EQ(g.textOf(kDetail + "/ability_Level"), "等级");
    g.click(kDetail + "/closeBtn");
    EXPECT_FALSE(g.shown(kDetail));
}

} // namespace
} // namespace forgebound

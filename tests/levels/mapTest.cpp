// Opening battle scenes, the map and its scene window, and switching scenes.
#include "LevelsFixture.h"

#include "backends/services/LocalGameServices.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Services.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"

#include <gtest/gtest.h>

namespace forgebound::test {
namespace {

constexpr const char* kMap = "Canvas/mapMenu";
constexpr const char* kWindow = "Canvas/mapMenu/mapNoticeWindow";
constexpr const char* kSceneChange = "Canvas/BossFight/changeSceneEffect";

// Worn item levels (ID + 1) and the hero level.
struct worn {
    // Brace lists fill these by position, so the order weapon, armor, helmet, hero has to match in
    // each one.
    int32_t weapon, armor, helmet, hero;
};

// Writes straight into the loaded game's values and refreshes nothing, so a test calls the judging
// or refreshing method itself afterwards. The three items are stored as level minus one (level 4
// becomes ID 3), while the hero level is stored unchanged.
void wear(Levels& l, worn w) {
    auto& e = l.heroValues().heroEquipment;
    e.weaponCurrUse.ID = w.weapon - 1;
    e.armorCurrUse.ID = w.armor - 1;
    e.helmetCurrUse.ID = w.helmet - 1;
    l.heroValues().heroAllAbilityBonusLvl = w.hero;
}

// Exactly what the second scene asks for.
worn secondSceneNeeds(Levels& l) {
    // Index 1 is the second scene, the same index that mapUnlocked and gameSceneIndex use for it.
    const auto& s = l.game().gameScenes[1];
    return {s.weaponUnlockLvl, s.armorUnlockLvl, s.helmetUnlockLvl, s.heroUpgradUnlockLvl};
}

std::string text(Levels& l, const std::string& path) { return l.at(path).getComponent<fb::Text>()->text(); }

double achievement(Levels& l, const char* id) {
    // The cast is to a reference, so a backend of another type throws and fails the test instead
    // of giving a meaningless progress.
    return dynamic_cast<fb::LocalGameServices&>(l.engine().services().gameServices()).achievementProgress(id);
}

} // namespace

TEST(SceneOpening, OpensTheSceneWhoseRequirementsAreAllMetAndAnnouncesItOnce) {
    Levels l;
    l.engine().services().gameServices().signIn();
    const worn needs = secondSceneNeeds(l);
    // Each row falls short in a single requirement by one level and meets the other three exactly,
    // so a check that forgot one of the four would open the scene on that row.
    const worn oneShort[] = {{needs.weapon - 1, needs.armor, needs.helmet, needs.hero},
                             {needs.weapon, needs.armor - 1, needs.helmet, needs.hero},
                             {needs.weapon, needs.armor, needs.helmet - 1, needs.hero},
                             {needs.weapon, needs.armor, needs.helmet, needs.hero - 1}};
    for (worn w : oneShort) {
        wear(l, w);
        l.ui().judgeMapUnlock();
        EXPECT_FALSE(l.status().mapUnlocked[1]);
    }
    // Four failed judgements have queued no notice, so the single entry found below can only come
    // from the successful one.
    EXPECT_TRUE(l.ui().unlockShowList.empty());

    // The levels equal the requirements without exceeding them, which pins the comparison as
    // inclusive. The third scene has to stay closed at the same time.
    wear(l, needs);
    l.ui().judgeMapUnlock();
    EXPECT_TRUE(l.status().mapUnlocked[1]);
    EXPECT_FALSE(l.status().mapUnlocked[2]);
    // An assertion that stops the test, because the next step reads entry 0 of the list. The entry
    // is a handle that the engine resolves to the notice object.
    ASSERT_EQ(l.ui().unlockShowList.size(), 1u);
    fb::Object* notice = l.engine().get(l.ui().unlockShowList[0]);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->find("unlock_item_name_txt")->getComponent<fb::Text>()->text(), "Whispering Wood");
    EXPECT_EQ(achievement(l, "victoryInCity"), 100);

    // Judging again with the same equipment finds the scene already open and must not queue a
    // second notice.
    l.ui().judgeMapUnlock();
    EXPECT_EQ(l.ui().unlockShowList.size(), 1u);
}

TEST(Map, LockIconsFollowTheRequirementsNotTheOpenState) {
    // The save marks the second scene open although its requirements are not met by what is worn.
    // The two states disagree on purpose, so the lock icon shows which of them it follows.
    Levels l(1, [](gameSaveData& s) { s.gameData.mapUnlocked[1] = true; });
    l.ui().battleSceneSelectOpen();
    ASSERT_TRUE(l.shown(kMap));
    const std::string lock1 = std::string(kMap) + "/updateView/Viewport/map/landbg/woodAreaBtn/lockIcon";
    EXPECT_TRUE(l.shown(lock1));
    wear(l, secondSceneNeeds(l));
    // Changing the worn levels alters data only; this call recomputes the icons while the map
    // stays open. The desert icon must remain, as only the second scene's needs were met.
    l.ui().refreshMapUI();
    EXPECT_FALSE(l.shown(lock1));
    EXPECT_TRUE(l.shown(std::string(kMap) + "/updateView/Viewport/map/desertSceneBtn/lockIcon"));
    // The same call that opened the map closes it when it is already showing.
    l.ui().battleSceneSelectOpen();
    EXPECT_FALSE(l.shown(kMap));
}

TEST(Map, TheSceneWindowShowsBonusesAndColoursEachRequirement) {
    Levels l;
    worn w = secondSceneNeeds(l);
    // Armor alone is one level short. If the scene asks for 5, w.armor is 4, and the table below
    // adds the one back to expect "Lv. 5" in red.
    w.armor -= 1;
    wear(l, w);
    l.ui().battleSceneSelectOpen();
    // The click both opens the window and records the scene in sceneNeedToChangeIndex, which is
    // checked next.
    l.click(std::string(kMap) + "/updateView/Viewport/map/landbg/woodAreaBtn");
    ASSERT_TRUE(l.shown(kWindow));
    EXPECT_EQ(l.game().sceneNeedToChangeIndex, 1);
    const std::string w0 = kWindow;
    EXPECT_EQ(text(l, w0 + "/textBg/title"), "Wood");
    EXPECT_EQ(text(l, w0 + "/unlockgroup/unlock_cash_title_txt/unlock_cash_content"), "150%");
    EXPECT_EQ(text(l, w0 + "/unlockgroup/unlock_attack_title_txt/unlock_atk_content"), "10%");
    // The window shows one of two groups: the requirement icons while something is missing, or the
    // stored level once all is met. The OK button follows the same condition.
    EXPECT_TRUE(l.shown(w0 + "/unlockgroup/unlock_icons"));
    EXPECT_FALSE(l.shown(w0 + "/unlockgroup/currentLvl_title_txt"));
    EXPECT_FALSE(l.at(w0 + "/okButton").getComponent<fb::Button>()->interactable());
    // A soft red and green, readable on the dark requirement panels.
    const fb::Color red{1, 0.42f, 0.42f, 1}, green{0.45f, 0.9f, 0.45f, 1};
    // The needed column holds what the scene asks for, not what is worn; for the three green rows
    // the two are equal.
    const struct {
        const char* icon;
        int32_t needed;
        fb::Color colour;
    } rows[] = {{"unlock_icon", w.weapon, green},
                {"unlock_icon (1)", w.armor + 1, red},
                {"unlock_icon (2)", w.helmet, green},
                {"unlock_icon (3)", w.hero, green}};
    for (const auto& r : rows) {
        auto* title = l.at(w0 + "/unlockgroup/unlock_icons/" + r.icon + "/textLevel/title").getComponent<fb::Text>();
        EXPECT_EQ(title->text(), "Lv. " + std::to_string(r.needed)) << r.icon;
        EXPECT_EQ(title->color(), r.colour) << r.icon;
    }
    // Catalogue entries are counted from zero, so the icon for weapon level N carries the sprite
    // of entry N - 1.
    EXPECT_EQ(l.at(w0 + "/unlockgroup/unlock_icons/unlock_icon").getComponent<fb::Image>()->sprite(),
              l.game().equipEntry(0, w.weapon - 1)->equipSprite);

    // Met: the stored level and an enabled OK button.
    wear(l, secondSceneNeeds(l));
    // gameLevel2 is the level kept for the scene at index 1. The window is already open, so it has
    // to be refreshed explicitly before the 6 appears.
    l.status().gameLevel2 = 6;
    l.ui().refreshBattleSceneNoticeWindow(1);
    EXPECT_FALSE(l.shown(w0 + "/unlockgroup/unlock_icons"));
    EXPECT_EQ(text(l, w0 + "/unlockgroup/currentLvl_title_txt/unlock_atk_content"), "6");
    EXPECT_TRUE(l.at(w0 + "/okButton").getComponent<fb::Button>()->interactable());
}

TEST(SceneSwitch, ToTheSceneInUseOnlyClosesTheMap) {
    Levels l(4);
    // Moves the level on to its fourth sub-level. A real scene change starts at sub-level 1, so a
    // needless restart would show in the checks at the end.
    l.game().currSubLevel = 3;
    l.game().nextLevel();
    l.run(1);
    const fb::Vec3 monsterAt = l.monster().object().worldPosition();
    l.ui().battleSceneSelectOpen();
    l.click(std::string(kMap) + "/updateView/Viewport/map/cityAreaBtn");
    ASSERT_TRUE(l.shown(kWindow));
    l.click(std::string(kWindow) + "/okButton");
    EXPECT_FALSE(l.shown(kMap));
    EXPECT_FALSE(l.shown(kSceneChange));
    EXPECT_EQ(l.monster().object().worldPosition(), monsterAt);
    EXPECT_EQ(l.game().currSubLevel, 4);
    EXPECT_EQ(l.status().gameLevel, 4);
}

TEST(SceneSwitch, ToAnOpenSceneStartsItsStoredLevelAfterTheEffect) {
    Levels l(9, [](gameSaveData& s) {
        s.gameData.mapUnlocked[1] = true;
        s.gameData.gameLevel2 = 3;
    });
    wear(l, secondSceneNeeds(l));
    // Starts from a background other than the first, so that the 0 expected after the switch
    // proves a reset.
    l.game().currBgSrpiteIndex = 2;
    l.ui().battleSceneSelectOpen();
    l.click(std::string(kMap) + "/updateView/Viewport/map/landbg/woodAreaBtn");
    l.click(std::string(kWindow) + "/okButton");
    EXPECT_FALSE(l.shown(kMap));
    EXPECT_TRUE(l.shown(kSceneChange));
    EXPECT_EQ(l.hero().heroStatus, HERO_STATUS::RUN);
    EXPECT_EQ(l.status().gameSceneIndex, 0) << "the scene changes at the end of the effect";

    // Waits for the effect to end, since the scene index, level and background are expected to
    // change only then. The level in play becomes the 3 stored for the second scene, while
    // gameLevel1 must keep the 9 reached in the first.
    ASSERT_TRUE(l.runUntil([&] { return !l.shown(kSceneChange); }, 3));
    EXPECT_EQ(l.status().gameSceneIndex, 1);
    EXPECT_EQ(l.status().gameLevel, 3);
    EXPECT_EQ(l.status().gameLevel1, 9);
    EXPECT_EQ(l.game().currSubLevel, 1);
    EXPECT_EQ(l.game().currBgSrpiteIndex, 0);
    for (auto* tile : l.at("World/BgController/ground").getComponentsInChildren<fb::SpriteRenderer>(true))
        EXPECT_EQ(tile->sprite(), l.game().gameScenes[1].bgSprite[0]);
    EXPECT_FALSE(l.monster().monsterAttri.isBoss);
}

TEST(SceneSwitch, DuringABossFightStopsItsTimer) {
    Levels l(5, [](gameSaveData& s) { s.gameData.mapUnlocked[1] = true; });
    wear(l, secondSceneNeeds(l));
    l.harmlessHero();
    l.meetBoss();
    // The timer has to be running here, or finding it stopped after the switch would prove
    // nothing.
    ASSERT_TRUE(l.game().isInvoking("killBossProcess"));
    // Choosing sets the target scene and the click acts on it, so the order matters; this is the
    // map's route without its windows.
    l.game().chooseGameBattleScene(1);
    l.game().clickChangeSceneBtn();
    EXPECT_FALSE(l.game().isInvoking("killBossProcess"));
    // Long enough for a surviving timer to show itself: in the next test the same set-up without a
    // switch brings the hero's death within this limit.
    l.run(60);
    EXPECT_NE(l.hero().heroStatus, HERO_STATUS::DEAD);
    EXPECT_EQ(l.status().gameSceneIndex, 1);
}

TEST(SceneSwitch, WaitsWhileTheFallenHerosFightIsUndecided) {
    Levels l(5, [](gameSaveData& s) { s.gameData.mapUnlocked[1] = true; });
    wear(l, secondSceneNeeds(l));
    l.harmlessHero();
    l.meetBoss();
    ASSERT_TRUE(l.runUntil([&] { return l.hero().heroStatus == HERO_STATUS::DEAD; }, 60));
    l.ui().battleSceneSelectOpen();
    l.game().chooseGameBattleScene(1);
    // With the hero dead, the request closes the map but starts no effect.
    l.game().clickChangeSceneBtn();
    EXPECT_FALSE(l.shown(kMap));
    EXPECT_FALSE(l.shown(kSceneChange));
    // The window must be seen open before waiting for it to close; otherwise the second wait would
    // succeed at once. Nobody answers it, and once it is gone the scene and level are still the
    // old ones.
    ASSERT_TRUE(l.runUntil([&] { return l.shown("Canvas/BossFight/reviveWindow"); }, 3));
    ASSERT_TRUE(l.runUntil([&] { return !l.shown("Canvas/BossFight/reviveWindow"); }, 9));
    EXPECT_EQ(l.status().gameSceneIndex, 0);
    EXPECT_EQ(l.status().gameLevel, 5);
}

} // namespace forgebound::test

/*
 * Tests the skill bar and the window of the automatic merge through the scene's own buttons. The
 * tests find objects by their path, tap them, and then compare what the screen shows (masks,
 * timers, windows) with the state of the skill controller.
 */
#include "PowerupsFixture.h"

#include "platform/Button.h"
#include "platform/Image.h"

#include "platform/Text.h"

#include <gtest/gtest.h>

namespace forgebound {
namespace {

using namespace powerupstest;

// 1 when the mask covers the button fully, 0 when the button is free.
float maskFill(PowerupsGame& g, int i) {
    return g.at("Canvas/skillBar/skillBtn" + std::to_string(i) + "/mask").getComponent<fb::Image>()->fillAmount();
}
void tap(PowerupsGame& g, const std::string& path) {
    // Clicks the component directly, not through the pointer as the fixture's own tap does, then
    // gives the scene a frame to react.
    g.at(path).getComponent<fb::Button>()->click();
    g.step();
}

TEST(SkillButtons, TappingALockedSkillOpensTheHeroMenu) {
    PowerupsGame g;
    tap(g, "Canvas/skillBar/skillBtn0");
    EXPECT_TRUE(g.shown("Canvas/heroUpdateMenu"));
    EXPECT_FALSE(g.skills().isRunning(0));
    EXPECT_TRUE(g.shown("Canvas/skillBar/skillBtn0/unlockInfor"));
}

TEST(SkillButtons, AButtonIsCoveredWhileItsSkillRunsAndUncoversAsItCools) {
    PowerupsGame g([](gameSaveData& save) {
        save.gameData.heroGameAttri.heroAllAbilityBonusLvl = 20;
        save.gameData.heroGameAttri.isHeroSkillUnlocked[0] = true;
    });
    tap(g, "Canvas/skillBar/skillBtn0");
    g.run(0.2);
    EXPECT_TRUE(g.skills().isRunning(0));
    EXPECT_FLOAT_EQ(maskFill(g, 0), 1);
    EXPECT_FALSE(g.at("Canvas/skillBar/skillBtn0").getComponent<fb::Button>()->interactable());
    const auto& c = g.skills().heroBoostSkillParameter[0];
    // With the 0.2 s already run this is just past the middle of the cool-down, so the fill is
    // slightly under 0.5; the tolerance takes that in.
    g.run(c.updatedDuration + c.updatedInterval / 2);
    EXPECT_NEAR(maskFill(g, 0), 0.5f, 0.02f);
    EXPECT_TRUE(g.shown("Canvas/skillBar/skillBtn0/timer"));
    // The other half of the interval, with 0.3 s to spare for the end of the cool-down and the
    // redraw.
    g.run(c.updatedInterval / 2 + 0.3);
    EXPECT_FLOAT_EQ(maskFill(g, 0), 0);
    EXPECT_TRUE(g.at("Canvas/skillBar/skillBtn0").getComponent<fb::Button>()->interactable());
}

TEST(SkillButtons, TheAutomaticMergeCostsFiftyGemsAndIsNotSoldShort) {
    // One gem short of the price.
    PowerupsGame g([](gameSaveData& save) { save.gameData.heroGameAttri.diamondNum = 49; });
    g.at("Canvas/skillBar/skillBtn4").setActive(true);
    tap(g, "Canvas/skillBar/skillBtn4");
    ASSERT_TRUE(g.shown("Canvas/autoMergeWindow"));
    EXPECT_FALSE(g.at("Canvas/autoMergeWindow/diamondButton").getComponent<fb::Button>()->interactable());
    g.step();
    // A tap on it (through the pointer, as a player's) says what is missing.
    g.tap("Canvas/autoMergeWindow/diamondButton");
    EXPECT_TRUE(g.shown("Canvas/moneyShortNotice"));
    EXPECT_EQ(g.at("Canvas/moneyShortNotice/label").getComponent<fb::Text>()->text(), "Not enough gems: 50 needed");
    // The refused tap must not take the gems that are there.
    EXPECT_EQ(g.hero().diamondNum, 49);
    g.hero().diamondNum = 50;
    // The gems are written straight into the hero's data, so the screen is told to refresh before
    // the button is tapped again.
    g.ui().refreshGameStatusIndicatorUI();
    tap(g, "Canvas/autoMergeWindow/diamondButton");
    EXPECT_EQ(g.hero().diamondNum, 0);
    EXPECT_TRUE(g.skills().heroBoostStates.autoMerge);
    EXPECT_FALSE(g.shown("Canvas/autoMergeWindow"));
}

TEST(SkillButtons, AWatchedVideoStartsTheAutomaticMerge) {
    PowerupsGame g;
    g.run(1.5); // the first video loads
    g.at("Canvas/skillBar/skillBtn4").setActive(true);
    tap(g, "Canvas/skillBar/skillBtn4");
    ASSERT_TRUE(g.at("Canvas/autoMergeWindow/doubleButton").getComponent<fb::Button>()->interactable());
    tap(g, "Canvas/autoMergeWindow/doubleButton");
    // The tap only starts the video; the merge has to wait until it has been watched, within the 5
    // s below.
    EXPECT_FALSE(g.skills().heroBoostStates.autoMerge);
    g.run(5);
    EXPECT_TRUE(g.skills().heroBoostStates.autoMerge);
}

} // namespace
} // namespace forgebound

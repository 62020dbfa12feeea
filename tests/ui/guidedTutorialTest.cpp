#include "core/GuidedTutorial.h"
#include "core/mergeGameController.h"
#include "tests/support/GameHarness.h"
#include "ui/mergeUIController.h"

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/Text.h"
#include "platform/UiLayout.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace forgebound {
namespace {

const char* const kTutorial = "Canvas/tutorialManager";

// The game scene on a save directory of its own, from the first run on.
class FirstRun : public GameHarness {
public:
    FirstRun() : dir_(freshTestDir("tutorial")) { restart(); }

    // A new engine on the same files, as a new start of the game.
    void restart() { startEngine(FB_SOURCE_DIR "/data", dir_, "English", "mergeScene"); }
    void playFirstScreens() {
        game().finishStory();
        game().finishChooseChar();
        game().finishSimpleTutorialShow();
        step();
    }
    GuidedTutorial& tutorial() { return *at(kTutorial).getComponent<GuidedTutorial>(); }
    // Gold enough for the first hero level, as a few fights would win.
    void winGoldForTheFirstUpgrade() {
        game().wallet().earn(Currency::Gold, game().heroUpgradeCost(0), MoneyReason::Kill);
        step();
    }
    std::string message() { return at("Canvas/tutorialManager/messagePanel/message").getComponent<fb::Text>()->text(); }
    void dragCell(int from, int to) {
        fb::layoutUi(engine());
        fb::Vec2 a = at("Canvas/Board/weaponGroup/cell" + std::to_string(from)).worldPosition().xy();
        fb::Vec2 b = at("Canvas/Board/weaponGroup/cell" + std::to_string(to)).worldPosition().xy();
        fb::EventSystem& events = engine().events();
        events.pointerDown(0, a);
        events.pointerMove(0, {a.x + 20, a.y});
        events.pointerMove(0, b);
        events.pointerUp(0, b);
        step(30);
    }

private:
    // Kept for the life of the fixture, because restart() must find the files of the run before.
    std::filesystem::path dir_;
};

TEST(GuidedTutorial, StepsFollowThePlayersActionsAndEndInFinishTutorial) {
    FirstRun g;
    g.playFirstScreens();
    ASSERT_TRUE(g.shown(kTutorial));
    EXPECT_EQ(g.tutorial().currentStep(), 0u);
    EXPECT_EQ(g.message(), "Tap to buy a new weapon");
    g.tutorial().itemDropped(); // not what this step waits for
    EXPECT_EQ(g.tutorial().currentStep(), 0u);
    g.ui().addNewItem();
    EXPECT_EQ(g.tutorial().currentStep(), 1u);
    g.dragCell(1, 0);
    EXPECT_EQ(g.tutorial().currentStep(), 2u);
    EXPECT_FALSE(g.game().isTutorialFinished());
    g.winGoldForTheFirstUpgrade();
    g.at("Canvas/HUD/bottomBar/heroBtn").getComponent<fb::Button>()->click();
    EXPECT_TRUE(g.game().isTutorialFinished());
    EXPECT_FALSE(g.shown(kTutorial));
}

// The last step leads to the first hero upgrade; a new player holds less gold than it costs when
// the merge is done, so the step waits for the fights to win it before it points there.
TEST(GuidedTutorial, TheHeroStepPointsAtTheMenuOnlyOnceTheFirstUpgradeIsAffordable) {
    FirstRun g;
    g.playFirstScreens();
    g.ui().addNewItem();
    g.dragCell(1, 0);
    ASSERT_EQ(g.tutorial().currentStep(), 2u);
    ASSERT_LT(g.game().wallet().gold(), g.game().heroUpgradeCost(0));
    EXPECT_TRUE(g.tutorial().waitingForGold());
    EXPECT_EQ(g.message(), "The hero fights on its own: watch the gold grow");
    g.step(5);
    EXPECT_FALSE(g.shown("Canvas/tutorialManager/hand"));
    fb::Json summary;
    g.tutorial().writeSummary(summary);
    EXPECT_EQ(summary["tutorial"]["waitingForGold"], true);

    g.winGoldForTheFirstUpgrade();
    EXPECT_FALSE(g.tutorial().waitingForGold());
    EXPECT_EQ(g.message(), "Tap the hero: the gold won in fights buys upgrades");
    g.step(5);
    EXPECT_TRUE(g.shown("Canvas/tutorialManager/hand"));
    g.at("Canvas/HUD/bottomBar/heroBtn").getComponent<fb::Button>()->click();
    EXPECT_TRUE(g.game().isTutorialFinished());
}

TEST(GuidedTutorial, ARestartMidwayResumesAtItsStepAndAfterTheEndItNeverShows) {
    FirstRun g;
    g.playFirstScreens();
    g.ui().addNewItem();
    g.game().saveGame();
    g.restart();
    ASSERT_TRUE(g.shown(kTutorial));
    EXPECT_EQ(g.tutorial().currentStep(), 1u);
    EXPECT_EQ(g.message(), "Drag a weapon onto an equal one to merge them");
    g.dragCell(1, 0);
    g.winGoldForTheFirstUpgrade();
    g.at("Canvas/HUD/bottomBar/heroBtn").getComponent<fb::Button>()->click();
    ASSERT_TRUE(g.game().isTutorialFinished());
    g.game().saveGame();
    g.restart();
    g.step(10);
    EXPECT_FALSE(g.shown(kTutorial));
    EXPECT_TRUE(g.game().isTutorialFinished());
}

} // namespace
} // namespace forgebound

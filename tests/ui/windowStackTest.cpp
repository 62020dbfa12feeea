#include "ui/WindowStack.h"
#include "core/AdGateway.h"
#include "core/CloudView.h"
#include "core/defaultSaveEntries.h"
#include "core/mergeGameController.h"
#include "tests/support/GameHarness.h"
#include "ui/CloudChoiceWindow.h"
#include "ui/GameVersionsWindow.h"
#include "ui/StackedWindow.h"
#include "ui/mergeUIController.h"

#include "platform/Canvas.h"
#include "platform/DrawList.h"
#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/Object.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace forgebound {
namespace {

const std::string kQuit = "Canvas/quitUI";
const std::string kOfflineGold = "Canvas/offlineGoldObj";
const std::string kRevive = "Canvas/BossFight/reviveWindow";
const std::string kShop = "Canvas/ShopWindows/shopUpdateMenu";
const std::string kVideo = "Canvas/videoAdScreen";
const std::string kChoice = "Canvas/cloudChoiceWindow";
const std::string kVersions = "Canvas/gameVersionsWindow";

gameSaveData savedGame() {
    gameSaveData save;
    save.initGameSaveData();
    save.gameData.mapUnlocked[0] = true;
    save.gameData.gameLevel = save.gameData.gameLevel1 = 5;
    save.gameData.heroGameAttri.diamondNum = 100;
    return save;
}

class Game : public GameHarness {
public:
    Game() {
        std::filesystem::path dir = freshTestDir("ui");
        writeSave(dir, savedGame());
        startEngine(FB_SOURCE_DIR "/data", dir, "English", "mergeScene");
    }

    WindowStack& stack() { return *at("Canvas").getComponent<WindowStack>(); }
    void backKey() {
        engine().setBackKeyDown(true);
        step();
        engine().setBackKeyDown(false);
        step();
    }
    // Steps until the local video simulator has a video ready, at most ten seconds.
    bool videoReady() {
        for (int i = 0; i < 600; ++i) {
            if (const AdGateway* gateway = game().adGateway(); gateway && gateway->isAdsAvail(0)) return true;
            step();
        }
        return false;
    }
    std::string top() {
        StackedWindow* w = stack().top();
        return w ? w->object().path() : "";
    }
    // The object a tap at the middle of `path` reaches.
    fb::Object* hitAt(const std::string& path) { return engine().events().raycast(centre(path)); }

    std::vector<std::string> stackedWindows() {
        std::vector<std::string> out;
        for (StackedWindow* w : at("Canvas").getComponentsInChildren<StackedWindow>(true))
            out.push_back(w->object().path());
        return out;
    }
};

bool inside(const fb::Object* hit, fb::Object& window) { return hit && (hit == &window || hit->isChildOf(&window)); }

// Every ordered pair of stacked windows, opened one after the other: the later one is on top and
// takes the tap at its middle, unless the first must be answered, when the later one waits for it.
TEST(WindowStack, EveryPairOfWindowsStacksInTheOrderTheyOpened) {
    Game g;
    const std::vector<std::string> windows = g.stackedWindows();
    ASSERT_GE(windows.size(), 25u);
    for (const std::string& first : windows)
        for (const std::string& second : windows) {
            if (first == second) continue;
            SCOPED_TRACE(first + " then " + second);
            fb::Object &a = g.at(first), &b = g.at(second);
            const bool waits =
                a.getComponent<StackedWindow>()->mustAnswer() && !b.getComponent<StackedWindow>()->neverWaits();
            a.setActive(true);
            b.setActive(true);
            if (waits) {
                EXPECT_FALSE(b.activeSelf());
                EXPECT_EQ(g.top(), first);
                EXPECT_TRUE(inside(g.hitAt(first), a)) << "the tap reached " << g.hitAt(first)->path();
                a.setActive(false); // answered: the waiting window opens
                EXPECT_TRUE(b.activeSelf());
                EXPECT_EQ(g.top(), second);
            } else {
                EXPECT_EQ(g.top(), second);
                EXPECT_GT(b.getComponent<fb::Canvas>()->sortOrder(), a.getComponent<fb::Canvas>()->sortOrder());
                fb::Object* hit = g.hitAt(second);
                EXPECT_TRUE(inside(hit, b)) << "the tap reached " << (hit ? hit->path() : "nothing");
                EXPECT_FALSE(g.stack().mustAnswerCovered());
            }
            b.setActive(false);
            a.setActive(false);
            EXPECT_EQ(g.top(), "");
            EXPECT_TRUE(g.stack().waitingWindows().empty());
        }
}

// What a player met before: the back key over the offline gold window opened a quit menu under
// it, and the quit tap landed on the window's gem button.
TEST(WindowStack, TheBackKeyAnswersTheTopWindowInsteadOfOpeningAHiddenQuitMenu) {
    Game g;
    g.ui().refreshOfflineGoldUI("1000");
    ASSERT_TRUE(g.shown(kOfflineGold));
    const int32_t gems = g.hero().diamondNum;
    g.engine().setBackKeyDown(true);
    g.step();
    g.engine().setBackKeyDown(false);
    g.step();
    EXPECT_FALSE(g.shown(kQuit));
    EXPECT_FALSE(g.shown(kOfflineGold)); // collected once, as its collect button does
    EXPECT_EQ(g.hero().diamondNum, gems);

    // With nothing open the key offers to quit, on top of everything.
    g.engine().setBackKeyDown(true);
    g.step();
    g.engine().setBackKeyDown(false);
    EXPECT_TRUE(g.shown(kQuit));
    EXPECT_EQ(g.top(), kQuit);
}

TEST(WindowStack, AReviveThatOpensOverTheOfflineGoldWaitsWithItsCountdownStopped) {
    Game g;
    g.ui().refreshOfflineGoldUI("1000");
    g.ui().openReviveWindow();
    EXPECT_FALSE(g.shown(kRevive));
    EXPECT_EQ(g.top(), kOfflineGold);
    const float left = g.ui().reviveCounterNum;
    g.run(20); // longer than the countdown
    EXPECT_FLOAT_EQ(g.ui().reviveCounterNum, left);

    g.tap(kOfflineGold + "/collectButton");
    EXPECT_TRUE(g.shown(kRevive));
    EXPECT_EQ(g.top(), kRevive);
    g.run(1);
    EXPECT_LT(g.ui().reviveCounterNum, left);
}

TEST(WindowStack, TheVideoAWindowNeedingAnAnswerPlaysOpensAboveIt) {
    Game g;
    g.ui().refreshOfflineGoldUI("1000");
    g.at(kShop).setActive(true); // waits
    g.at(kVideo).setActive(true);
    EXPECT_EQ(g.top(), kVideo);
    EXPECT_FALSE(g.stack().mustAnswerCovered());
    g.at(kVideo).setActive(false);
    g.at(kOfflineGold).setActive(false);
    EXPECT_EQ(g.top(), kShop);
}

// The cloud choice and the kept games used to be drawn below every stacked window, so their taps
// reached the shade and the windows above them.
TEST(WindowStack, TheCloudChoiceAndTheKeptGamesTakeTheirTapsAboveTheWindowsOpenBefore) {
    Game g;
    g.ui().openOptionMenu();
    g.ui().window<GameVersionsWindow>().openVersions();
    EXPECT_EQ(g.top(), kVersions);
    EXPECT_EQ(g.hitAt(kVersions + "/closeButton"), &g.at(kVersions + "/closeButton"));
    g.at(kShop).setActive(true); // waits for the kept games to be closed
    EXPECT_FALSE(g.shown(kShop));
    g.backKey();
    EXPECT_FALSE(g.shown(kVersions));
    EXPECT_EQ(g.top(), kShop);

    CloudChoice choice;
    choice.local.level = 9;
    choice.cloud.level = 3;
    choice.localIsMoreAdvanced = true;
    g.ui().window<CloudChoiceWindow>().showChoice(choice);
    EXPECT_EQ(g.top(), kChoice);
    for (const char* column : {"/localColumn/chooseButton", "/cloudColumn/chooseButton"})
        EXPECT_TRUE(inside(g.hitAt(kChoice + column), g.at(kChoice + column))) << column;
    g.backKey(); // it has no way out but its two buttons
    EXPECT_TRUE(g.shown(kChoice));
    g.ui().showQuitMenu(); // nor does the back key's quit menu cover it
    EXPECT_EQ(g.top(), kChoice);
    EXPECT_FALSE(g.shown(kQuit));
    g.tap(kChoice + "/localColumn/chooseButton");
    EXPECT_FALSE(g.shown(kChoice));
    EXPECT_EQ(g.top(), kShop);
}

// A boss fight lost while the offline gold is open: the revive waits, and once it shows, the
// video it asks for plays above every window; what opens during the video waits for its end.
TEST(WindowStack, TheReviveVideoShowsAboveEveryWindowAndWhatOpensMeanwhileWaits) {
    Game g;
    ASSERT_TRUE(g.videoReady());
    g.ui().openOptionMenu();
    g.ui().refreshOfflineGoldUI("1000");
    g.ui().openReviveWindow();
    EXPECT_FALSE(g.shown(kRevive));
    g.tap(kOfflineGold + "/collectButton");
    ASSERT_EQ(g.top(), kRevive);
    ASSERT_TRUE(g.shown(kRevive + "/okButton"));
    g.tap(kRevive + "/okButton");
    g.run(0.5);
    ASSERT_TRUE(g.shown(kVideo));
    EXPECT_EQ(g.top(), kVideo);
    EXPECT_TRUE(inside(g.hitAt(kVideo), g.at(kVideo)));
    EXPECT_TRUE(inside(g.hitAt("Canvas/optionMenu/closeBtn"), g.at(kVideo)));
    g.at(kShop).setActive(true);
    EXPECT_FALSE(g.shown(kShop));
    g.run(10); // the video's end
    EXPECT_FALSE(g.shown(kVideo));
    EXPECT_TRUE(g.game().hasRevivedOnce());
    EXPECT_EQ(g.top(), kShop);
}

// The offline gold's tripling video plays above the window it answers.
TEST(WindowStack, TheOfflineGoldVideoPlaysAboveTheOfflineGold) {
    Game g;
    ASSERT_TRUE(g.videoReady());
    g.game().offlineGoldNum = 1000;
    g.ui().refreshOfflineGoldUI("1000");
    g.tap(kOfflineGold + "/doubleButton");
    g.run(0.5);
    ASSERT_TRUE(g.shown(kVideo));
    EXPECT_EQ(g.top(), kVideo);
    EXPECT_FALSE(g.stack().mustAnswerCovered());
}

// Every window dims what lies below it with the one shade, which also takes the taps there.
TEST(WindowStack, TheShadeLiesUnderTheTopWindowAndTakesTheTapsBelowIt) {
    Game g;
    fb::Object& shade = g.at("Canvas/bgMask");
    EXPECT_FALSE(shade.activeSelf());
    g.at(kShop).setActive(true);
    ASSERT_TRUE(shade.activeSelf());
    const auto order = [&](const std::string& path) { return g.at(path).getComponent<fb::Canvas>()->sortOrder(); };
    EXPECT_EQ(shade.getComponent<fb::Canvas>()->sortOrder(), order(kShop) - 1);
    EXPECT_EQ(g.hitAt("Canvas/HUD/bottomBar/heroBtn"), &shade);
    g.at("Canvas/optionMenu").setActive(true);
    EXPECT_GT(shade.getComponent<fb::Canvas>()->sortOrder(), order(kShop));
    EXPECT_LT(shade.getComponent<fb::Canvas>()->sortOrder(), order("Canvas/optionMenu"));
    g.at("Canvas/optionMenu").setActive(false);
    EXPECT_EQ(shade.getComponent<fb::Canvas>()->sortOrder(), order(kShop) - 1);
    g.at(kShop).setActive(false);
    EXPECT_FALSE(shade.activeSelf());
}

TEST(WindowStack, TheLastOpenedDrawsLast) {
    Game g;
    g.at(kShop).setActive(true);
    g.at("Canvas/optionMenu").setActive(true);
    const fb::DrawList list = fb::buildDrawList(g.engine());
    // The option menu's panel is drawn after every command of the shop.
    auto lastOf = [&](const fb::Object& o) {
        const fb::Rect r = o.uiFrame().drawn();
        size_t last = 0;
        for (size_t i = 0; i < list.commands.size(); ++i)
            if (const fb::Rect& c = list.commands[i].rect; c.x == r.x && c.y == r.y && c.w == r.w && c.h == r.h)
                last = i;
        return last;
    };
    EXPECT_GT(lastOf(g.at("Canvas/optionMenu")), lastOf(g.at(kShop)));
}

} // namespace
} // namespace forgebound

#include "ui/WindowStack.h"
#include "core/defaultSaveEntries.h"
#include "core/mergeGameController.h"
#include "tests/support/GameHarness.h"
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

/*
 * Drives the window that opens boss boxes through the real game scene, started on a save written
 * for each test. The boxes live in the save record as a list of types, and the selected index
 * lives in the ammunition controller, so the window, the controller and the tests all act on the
 * same two values. Opening a box records its type, takes the gems or waits for a video, and then
 * removes the entry and corrects the index. The last test checks that correction alone, without an
 * engine.
 */
#include "ui/DropBoxWindow.h"
#include "core/AmmunitionBoxes.h"
#include "core/mergeGameController.h"
#include "tests/support/GameHarness.h"
#include "ui/mergeUIController.h"

#include "backends/services/LocalAds.h"
#include "backends/services/LocalAnalytics.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Services.h"
#include "platform/Text.h"

#include <gtest/gtest.h>

#include <vector>

namespace forgebound {
namespace {

const char* const kWindow = "Canvas/selectDropBoxWindow";

// Stands in for the ammunition controller: remembers the boxes it opened.
class FakeAmmunition : public fb::ComponentOf<FakeAmmunition>, public AmmunitionBoxes {
public:
    static constexpr const char* kTypeName = "FakeAmmunition";
    std::vector<int32_t> opened;
    // The gem amounts in the tests are built on this price: 70 gems pay for two boxes and leave
    // 10.
    int32_t price = 30;
    int32_t select = 0;

    void getAmunitions(int32_t boxType) override { opened.push_back(boxType); }
    int32_t openDropBoxDiamondValue() const override { return price; }
    // Returned by reference, so the arrows and the removal of a box change the very index that a
    // test reads or sets through select.
    int32_t& currOpenBoxSelectIndex() override { return select; }
    // Removes the selected entry from the live save record. getAmunitions only notes the type, so
    // a box that was opened but not finished would still be in the list.
    void finishOpenDropBox() override {
        removeOpenedBox(engine().singleton<mergeGameController>()->saveRecord().gameData.monsterBossDropBox, select);
    }
};

class BossBoxes : public GameHarness {
public:
    // The save must be written before the engine starts, because the scene loads it. The
    // controller is replaced after that, and the closing step gives the scene a frame with the
    // replacement in place.
    explicit BossBoxes(std::vector<int32_t> boxes, int32_t gems, bool withAmmunition = true) {
        std::filesystem::path dir = freshTestDir("dropbox");
        gameSaveData save;
        save.initGameSaveData();
        save.gameData.mapUnlocked[0] = true;
        save.gameData.gameLevel = save.gameData.gameLevel1 = 1;
        auto& e = save.gameData.heroGameAttri.heroEquipment;
        e.weaponCurrUse.ID = 1; // past the first tutorial
        e.armorCurrUse.type = EQUIPMENT_SPRITE_TYPE::ARMOR;
        e.helmetCurrUse.type = EQUIPMENT_SPRITE_TYPE::HELMET;
        e.currWeaponCellNum = e.currArmorCellNum = e.currHelmetCellNum = 4;
        save.gameData.heroGameAttri.diamondNum = gems;
        save.gameData.monsterBossDropBox = std::move(boxes);
        writeSave(dir, save);
        startEngine(FB_SOURCE_DIR "/data", dir, "English", "mergeScene");
        if (withAmmunition) {
            fb::Object& holder = engine().createObject("ammunition");
            ammo = &holder.addComponent<FakeAmmunition>();
            // The game holds the controller through its object's reference, so the fake needs an
            // object of its own in the scene.
            game().amunitionController = holder.ref();
        } else {
            game().amunitionController = {}; // the scene's own controller taken away
        }
        step();
    }

    DropBoxWindow& window() { return ui().window<DropBoxWindow>(); }
    std::string text(const std::string& child) {
        return at(std::string(kWindow) + "/" + child).getComponent<fb::Text>()->text();
    }
    bool interactable(const std::string& child) {
        return at(std::string(kWindow) + "/" + child).getComponent<fb::Button>()->interactable();
    }
    // The live list, not a copy: a test can add a box here, and the window sees it at its next
    // refresh.
    std::vector<int32_t>& boxes() { return game().saveRecord().gameData.monsterBossDropBox; }

    FakeAmmunition* ammo = nullptr;
};

TEST(DropBoxWindow, TheArrowsWrapAroundTheList) {
    BossBoxes g({0, 1, 2}, 0);
    g.at("Canvas/bossBoxBtn").getComponent<fb::Button>()->click();
    ASSERT_TRUE(g.shown(kWindow));
    EXPECT_EQ(g.text("treasure_title_txt"), "1/3");
    EXPECT_EQ(g.text("treasure_name_txt"), "Bronze Box");
    // Set straight to the last index, so the step right (1) has to wrap from 2 to 0, and the step
    // left (0) from 0 back to 2.
    g.ammo->select = 2;
    g.window().selectDropBoxLeftOrRight(1);
    EXPECT_EQ(g.text("treasure_title_txt"), "1/3");
    g.window().selectDropBoxLeftOrRight(0);
    EXPECT_EQ(g.text("treasure_title_txt"), "3/3");
    EXPECT_EQ(g.text("treasure_name_txt"), "Golden Box");
    EXPECT_FALSE(g.interactable("diamondButton")) << "no gems";
}

TEST(DropBoxWindow, ABoxPaidByGemsOpensOnceAndItsGemsAreTakenOnce) {
    // Gems by step: 70 - 30 = 40, 40 - 30 = 10, and then 10 is below the price, so the third
    // attempt is refused.
    BossBoxes g({0, 1, 2}, 70);
    g.window().openDropBoxSelectWindow();
    g.window().selectDropBoxLeftOrRight(0); // the third box
    EXPECT_TRUE(g.interactable("diamondButton"));
    g.at(std::string(kWindow) + "/diamondButton").getComponent<fb::Button>()->click();
    EXPECT_EQ(g.ammo->opened, std::vector<int32_t>{2});
    EXPECT_EQ(g.hero().diamondNum, 40);
    EXPECT_EQ(g.boxes(), (std::vector<int32_t>{0, 1}));
    // Index 2 fell outside the two boxes left and moved to 1, so the title reads 2/2 and the next
    // opening takes type 1.
    EXPECT_EQ(g.text("treasure_title_txt"), "2/2");
    g.window().dropBoxOpenClick(0);
    EXPECT_EQ(g.hero().diamondNum, 10);
    g.boxes().push_back(2);         // won meanwhile; the refused tap still shows the window as it is now
    g.window().dropBoxOpenClick(0); // too few gems left: nothing opens
    EXPECT_EQ(g.text("treasure_title_txt"), "1/2");
    EXPECT_TRUE(g.shown(kWindow));
    EXPECT_EQ(g.ammo->opened, (std::vector<int32_t>{2, 1}));
    EXPECT_EQ(g.hero().diamondNum, 10);
    EXPECT_FALSE(g.interactable("diamondButton"));
    // The refused tap is not counted.
    EXPECT_EQ(g.window().bossBoxesOpened(), 2);
}

TEST(DropBoxWindow, AWatchedVideoOpensTheSelectedBoxAndAnAbandonedOneOpensNothing) {
    BossBoxes g({0, 1}, 0);
    g.window().openDropBoxSelectWindow();
    // The local video simulator has a video ready a moment after start-up.
    for (int i = 0; i < 600 && !g.interactable("ADButton"); ++i) {
        // The button is read only after a refresh, since the window is redrawn by hand here. The
        // limit of 600 frames keeps a video that never gets ready from hanging the test.
        g.step();
        g.window().refreshDropBoxSelectWindowUI();
    }
    ASSERT_TRUE(g.interactable("ADButton"));
    EXPECT_FALSE(g.interactable("diamondButton")) << "no gems";
    // Casting to a reference throws if another backend is installed, so the test fails here and
    // not on a null pointer later.
    auto& ads = dynamic_cast<fb::LocalAds&>(g.engine().services().ads());
    auto& analytics = dynamic_cast<fb::LocalAnalytics&>(g.engine().services().analytics());
    auto asked = [&] {
        int n = 0;
        // Adds 1 for each event of that name; an event without a name counts as an empty one and
        // adds 0.
        for (const fb::Json& e : analytics.recent()) n += e.value("name", "") == "OpenDropBoxByADS";
        return n;
    };
    // Argument 1 asks for the video, 0 pays with gems.
    g.window().dropBoxOpenClick(1);
    EXPECT_EQ(asked(), 1) << "the video is counted at the tap";
    // One second lets the video get going before it is closed; the five seconds after that would
    // reveal a late reward.
    g.run(1);
    ads.closeEarly();
    g.run(5);
    EXPECT_TRUE(g.ammo->opened.empty()) << "a video closed early pays nothing";
    for (int i = 0; i < 600 && !g.interactable("ADButton"); ++i) {
        g.step();
        g.window().refreshDropBoxSelectWindowUI();
    }
    g.window().dropBoxOpenClick(1);
    g.run(10);
    EXPECT_EQ(g.ammo->opened, std::vector<int32_t>{0});
    EXPECT_EQ(g.boxes(), std::vector<int32_t>{1});
    EXPECT_EQ(g.hero().diamondNum, 0);
}

TEST(DropBoxWindow, OpeningTheLastBoxClosesTheWindow) {
    // 30 gems are exactly the price, so this also covers paying with nothing left over.
    BossBoxes g({1}, 30);
    g.window().openDropBoxSelectWindow();
    EXPECT_FALSE(g.interactable("LeftButton"));
    g.window().dropBoxOpenClick(0);
    EXPECT_TRUE(g.boxes().empty());
    EXPECT_FALSE(g.shown(kWindow));
    g.step();
    EXPECT_FALSE(g.at("Canvas/bossBoxBtn").getComponent<fb::Button>()->interactable());
}

TEST(DropBoxWindow, WithoutAnAmmunitionControllerTheBoxesWaitAndNoGemsAreTaken) {
    // ammo stays null in this game, so this test must not read through it.
    BossBoxes g({0, 2}, 500, false);
    g.window().openDropBoxSelectWindow();
    EXPECT_FALSE(g.interactable("diamondButton"));
    g.window().dropBoxOpenClick(0);
    EXPECT_EQ(g.boxes().size(), 2u);
    EXPECT_EQ(g.hero().diamondNum, 500);
}

TEST(DropBoxWindow, RemovingTheLastSelectedBoxKeepsTheSelectionInside) {
    struct Case {
        std::vector<int32_t> boxes;
        int32_t selected, selectedAfter;
    };
    // The index moves only when it pointed at the last entry and another is left: 2 of three
    // becomes 1, while 0 stays 0 even when the list empties. An index already outside, 5 of two,
    // is left as it is.
    for (Case c : {Case{{0, 1, 2}, 2, 1}, Case{{0, 1, 2}, 0, 0}, Case{{0}, 0, 0}, Case{{0, 1}, 5, 5}}) {
        std::vector<int32_t> boxes = c.boxes;
        int32_t s = c.selected;
        AmmunitionBoxes::removeOpenedBox(boxes, s);
        EXPECT_EQ(s, c.selectedAfter) << "from " << c.selected << " of " << c.boxes.size();
    }
}

} // namespace
} // namespace forgebound

/*
 * Plays the merge scene as a player would and checks what its interface shows: the head-up
 * display, price buttons, shop list, video waits, unlock notices, options and hero menu. Each game
 * starts from a save written to a fresh directory, and tests then tap, drag or set hero values
 * directly. A value set directly is not seen by the interface until a refresh is called, while
 * purchases and coins made through the game bring their own redraw. Several checks depend on time,
 * so the frames and seconds run between an action and its check are part of the test.
 */
#include "ui/mergeUIController.h"
#include "app/GameSetup.h"
#include "core/GameEvents.h"
#include "core/STGDataController.h"
#include "core/defaultSaveEntries.h"
#include "core/mergeGameController.h"
#include "tests/support/GameHarness.h"
#include "ui/HudView.h"
#include "ui/PriceButton.h"
#include "ui/ShopWindow.h"

#include "platform/Button.h"
#include "platform/DrawList.h"
#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/Image.h"
#include "platform/SaveFiles.h"
#include "platform/Settings.h"
#include "platform/Text.h"
#include "platform/Toggle.h"
#include "platform/UiLayout.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace forgebound {
namespace {

namespace fs = std::filesystem;

// The colours the stat texts take: red below a third of the best level, yellow below half of it,
// white otherwise.
const fb::Color kRed{1, 0, 0, 1}, kYellow{1, 1, 0, 1}, kWhite{1, 1, 1, 1};

// A saved game past the first run: worn weapon level 8, armor level 2, helmet level 5, and two
// weapons of level 8 on the weapon board, ready to merge.
gameSaveData savedGame() {
    gameSaveData save;
    save.initGameSaveData();
    save.gameData.mapUnlocked[0] = true;
    save.gameData.gameLevel = save.gameData.gameLevel1 = 12;
    auto& e = save.gameData.heroGameAttri.heroEquipment;
    // IDs count from 0 and levels on screen from 1, so ID 7 is level 8.
    e.weaponCurrUse = {7, EQUIPMENT_SPRITE_TYPE::MELEE_WEAPON_1H, EQUIPMENT_CLASS::NORMAL, 0};
    e.armorCurrUse = {1, EQUIPMENT_SPRITE_TYPE::ARMOR, EQUIPMENT_CLASS::NORMAL, 0};
    e.helmetCurrUse = {4, EQUIPMENT_SPRITE_TYPE::HELMET, EQUIPMENT_CLASS::NORMAL, 0};
    e.currWeaponCellNum = e.currArmorCellNum = e.currHelmetCellNum = 4;
    // The last number is the board cell: these two lie in cells 0 and 1, which the merge test
    // drags together.
    e.weaponInUI.push_back({7, EQUIPMENT_SPRITE_TYPE::MELEE_WEAPON_1H, EQUIPMENT_CLASS::NORMAL, 0});
    e.weaponInUI.push_back({7, EQUIPMENT_SPRITE_TYPE::MELEE_WEAPON_1H, EQUIPMENT_CLASS::NORMAL, 1});
    save.gameData.heroGameAttri.moneyNum = 5;
    return save;
}

// The game scene loaded over a saved game, in a temporary save directory.
class Game : public GameHarness {
public:
    // The default save is built anew for each call, so a test that changes its game leaves nothing
    // behind for the next one.
    explicit Game(const gameSaveData& save = savedGame(), std::string language = "English") {
        fs::path dir = freshTestDir("ui");
        writeSave(dir, save);
        startEngine(FB_SOURCE_DIR "/data", dir, std::move(language), "mergeScene");
        // The boards from the save data, as loading builds them; building them again is harmless.
        ui().creatEquipCell();
        step();
    }

    // The same game started again, as a new process on the same save directory.
    void restart() {
        fs::path dir = engine_->config().saveDir; // the engine that holds it goes first
        startEngine(FB_SOURCE_DIR "/data", dir, "English", "mergeScene");
    }

    // Returns a reference into the text component. Copy it to compare an old text with a later
    // one, as the next frame may rewrite it.
    const std::string& text(const std::string& path) { return at(path).getComponent<fb::Text>()->text(); }
    fb::Color textColor(const std::string& path) { return at(path).getComponent<fb::Text>()->color(); }
    bool interactable(const std::string& path) { return at(path).getComponent<fb::Button>()->interactable(); }

    // A drag with the pointer, as a player would do it, a frame per event.
    void drag(const std::string& from, const std::string& to) {
        // Both centres are read before the press, so a target that moves during the drag is not
        // followed. The five moves cover a fifth of the way each and the last one ends exactly on
        // b.
        fb::Vec2 a = centre(from), b = centre(to);
        engine_->events().pointerDown(0, a);
        step();
        for (int i = 1; i <= 5; ++i) {
            engine_->events().pointerMove(0, {a.x + (b.x - a.x) * i / 5, a.y + (b.y - a.y) * i / 5});
            step();
        }
        engine_->events().pointerUp(0, b);
        step();
    }
};

const std::string kHud = "Canvas/HUD/";
const std::string kWeapons = "Canvas/Board/weaponGroup/";
const std::string kMenu = "Canvas/heroUpdateMenu/window/";

// Alpha is not compared, so a faded text of the right colour still passes.
void expectColor(fb::Color actual, fb::Color expected, const std::string& what) {
    EXPECT_FLOAT_EQ(actual.r, expected.r) << what;
    EXPECT_FLOAT_EQ(actual.g, expected.g) << what;
    EXPECT_FLOAT_EQ(actual.b, expected.b) << what;
}

// ---------------------------------------------------------------- head-up display

TEST(Hud, AMergeShowsTheNewValuesColoursAndBadges) {
    Game g;
    EXPECT_EQ(g.text(kHud + "topBar/levelBg/mergeLevelTxt"), "12-1");
    EXPECT_EQ(g.text(kHud + "topBar/mergeMoneyTxt"), "5");
    EXPECT_EQ(g.text(kWeapons + "cell0/itemLevelBg/levelTxt"), "8");
    // An empty cell shows level 0.
    EXPECT_EQ(g.text(kWeapons + "cell2/itemLevelBg/levelTxt"), "0");
    // Best level 8: the armor's level 2 is not below a third (2), but below half (4).
    expectColor(g.textColor(kHud + "statsBar/defense/mergeDefenseTxt"), kYellow, "armor before");

    // Two weapons of ID 7 become one of ID 8 in the target cell. It is better than the worn one,
    // so it is also put on.
    g.drag(kWeapons + "cell0/mergeItem", kWeapons + "cell1");

    // The colour limits below follow from this level, so the test stops here if the merge failed.
    ASSERT_EQ(g.hero().heroEquipment.weaponCurrUse.ID, 8);
    STGDataController& formulas = g.game().data();
    EXPECT_EQ(g.text(kHud + "statsBar/dps/mergeDpsTxt"), formulas.changeBigNumToShortStr(g.game().totalHeroDPS));
    // Without this, the comparison above would also pass if the damage had never been computed and
    // both sides were 0.
    EXPECT_NE(g.text(kHud + "statsBar/dps/mergeDpsTxt"), "0");
    // Best level 9: a third is 3, half 4 (4.5 truncated): armor 2 red, helmet 5 and weapon white.
    expectColor(g.textColor(kHud + "statsBar/defense/mergeDefenseTxt"), kRed, "armor");
    // Level 5 is not below the half, 4, so the helmet stays white.
    expectColor(g.textColor(kHud + "statsBar/accuracy/mergeAccuracyTxt"), kWhite, "helmet");
    expectColor(g.textColor(kHud + "statsBar/dps/mergeDpsTxt"), kWhite, "weapon");
    EXPECT_EQ(g.text(kWeapons + "cell0/itemLevelBg/levelTxt"), "0");
    EXPECT_EQ(g.text(kWeapons + "cell1/itemLevelBg/levelTxt"), "9");
    fb::Color badge = g.at(kWeapons + "cell1/itemLevelBg/interalBg").getComponent<fb::Image>()->color();
    // The colour table is indexed by the level shown, 9, not by the ID, 8.
    expectColor(badge, g.ui().mergeItemLevelBgColor[9], "badge of level 9");
}

TEST(Hud, WritesAccuracyDefenseAndGemsInTheirForms) {
    struct Case {
        float accuracy;
        double defence;
        int32_t gems;
        const char *accuracyText, *defenseText, *gemText;
    };
    // The defense text includes 200 on top of the field: 800 gives 1000, written 1.00K, and 425810
    // - 200 gives 425810, rounded to 426K. Accuracy is a fraction shown as a percentage, and gems
    // are written in full however many there are.
    const Case cases[] = {
        {1.0f, 0, 0, "100.00%", "200", "0"},
        {0.875f, 800, 12, "87.50%", "1.00K", "12"},
        {0.2f, 1e6 - 200, 123456, "20.00%", "1.00M", "123456"},
        {0.5f, 425810 - 200, 7, "50.00%", "426K", "7"}, // three digits, to fit the narrow box
    };
    // One game serves all rows, so the gem text starts each count from the row before: up to
    // 123456, then down to 7.
    Game g;
    for (const Case& c : cases) {
        g.hero().accuracy = c.accuracy;
        g.hero().defence = c.defence;
        g.hero().diamondNum = c.gems;
        g.ui().refreshGameStatusIndicatorUI();
        EXPECT_EQ(g.text(kHud + "statsBar/accuracy/mergeAccuracyTxt"), c.accuracyText);
        EXPECT_EQ(g.text(kHud + "statsBar/defense/mergeDefenseTxt"), c.defenseText);
        g.run(0.5); // the gems count up to their value
        EXPECT_EQ(g.text(kHud + "topBar/mergeDiamondTxt"), c.gemText);
    }
}

TEST(Hud, TheAddItemButtonFollowsTheGold) {
    Game g;
    const std::string button = "Canvas/Board/addNewItemBtn";
    // Read from the save and not written as a number, so the test holds when prices are tuned.
    const double price = g.hero().heroEquipment.currBuyWeaponCostNum;
    EXPECT_EQ(g.text(button + "/levelBg/levelTxt"), std::to_string(g.hero().heroEquipment.currBuyWeaponItemID + 1));
    EXPECT_EQ(g.text(button + "/costTxt"), g.game().data().changeBigNumToGameStr(price));
    // Half a coin short is still short, while exactly the price, below, is enough.
    g.hero().moneyNum = price - 0.5;
    g.ui().refreshGameStatusIndicatorUI();
    EXPECT_FALSE(g.interactable(button));
    g.hero().moneyNum = price;
    g.ui().refreshGameStatusIndicatorUI();
    EXPECT_TRUE(g.interactable(button));
}

// Collects coins in its update, as flying coins arrive together in one frame.
class coinShower : public fb::ComponentOf<coinShower> {
public:
    static constexpr const char* kTypeName = "coinShower";
    int coins = 0;
    // Updates have to be switched on for the engine to call update.
    coinShower() { setUpdates(true); }
    void update() override {
        mergeGameController* g = engine().singleton<mergeGameController>();
        // Counts down to 0, so a burst lasts one frame and the frames after it add nothing.
        for (; coins > 0; --coins) g->gameAddMoney(10, false);
    }
};

TEST(Hud, ManyCoinsInOneFrameRedrawItOnceAtTheEndOfThatFrame) {
    Game g;
    const std::string button = "Canvas/Board/addNewItemBtn";
    const double price = g.hero().heroEquipment.currBuyWeaponCostNum;
    // 100 under the price, which the 30 coins of 10 pass partway through the burst. The button can
    // only turn on if the redraw sees the later coins too.
    g.hero().moneyNum = price - 100;
    g.ui().refreshGameStatusIndicatorUI();
    ASSERT_FALSE(g.interactable(button));
    const HudView& hud = g.ui().window<HudView>();
    coinShower& shower = g.at("Canvas").addComponent<coinShower>();
    g.step(); // it starts
    // Taken after the component's first frame, so redraws from loading and starting are not
    // counted.
    const int64_t redraws = hud.redraws();
    shower.coins = 30;
    g.step();
    EXPECT_EQ(hud.redraws(), redraws + 1) << "one redraw for the frame's coins";
    EXPECT_TRUE(g.interactable(button)) << "the redraw showed the last purse before the next frame";
    g.step();
    EXPECT_EQ(hud.redraws(), redraws + 1) << "a frame without changes draws nothing";
}

// Runs a call in its update, as a tap is handled inside a frame, and notes the HUD's redraws
// just after it.
class callInFrame : public fb::ComponentOf<callInFrame> {
public:
    static constexpr const char* kTypeName = "callInFrame";
    std::function<void()> call;
    // Stays -1 until a call has run, so a call that never happened cannot match a real count.
    int64_t redrawsAfterCall = -1;
    callInFrame() { setUpdates(true); }
    void update() override {
        if (!call) return;
        call();
        // Cleared after the call, so each function assigned runs in one frame only.
        call = nullptr;
        redrawsAfterCall = engine().singleton<mergeGameController>() ? hudRedraws() : -1;
    }
    int64_t hudRedraws() const {
        return mergeUIController::of(*engine().singleton<mergeGameController>())->window<HudView>().redraws();
    }
};

// A paid purchase leaves its redraw to the end of the frame, where it is joined with the change of
// the purse. A refusal changes no purse, so it redraws during the call. Either way the frame ends
// with exactly one redraw more.
TEST(Hud, APaidPurchaseRedrawsOnceWithItsPurseAndARefusedOneAtOnce) {
    struct Case {
        const char* what;
        double gold;
        // A plain function pointer: the lambdas in the table capture nothing and get the game
        // passed in.
        void (*buy)(mergeGameController&);
        bool paid;
    };
    const Case cases[] = {
        {"a hero attribute", 1e12, [](mergeGameController& g) { g.updateHeroAttri(1); }, true},
        {"a hero attribute refused", 0, [](mergeGameController& g) { g.updateHeroAttri(1); }, false},
        {"a boost skill level", 1e12, [](mergeGameController& g) { g.updateHeroSkill(0); }, true},
        {"a boost skill level refused", 0, [](mergeGameController& g) { g.updateHeroSkill(0); }, false},
        {"a cell", 1e12, [](mergeGameController& g) { mergeUIController::of(g)->addNewCell(0, false); }, true},
    };
    for (const Case& c : cases) {
        // A new game for each case, so gold, levels and redraw counts do not carry over.
        Game g;
        g.hero().moneyNum = c.gold;
        callInFrame& caller = g.at("Canvas").addComponent<callInFrame>();
        // Lets the component start before the count is taken.
        g.step();
        const int64_t before = g.ui().window<HudView>().redraws();
        const double goldBefore = g.hero().moneyNum;
        caller.call = [&] { c.buy(g.game()); };
        g.step();
        EXPECT_EQ(g.hero().moneyNum < goldBefore, c.paid) << c.what;
        // With a count of n before, a paid case reads n here and n + 1 after the frame; a refused
        // one reads n + 1 both times.
        EXPECT_EQ(caller.redrawsAfterCall, c.paid ? before : before + 1) << c.what << ": during the call";
        EXPECT_EQ(g.ui().window<HudView>().redraws(), before + 1) << c.what << ": by the frame's end";
    }
}

TEST(Hud, TheGoldAndGemTextsCountUpToTheTrueValue) {
    Game g;
    const std::string gold = kHud + "topBar/mergeMoneyTxt", gems = kHud + "topBar/mergeDiamondTxt";
    g.hero().moneyNum = 123456789.0;
    g.hero().diamondNum = 250;
    g.ui().refreshGameStatusIndicatorUI();
    // Short enough to catch the count on its way; half a second, used further down, is enough to
    // finish it.
    g.run(0.1);
    // A copy, since the text goes on changing.
    const std::string goldOnTheWay = g.text(gold);
    EXPECT_NE(goldOnTheWay, g.game().data().changeBigNumToGameStr(123456789.0)) << "the gold jumped";
    EXPECT_NE(g.text(gems), "250") << "the gems jumped";
    // Neither the start nor the end value, so the text really is between them.
    EXPECT_NE(g.text(gems), "0");
    // A new value in the middle of a count takes over from what is shown, without starting at 0.
    g.hero().moneyNum = 1e12;
    g.ui().refreshGameStatusIndicatorUI();
    g.step();
    // The count goes on from the number shown, so it must not fall back to 5, the gold of the
    // save.
    EXPECT_NE(g.text(gold), "5");
    g.run(0.5);
    EXPECT_EQ(g.text(gold), g.game().data().changeBigNumToGameStr(1e12));
    EXPECT_EQ(g.text(gems), "250");
    // Spending counts down the same way and ends on the exact value.
    g.hero().diamondNum = 230;
    g.ui().refreshGameStatusIndicatorUI();
    g.run(0.5);
    EXPECT_EQ(g.text(gems), "230");
}

// The button is not interactable, yet a tap on it is still noticed: it shows the notice and leaves
// gold and board as they were.
TEST(PriceButtons, AnUnaffordableTapSaysWhatIsMissingAndBuysNothing) {
    struct Case {
        const char* language;
        const char* notice;
    };
    const Case cases[] = {{"English", "Not enough gold: 10 needed"}, {"ChineseSimplified", "金币不足：需要 10"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        gameSaveData save = savedGame();
        save.gameData.heroGameAttri.moneyNum = 3;
        // Fixed at 10, so the notice can be compared with a literal text in both languages.
        save.gameData.heroGameAttri.heroEquipment.currBuyWeaponCostNum = 10;
        Game g(save, c.language);
        const std::string button = "Canvas/Board/addNewItemBtn";
        // 3 gold against a price of 10.
        EXPECT_FALSE(g.interactable(button));
        expectColor(g.textColor(button + "/costTxt"), g.at(button).getComponent<PriceButton>()->warningColor, "price");
        EXPECT_FALSE(g.shown("Canvas/moneyShortNotice"));

        g.tap(button);
        EXPECT_TRUE(g.shown("Canvas/moneyShortNotice"));
        EXPECT_EQ(g.text("Canvas/moneyShortNotice/label"), c.notice);
        // The two weapons of the save, and no third one.
        EXPECT_EQ(g.hero().heroEquipment.weaponInUI.size(), 2u);
        EXPECT_EQ(g.hero().moneyNum, 3);
        g.run(2);
        EXPECT_FALSE(g.shown("Canvas/moneyShortNotice")) << "the notice goes by itself";

        // Rich enough again: the price takes the scene's colour back.
        g.hero().moneyNum = 10;
        // 10 gold against a price of 10: the exact amount is enough to clear the warning.
        g.ui().refreshGameStatusIndicatorUI();
        EXPECT_TRUE(g.interactable(button));
        expectColor(g.textColor(button + "/costTxt"), kWhite, "price");
    }
}

// Opens the shop's equipment page and returns the buy button of its first row sold for gold, or
// an empty path.
std::string openShopAtGoldRow(Game& g) {
    // This call toggles the window, so the function expects the shop to be closed.
    g.ui().window<ShopWindow>().openShopUpdateMenu();
    g.step();
    for (int slot = 0; slot < ShopWindow::kRowSlots; ++slot) {
        const std::string r = "Canvas/ShopWindows/shopUpdateMenu/equipPage/Viewport/Content/itemPurchaseBtn (" +
                              std::to_string(slot) + ")/Button";
        // Rows can be sold for other currencies, and the icon tells them apart. Whether the row is
        // shown is tested first, so an unused slot is passed over.
        if (g.shown(r) && g.at(r + "/coin_icon").getComponent<fb::Image>()->sprite() == "gold") return r;
    }
    // Callers have to check for the empty path before using it.
    return {};
}

// A window hears a video's result only when it said it waits for that video, once each time.
TEST(VideoWaits, AResultReachesOnlyTheWindowsThatWaitForItOnce) {
    // Keeps both kinds of result in one list with different prefixes, so a result delivered
    // through the wrong function shows up in the comparison.
    struct Heard : VideoRewardReceiver {
        std::vector<std::string> results;
        void videoResult(VIDEO_ADS_REWARD_TYPE type, bool watched) override {
            results.push_back("video " + std::to_string(static_cast<int>(type)) + (watched ? " watched" : " closed"));
        }
        void watchResult(VIDEO_WATCH_FLAG flag, bool watched) override {
            results.push_back("flag " + std::to_string(static_cast<int>(flag)) + (watched ? " watched" : " closed"));
        }
    } cell, box;
    Game g;
    mergeUIController& ui = g.ui();
    ui.awaitVideo(cell, VIDEO_ADS_REWARD_TYPE::BUY_MERGE_CELL);
    ui.awaitVideo(cell, VIDEO_ADS_REWARD_TYPE::BUY_MERGE_CELL); // asked twice, heard once
    ui.awaitVideo(box, VIDEO_WATCH_FLAG::OPEN_DROP_BOX);
    // One result of each kind that neither window asked for; both have to be dropped.
    ui.videoResult(VIDEO_ADS_REWARD_TYPE::BOSS_FIGHT_REVIVE, true);
    ui.watchResult(VIDEO_WATCH_FLAG::SHOP_GET_CASH, true);
    EXPECT_TRUE(cell.results.empty());
    EXPECT_TRUE(box.results.empty());
    // A closed video uses up the wait just as a watched one does, so the watched result that
    // follows finds no listener.
    ui.videoResult(VIDEO_ADS_REWARD_TYPE::BUY_MERGE_CELL, false);
    ui.videoResult(VIDEO_ADS_REWARD_TYPE::BUY_MERGE_CELL, true); // nobody waits any more
    ui.watchResult(VIDEO_WATCH_FLAG::OPEN_DROP_BOX, true);
    EXPECT_EQ(cell.results,
              std::vector<std::string>{
                  "video " + std::to_string(static_cast<int>(VIDEO_ADS_REWARD_TYPE::BUY_MERGE_CELL)) + " closed"});
    // The 2 is the value of OPEN_DROP_BOX written out, so changing the order of that enum breaks
    // this line.
    EXPECT_EQ(box.results, std::vector<std::string>{"flag 2 watched"});
}

// With the weapon of level 20 worn the shop lists twelve rows, more than its view holds: the rows
// below it are clipped and take no taps until a drag over the list brings them up.
TEST(ShopWindow, TheEquipmentListClipsAtItsViewAndScrollsOverItsShownRows) {
    gameSaveData save = savedGame();
    // ID 19 is level 20.
    save.gameData.heroGameAttri.heroEquipment.weaponCurrUse.ID = 19;
    save.gameData.heroGameAttri.moneyNum = 1e12;
    Game g(save);
    g.ui().window<ShopWindow>().openShopUpdateMenu();
    g.run(0.5);
    const std::string list = "Canvas/ShopWindows/shopUpdateMenu/equipPage/Viewport";
    // Slots count from 0, so 11 is the twelfth row.
    const std::string last = list + "/Content/itemPurchaseBtn (11)";
    ASSERT_TRUE(g.shown(last));
    const fb::Rect view = g.at(list).uiFrame().drawn();
    // 12 * 88 - 4 = 1052: each row takes 88, and the last one lacks the 4 that separates it from a
    // next row.
    EXPECT_FLOAT_EQ(g.at(list + "/Content").uiFrame().drawn().h, 12 * 88 - 4);
    // y grows downwards here, so a larger value than the view's lower edge means the row is below
    // it.
    EXPECT_GT(g.centre(last).y, view.y + view.h);
    fb::Object* hit = g.engine().events().raycast(g.centre(last + "/Button"));
    // Hitting nothing, or something else at that point, is fine; only a hit inside the clipped row
    // is wrong.
    EXPECT_FALSE(hit && hit->isChildOf(&g.at(last))) << "a clipped row takes a tap";
    bool clipped = false;
    // Looks for a clip with exactly the view's rectangle among the draw commands, because blocked
    // taps alone would not prove that the rows are hidden.
    for (const fb::DrawCommand& c : fb::buildDrawList(g.engine()).commands)
        clipped = clipped || (c.kind == fb::DrawCommand::Kind::PushClip && c.rect == view);
    EXPECT_TRUE(clipped) << "the rows are drawn clipped to the list's view";

    // A drag up past the end stops at the last row, inside the view.
    for (int i = 0; i < 3; ++i) g.drag(list + "/Content/itemPurchaseBtn (6)", list + "/Content/itemPurchaseBtn (1)");
    const fb::Rect row = g.at(last).uiFrame().drawn();
    // The lower edges meet within one unit, so the list neither stops short nor scrolls past its
    // end.
    EXPECT_NEAR(row.y + row.h, view.y + view.h, 1);
    hit = g.engine().events().raycast(g.centre(last + "/Button"));
    // The ray may meet the button itself or a child drawn on it, such as its price; both count as
    // the button.
    EXPECT_TRUE(hit && (hit == &g.at(last + "/Button") || hit->isChildOf(&g.at(last + "/Button"))));

    // The list starts at its newest rows when the shop opens again.
    g.ui().window<ShopWindow>().openShopUpdateMenu(); // closes it
    g.ui().window<ShopWindow>().openShopUpdateMenu();
    g.run(0.5);
    // The first row is back at the top edge, so the earlier scroll position was not kept.
    EXPECT_NEAR(g.at(list + "/Content/itemPurchaseBtn (0)").uiFrame().drawn().y, view.y, 1);
}

TEST(PriceButtons, AShopRowShortOfGoldLooksShortAndATapSaysItsPrice) {
    gameSaveData save = savedGame();
    // With no gold at all, any row with a price in gold is too expensive, whichever one the shop
    // lists first.
    save.gameData.heroGameAttri.moneyNum = 0;
    Game g(save);
    const std::string row = openShopAtGoldRow(g);
    ASSERT_FALSE(row.empty()) << "no row sold for gold";
    EXPECT_FALSE(g.interactable(row));
    expectColor(g.textColor(row + "/money_num"), g.at(row).getComponent<PriceButton>()->warningColor, "price");

    g.tap(row);
    EXPECT_TRUE(g.shown("Canvas/moneyShortNotice"));
    // The expected price is read from the row, so the notice and the row have to write it in the
    // same form.
    EXPECT_EQ(g.text("Canvas/moneyShortNotice/label"), "Not enough gold: " + g.text(row + "/money_num") + " needed");
    EXPECT_EQ(g.hero().heroEquipment.weaponInUI.size(), 2u) << "nothing bought";

    g.hero().moneyNum = 1e9;
    g.ui().refreshGameStatusIndicatorUI();
    EXPECT_TRUE(g.interactable(row));
    expectColor(g.textColor(row + "/money_num"), kWhite, "price");
}

TEST(PriceButtons, AShopRowTappedAfterTheGoldWentSaysItsPriceOnceAndBuysNothing) {
    gameSaveData save = savedGame();
    save.gameData.heroGameAttri.moneyNum = 1e9;
    Game g(save);
    const std::string row = openShopAtGoldRow(g);
    ASSERT_TRUE(!row.empty() && g.interactable(row)) << "no row sold for gold that the gold pays";
    std::vector<PurseShort> shorts;
    // Declared after the list it writes to, so it is destroyed first and the callback cannot
    // outlive shorts. The subscription has to be held in a variable for as long as the test
    // listens.
    Subscription heard = g.game().events().subscribe<PurseShort>([&](const PurseShort& s) { shorts.push_back(s); });
    // The gold goes elsewhere before the window is drawn again.
    ASSERT_TRUE(g.game().wallet().spend(Currency::Gold, 1e9, MoneyReason::Upgrade));
    // Taken after the gold was spent, so any difference later comes from the tap alone.
    const fb::Json before = g.game().saveRecord().toJson();

    // The wallet's change redraws the row at once outside a frame; the tap stands for one that
    // reached the row before that redraw, while it still looked affordable.
    g.at(row).getComponent<fb::Button>()->setInteractable(true);
    // Clicks the button directly, so the purchase itself has to check the purse and cannot rely on
    // the button's look.
    g.at(row).getComponent<fb::Button>()->click();
    // Compares the whole record, which also catches a change to the shop or the equipment, not
    // just to the gold.
    EXPECT_EQ(g.game().saveRecord().toJson(), before) << "nothing bought";
    EXPECT_EQ(shorts.size(), 1u) << "refused once";
    EXPECT_TRUE(g.shown("Canvas/moneyShortNotice"));
    EXPECT_EQ(g.text("Canvas/moneyShortNotice/label"), "Not enough gold: " + g.text(row + "/money_num") + " needed");
    EXPECT_TRUE(g.game().wallet().balanced());
}

TEST(Hud, FromTheSeventhCellTheAddCellButtonOffersVideosWhateverTheGold) {
    gameSaveData save = savedGame();
    // Seven cells are the first count at which a video replaces the price. With no gold, the
    // enabled button can only come from that rule.
    save.gameData.heroGameAttri.heroEquipment.currWeaponCellNum = 7;
    save.gameData.heroGameAttri.moneyNum = 0;
    Game g(save);
    const std::string add = kWeapons + "addCellBtn";
    EXPECT_TRUE(g.interactable(add));
    EXPECT_TRUE(g.shown(add + "/down/adsIcon"));
    EXPECT_FALSE(g.shown(add + "/down/costInfor"));
    EXPECT_FALSE(g.shown(add + "/down/costMoneyTxt"));
}

TEST(Hud, TheMoneyIconsPunchAndComeBackToTheirRestScale) {
    Game g;
    for (bool diamond : {false, true}) {
        fb::Object& icon = g.at(kHud + (diamond ? "topBar/diamondIcon" : "topBar/coinIcon"));
        // A copy of the scale before the punch, to compare with after the icon has moved.
        const fb::Vec3 rest = icon.localScale();
        g.ui().getMoneyUIEffect(diamond);
        g.run(0.1);
        EXPECT_NE(icon.localScale().x, rest.x);
        // A second coin before the first punch ends starts over instead of piling up.
        g.ui().getMoneyUIEffect(diamond);
        g.run(0.5);
        // If the second punch had taken the enlarged scale as its rest, the icon would end up
        // larger than it started.
        EXPECT_FLOAT_EQ(icon.localScale().x, rest.x);
        EXPECT_FLOAT_EQ(icon.localScale().y, rest.y);
    }
}

TEST(Hud, TutorialMasksFollowTheIndex) {
    struct Case {
        int32_t index;
        bool mask0, mask1;
    };
    // Each case starts from the state the one before left; 5 changes nothing.
    const Case cases[] = {{0, true, false}, {5, true, false}, {1, false, true}, {999, false, false}};
    Game g;
    for (const Case& c : cases) {
        g.ui().tutorialMaskEnable(c.index);
        EXPECT_EQ(g.shown(kHud + "tutorialMask0"), c.mask0) << c.index;
        EXPECT_EQ(g.shown(kHud + "tutorialMask1"), c.mask1) << c.index;
    }
}

TEST(Hud, TheExtraFunctionButtonOpensAndClosesItsList) {
    Game g;
    const std::string settings = kHud + "extraFuncList/settingsBtn";
    EXPECT_FALSE(g.shown(settings));
    g.tap(kHud + "topBar/extraFuncBtn");
    EXPECT_TRUE(g.shown(settings));
    EXPECT_TRUE(g.shown(kHud + "extraFuncList/dailyQuestBtn"));
    g.tap(kHud + "topBar/extraFuncBtn");
    EXPECT_FALSE(g.shown(settings));

    // Opened again, because choosing an entry must close the list and also switch its toggle off.
    // A toggle left on would need an extra tap the next time.
    g.tap(kHud + "topBar/extraFuncBtn");
    g.tap(settings);
    EXPECT_TRUE(g.shown("Canvas/optionMenu"));
    EXPECT_FALSE(g.shown(settings));
    EXPECT_FALSE(g.at(kHud + "topBar/extraFuncBtn").getComponent<fb::Toggle>()->isOn());
}

TEST(Hud, AttentionMarksOfTheFunctionButtons) {
    Game g;
    const std::string shop = kHud + "bottomBar/shopBtn/infor_indicator";
    // Cleared first, so the check does not depend on whether the loaded game already marks the
    // shop.
    g.ui().notifyFuncBtnNewChangeIndicator(UI_FUNC_BTN_TYPE::ITEM_SHOP_TYPE, false);
    EXPECT_FALSE(g.at(shop).activeSelf());
    g.ui().notifyFuncBtnNewChangeIndicator(UI_FUNC_BTN_TYPE::ITEM_SHOP_TYPE, true);
    EXPECT_TRUE(g.at(shop).activeSelf());
    EXPECT_FALSE(g.at(kHud + "topBar/extraFuncBtn/infor_indicator").activeSelf());
    // The quest button lives in the extra-function list, so the list's button is marked too.
    g.ui().notifyFuncBtnNewChangeIndicator(UI_FUNC_BTN_TYPE::DAILY_QUEST_TYPE, true);
    // activeSelf and not shown: the list is closed, so the mark is switched on under a hidden
    // parent.
    EXPECT_TRUE(g.at(kHud + "extraFuncList/dailyQuestBtn/infor_indicator").activeSelf());
    EXPECT_TRUE(g.at(kHud + "topBar/extraFuncBtn/infor_indicator").activeSelf());
}

// ---------------------------------------------------------------- options menu

TEST(OptionsMenu, TheBatterySaverIsOnAtFirstAndASwitchOffIsKeptAcrossARestart) {
    Game g;
    const std::string saver = "Canvas/optionMenu/batterySaverBtn";
    // Writes a new summary at each call, so it reports the setting as it is at that moment.
    auto summary = [&] {
        fb::Json out;
        writeGameSummary(g.engine(), out);
        return out["game"]["batterySaver"];
    };
    g.ui().openOptionMenu();
    g.step();
    EXPECT_TRUE(g.shown(saver + "/check"));
    EXPECT_EQ(g.text(saver + "/label"), "Battery saver");
    EXPECT_EQ(summary(), true);

    g.tap(saver);
    EXPECT_FALSE(g.engine().settings().batterySaver());
    EXPECT_FALSE(g.shown(saver + "/check"));
    EXPECT_EQ(summary(), false);
    // A setting of the device: the game's own save files do not carry it.
    EXPECT_FALSE(g.engine().saves().hasKey("batterySaver"));

    // The new engine uses the same save directory, so the switched-off state has to come from what
    // was stored.
    g.restart();
    EXPECT_FALSE(g.engine().settings().batterySaver());
    g.ui().openOptionMenu();
    g.step();
    EXPECT_FALSE(g.shown(saver + "/check"));
    // The same button switches it back on, so the tap works in both directions.
    g.tap(saver);
    EXPECT_TRUE(g.engine().settings().batterySaver());
}

// ---------------------------------------------------------------- unlock notices

TEST(UnlockNotices, ShowOneAtATimeInTheOrderQueued) {
    Game g;
    mergeUIController& ui = g.ui();
    ui.showUnlockNotice(UI_UNLOCK_TYPE::SKILL_TYPE, "Fury", "skill_0");
    ui.showUnlockNotice(UI_UNLOCK_TYPE::NEW_SCENE_TYPE, "Desert", "bg_1");
    ASSERT_EQ(ui.unlockShowList.size(), 2u);
    // The list holds references, which the engine turns into objects. Both are created at once,
    // and the second is only kept inactive until its turn.
    fb::Object* first = g.engine().get(ui.unlockShowList[0]);
    fb::Object* second = g.engine().get(ui.unlockShowList[1]);
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->activeInHierarchy());
    EXPECT_FALSE(second->activeInHierarchy());
    EXPECT_EQ(first->find("unlock_item_type_txt")->getComponent<fb::Text>()->text(), "SKILL");
    EXPECT_EQ(first->find("unlock_item_name_txt")->getComponent<fb::Text>()->text(), "Fury");
    EXPECT_EQ(first->find("iconBg/unlock_item_icon")->getComponent<fb::Image>()->sprite(), "skill_0");
    EXPECT_EQ(second->find("unlock_item_type_txt")->getComponent<fb::Text>()->text(), "NEW SCENE");

    // The show of one notice ends between 2.0 and 2.6 seconds: still up here, gone after the next
    // 0.6. A change to its length has to keep within these limits or move them.
    g.run(2.0);
    EXPECT_FALSE(second->activeInHierarchy()) << "the second waits for the whole show of the first";
    g.run(0.6);
    ASSERT_EQ(ui.unlockShowList.size(), 1u);
    // The finished notice leaves the front of the list and the one behind it moves up, so index 0
    // is the notice on screen.
    EXPECT_EQ(g.engine().get(ui.unlockShowList[0]), second);
    EXPECT_TRUE(second->activeInHierarchy());
    g.run(2.6);
    EXPECT_TRUE(ui.unlockShowList.empty());
    EXPECT_EQ(g.at(kHud + "mergeNoticeGroup").childCount(), 1u) << "only the template is left";
}

TEST(UnlockNotices, HeadingsFollowTheSystemLanguage) {
    struct Case {
        const char* language;
        const char *skill, *follower, *scene;
    };
    const Case cases[] = {
        {"English", "SKILL", "FOLLOWER", "NEW SCENE"},
        {"ChineseSimplified", "新技能", "追随者", "新场景"},
    };
    for (const Case& c : cases) {
        Game g(savedGame(), c.language);
        mergeUIController& ui = g.ui();
        for (UI_UNLOCK_TYPE type :
             {UI_UNLOCK_TYPE::SKILL_TYPE, UI_UNLOCK_TYPE::FOLLOWER_TYPE, UI_UNLOCK_TYPE::NEW_SCENE_TYPE})
            ui.showUnlockNotice(type, "", "");
        // Headings are written when a notice is queued, so the second and third can be read while
        // they still wait.
        auto heading = [&](size_t i) {
            return g.engine().get(ui.unlockShowList[i])->find("unlock_item_type_txt")->getComponent<fb::Text>()->text();
        };
        EXPECT_EQ(heading(0), c.skill) << c.language;
        EXPECT_EQ(heading(1), c.follower) << c.language;
        EXPECT_EQ(heading(2), c.scene) << c.language;
    }
}

// ---------------------------------------------------------------- hero upgrade menu

TEST(HeroMenu, TheHeroButtonOpensAndClosesTheMenu) {
    Game g;
    g.tap(kHud + "bottomBar/heroBtn");
    EXPECT_TRUE(g.shown("Canvas/heroUpdateMenu"));
    EXPECT_TRUE(g.shown(kMenu + "attriPage"));
    // The same call that opens the menu closes it when it is already open.
    g.ui().openHeroUpdateMenu(g.ui().funcBtns[0].btn);
    EXPECT_FALSE(g.shown("Canvas/heroUpdateMenu"));
}

TEST(HeroMenu, AttributeRowsShowLevelsValuesAndPrices) {
    struct Case {
        size_t row;
        // A pointer to the level's field, so a single loop can set a different one in each row.
        int32_t gameSaveData::heroAttribute::*level;
        int32_t value;
        const char *now, *next;
    };
    // The texts follow a base and a step per level: critical rate 5 + 3 * 0.1 = 5.3%, critical
    // damage 30 + 2 * 5 = 40%, move speed 7 * 0.1 = 0.7%. The second text is the value one level
    // higher.
    const Case cases[] = {
        {0, &gameSaveData::heroAttribute::heroAllAbilityBonusLvl, 3, "3%", "4%"},
        {1, &gameSaveData::heroAttribute::heroCriticalRateLvl, 3, "5.3%", "5.4%"},
        {2, &gameSaveData::heroAttribute::heroCriticalDamageBoostLvl, 2, "40%", "45%"},
        {3, &gameSaveData::heroAttribute::heroMoveSpeedLvl, 7, "0.7%", "0.8%"},
    };
    Game g;
    g.ui().openHeroUpdateMenu({});
    for (const Case& c : cases) {
        g.hero().*c.level = c.value;
        g.ui().refreshHeroUpdateFuncUI();
        const std::string row = kMenu + "attriPage/row" + std::to_string(c.row) + "/";
        EXPECT_EQ(g.text(row + "levelTxt"), "LV." + std::to_string(c.value)) << c.row;
        EXPECT_EQ(g.text(row + "contentTxt/currentBoostValueTxt"), c.now) << c.row;
        EXPECT_EQ(g.text(row + "contentTxt/updatedBoostValueTxt"), c.next) << c.row;
    }
    // The third argument is the current level. Row 1 still has level 3 from the loop, as the later
    // cases changed other fields.
    const double price = g.game().data().caculateHeroAttriUpdateCost(0, 1, 3, 0);
    EXPECT_EQ(g.text(kMenu + "attriPage/row1/updateBtn/updatMoneyTxt"), g.game().data().changeBigNumToGameStr(price));
}

TEST(HeroMenu, AnUpgradeAboveTheBalanceIsDisabledAndItsClickBuysNothing) {
    Game g;
    const std::string button = kMenu + "attriPage/row1/updateBtn";
    // The price of the first level, from level 0; the texts and the gold left below are worked out
    // from it.
    const double price = g.game().data().caculateHeroAttriUpdateCost(0, 1, 0, 0);
    g.hero().moneyNum = price - 1;
    g.tap(kHud + "bottomBar/heroBtn");
    ASSERT_TRUE(g.shown(button));
    EXPECT_FALSE(g.interactable(button));
    // A tap on the disabled button leaves level and gold alone but shows the price in the notice.
    g.tap(button);
    EXPECT_EQ(g.hero().heroCriticalRateLvl, 0);
    EXPECT_EQ(g.hero().moneyNum, price - 1);
    EXPECT_EQ(g.text("Canvas/moneyShortNotice/label"),
              "Not enough gold: " + g.game().data().changeBigNumToGameStr(price) + " needed");
    // Lets the notice go away, so that the check at the end can tell whether the second tap raised
    // a new one.
    g.run(2);

    g.hero().moneyNum = price + 1;
    g.ui().refreshGameStatusIndicatorUI();
    EXPECT_TRUE(g.interactable(button));
    g.tap(button);
    EXPECT_EQ(g.hero().heroCriticalRateLvl, 1);
    // price + 1 - price leaves 1, so exactly one level was paid for.
    EXPECT_DOUBLE_EQ(g.hero().moneyNum, 1);
    EXPECT_EQ(g.text(kMenu + "attriPage/row1/levelTxt"), "LV.1");
    EXPECT_FALSE(g.interactable(button)) << "the next level costs more than the gold left";
    EXPECT_FALSE(g.shown("Canvas/moneyShortNotice")) << "the tap that bought is no refusal";
}

TEST(HeroMenu, SkillsUnlockWithTheHeroLevelAndAnnounceThemselvesOnce) {
    gameSaveData save = savedGame();
    // One level under the 50 that skill 1 needs, so a single step crosses the limit.
    save.gameData.heroGameAttri.heroAllAbilityBonusLvl = 49;
    // Marked as unlocked in the save, so loading must not announce it again.
    save.gameData.heroGameAttri.isHeroSkillUnlocked[0] = true;
    Game g(save);
    g.tap(kHud + "bottomBar/heroBtn");
    g.tap(kMenu + "skillTab");
    ASSERT_TRUE(g.shown(kMenu + "skillPage"));
    EXPECT_FALSE(g.shown(kMenu + "attriPage"));
    const std::string skill0 = kMenu + "skillPage/row0/", skill1 = kMenu + "skillPage/row1/";
    EXPECT_TRUE(g.shown(skill0 + "contentTxt"));
    EXPECT_TRUE(g.shown(skill0 + "updateBtn"));
    EXPECT_EQ(g.text(skill0 + "levelTxt"), "LV.0");
    EXPECT_TRUE(g.ui().unlockShowList.empty()) << "skill 0 was unlocked before";

    EXPECT_FALSE(g.shown(skill1 + "contentTxt"));
    EXPECT_FALSE(g.shown(skill1 + "updateBtn"));
    EXPECT_TRUE(g.shown(skill1 + "lockIcon"));
    // A locked skill hides its level and price behind question marks and shows the hero level it
    // needs instead.
    EXPECT_EQ(g.text(skill1 + "levelTxt"), "LV.???");
    EXPECT_EQ(g.text(skill1 + "updateBtn/updatMoneyTxt"), "????");
    EXPECT_EQ(g.text(skill1 + "lockInforTxt/unlockLvlTxt"), "50");

    g.hero().heroAllAbilityBonusLvl = 50;
    g.ui().refreshGameStatusIndicatorUI();
    // The second refresh finds the skill already marked as unlocked and must not queue another
    // notice, which the list size of 1 below confirms.
    g.ui().refreshGameStatusIndicatorUI();
    EXPECT_TRUE(g.hero().isHeroSkillUnlocked[1]);
    // Level 50 reaches skill 1 only; the next one stays locked.
    EXPECT_FALSE(g.hero().isHeroSkillUnlocked[2]);
    EXPECT_TRUE(g.shown(skill1 + "contentTxt"));
    EXPECT_FALSE(g.shown(skill1 + "lockInforTxt"));
    ASSERT_EQ(g.ui().unlockShowList.size(), 1u);
    fb::Object* notice = g.engine().get(g.ui().unlockShowList[0]);
    EXPECT_EQ(notice->find("unlock_item_type_txt")->getComponent<fb::Text>()->text(), "SKILL");
    EXPECT_EQ(notice->find("iconBg/unlock_item_icon")->getComponent<fb::Image>()->sprite(), "skill_1");
}

} // namespace
} // namespace forgebound

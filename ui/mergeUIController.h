// The user-interface controller: the one UI component of the game scene, on the object the game
// controller's UIController reference names; ui/ and app/ code reach it as
// mergeUIController::of(game), the code below only through its views. It holds the references to the widgets of the
// game screen (head-up display, board groups, menus, windows, screen effects) under the names the scene file, the tests
// and the automatic player use, and it implements the views through which the game below reaches the screen
// (core/GameView.h, core/BoardView.h, core/BattleView.h). Widgets below a referenced object are found by child paths
// ("cloudLoadBtn").
//
// The logic lives in one window object per window or area of the screen (ui/UiWindow.h), each in
// its own header and source named after it: OptionsWindows (options, quit menu, character choice,
// save notice), BoardWindow, HudView, UnlockNotices, HeroMenu, MonsterBar, MapWindow, BossWindow.
// The controller owns them and its methods below forward to them. The methods that scenes, delays
// and repeats call by name are registered by the windows, but on this component and under the
// names the scenes bind, so a scene still names "mergeUIController" methods.
//
// A new window adds its own files and one line, and leaves this header alone:
//   - ui/NewWindow.h/.cpp: class NewWindow : public UiWindowOf<NewWindow>, constructed from the
//     controller. Its widget references and settings are members of its own, listed in its
//     fields(f) and set in the scene as fields of the mergeUIController component; its methods
//     for buttons and delayed calls are registered in methods(m), m.add<&NewWindow::open>("openNewWindow");
//     start() runs with the controller's start, refreshOpen(g) after every change of the game
//     state (gold, gems, equipment...), where an open window re-tests its buttons.
//   - the line: addWindow<NewWindow>(); in the window list of the constructor
//     (ui/mergeUIController.cpp). The list is written out rather than filled by a static object in
//     each window's file, which the linker leaves out of a library when nothing else refers to it.
//   - other code reaches the window as ui.window<NewWindow>().
//   - a window that waits for a video derives from VideoRewardReceiver too; the controller passes
//     it every result the ad gateway reports.
//   - a window the player opens and closes is a StackedWindow in the scene (ui/WindowStack.h).
#pragma once

#include "core/AbilityChoice.h"
#include "core/BattleView.h"
#include "core/BoardView.h"
#include "core/GameStartListener.h"
#include "core/GameView.h"
#include "core/OfflineGoldView.h"
#include "core/VideoRewardReceiver.h"
#include "ui/UiWindow.h"

#include "platform/Component.h"
#include "platform/Error.h"
#include "platform/Handles.h"
#include "platform/Math.h"
#include "platform/MethodBindings.h"

#include <array>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace forgebound {

class mergeGameController;

// The function buttons of the bottom bar (funcBtns), by what they open.
enum class UI_FUNC_BTN_TYPE : int32_t {
    HERO_UPDATE_TYPE = 0,
    AMUNITION_SHOP_TYPE = 1,
    DAILY_QUEST_TYPE = 2,
    ITEM_SHOP_TYPE = 3,
    PET_FUNC_TYPE = 4,
};

// What an unlock notice announces; indexes unlockNoticeTitles.
enum class UI_UNLOCK_TYPE : int32_t {
    SKILL_TYPE = 0,
    FOLLOWER_TYPE = 1,
    NEW_SCENE_TYPE = 2,
};

class mergeUIController : public fb::ComponentOf<mergeUIController>,
                          public GameView,
                          public GameStartListener,
                          public BoardView,
                          public BattleView,
                          public VideoRewardReceiver,
                          public OfflineGoldView,
                          public AbilityChoice {
public:
    static constexpr const char* kTypeName = "mergeUIController";

    // ------------------------------------------------------------------ records of the fields

    // One board group: 0 weapons, 1 armors, 2 helmets.
    struct equipCellUIAttri {
        fb::ObjectRef chooseEquipBtn;  // the tab button of the group
        fb::ObjectRef mergeGroup;      // the grid whose children are the cells; active while chosen
        fb::ObjectRef addMergeCellBtn; // the add-cell button, always the last child of mergeGroup
        int32_t currCellNum = 0;       // cells the group has
        fb::ObjectRef hand;            // tutorial pointing hand of the tab

        void fields(fb::Fields& f);
    };

    // One row of the hero upgrade menu.
    struct heroUpdateUIAttri {
        fb::ObjectRef levelTxt, currentBoostValueTxt, updatedBoostValueTxt, updatMoneyTxt; // texts
        fb::ObjectRef updateBtn; // buys the next level; row 0 of page 0 has the child "hand"
        fb::ObjectRef updateItemIcon, lockIcon;
        fb::ObjectRef lockInforTxt; // shown while locked; skills 1 to 3 have the child "unlockLvlTxt"
        fb::ObjectRef contentTxt;   // hidden while locked

        void fields(fb::Fields& f);
    };

    // One page of the hero upgrade menu: 0 hero attributes, 1 boost skills.
    struct heroUpdateFuncAttri {
        fb::ObjectRef menuObj; // shown while the page is chosen
        std::vector<heroUpdateUIAttri> heroUpdateUIAttrs;

        void fields(fb::Fields& f);
    };

    // The battle button of a boost skill; entry 4 is the automatic-merge button.
    struct heroSkillBtnAttri {
        fb::ObjectRef skillBtn;    // a Button
        std::string normalSprite;  // the unlocked look
        std::string name;          // localization key of the skill's name
        fb::ObjectRef unlockInfor; // shown while locked, with the child "lvlUnlock"

        void fields(fb::Fields& f);
    };

    // A function button of the bottom bar; its child "infor_indicator" is the attention mark.
    struct funcBtnUIAttri {
        UI_FUNC_BTN_TYPE btnType = UI_FUNC_BTN_TYPE::HERO_UPDATE_TYPE;
        fb::ObjectRef btn;

        void fields(fb::Fields& f);
    };

    // The heading of an unlock notice in English and in Chinese.
    struct unlockNoticeTitle {
        std::string text, text_cn;

        void fields(fb::Fields& f) { f("text", text)("text_cn", text_cn); }
    };

    // ------------------------------------------------------------------ fields, in declaration order

    // The frame: options, quit menu, character choice, save notice (OptionsWindows).
    fb::ObjectRef quitUI;                             // the quit confirmation window
    std::vector<fb::ObjectRef> MergeUIs;              // groups of the game screen hidden during the story
    fb::ObjectRef MergeStoryDes, MergeStoryFinishBtn; // story text and its finish button
    std::string charMaleSprite, charFemaleSprite;     // pictures of the character choice
    bool charChooseSex = false;                       // chosen on the character choice: true for female
    fb::ObjectRef MergeChooseCharMenu, tutorialSimpleShowMenu;
    fb::ObjectRef optionMenu;                     // with the child button "cloudLoadBtn"
    fb::ObjectRef musicOptionBtn, soundOptionBtn; // toggles
    fb::ObjectRef extraFuncBtn;                   // toggle that opens the extra function list
    std::vector<fb::ObjectRef> extraFuncList;
    fb::ObjectRef bgMask; // full-screen shade that the window stack lays under the top window
    // Tells the player about a save that could not be read (children "content", "okButton").
    fb::ObjectRef saveNoticeWindow;

    // The merge boards (BoardWindow).
    fb::ObjectRef mergeDragGroup;                   // holds an item while it is dragged, above the boards
    fb::ObjectRef dragingItem;                      // the item being dragged or flying back, or none
    fb::ObjectRef mergeCellPrefab, mergeItemPrefab; // templates of a cell and of an item
    fb::Vec3 cellScale{1, 1, 1};                    // scale of every cell, from the weapon grid (caculateCurrCellScale)
    int32_t MaxCellNum = 15;                        // largest number of cells of one board
    std::array<equipCellUIAttri, 3> equipUIStatus;
    // Tab looks: the chosen board's tab and the other two.
    std::string chooseEquipBtnPressedSprite, chooseEquipBtnDisabledSprite;
    fb::ObjectRef addNewItemBtn;    // with the child "hand", the tutorial pointer
    fb::ObjectRef cellIsFullNotice; // shown for cellIsFullNoticeSeconds when nothing is free
    float cellIsFullNoticeSeconds = 1.5f;
    fb::ObjectRef buyCellWindow;
    int32_t currMergeCellType = 0; // board whose cell purchase is under way (also set by the tabs)
    fb::ObjectRef newEquipNotice, EquipDesNotice;
    float newEquipNoticeSeconds = 2.5f;          // the new-equipment notice hides by itself after this
    std::vector<std::string> newEquipNoticeIcon; // type icons: 0 armor, 1 helmet, 2 weapon
    // The scene's tutorial listens to these: a merge raised a level, an item was bought.
    fb::MethodBindings OnItemDropped, OnItemBought;
    // Gold and gem icons of the head-up display; flying pickups end there.
    fb::ObjectRef coinIcon, diamondIcon;

    // The head-up display (HudView), the unlock notices (UnlockNotices), the hero upgrade menu
    // (HeroMenu).
    // Colour of an item's level badge by displayed level; entry 0 is an empty cell's.
    std::vector<fb::Color> mergeItemLevelBgColor;
    // Texts: level, gold, gems, attack per second, accuracy, defense.
    fb::ObjectRef mergeLevelTxt, mergeMoneyTxt, mergeDiamondTxt, mergeDpsTxt, mergeAccuracyTxt, mergeDefenseTxt;
    // Cost, level and picture on the add-new-item button.
    fb::ObjectRef mergeAddItemCostTxt, mergeAddItemIDTxt, mergeAddItemIcon;
    fb::ObjectRef heroUpdateMenu;
    std::array<int32_t, 3> currUsedItemIDList{}; // scratch: worn weapon, armor and helmet levels (ID + 1)
    fb::ObjectRef showUnlockNoticeEffectUI;      // template of one unlock notice (inactive)
    fb::ObjectRef mergeNoticeGroup;              // parent of the unlock notices
    std::vector<fb::ObjectRef> unlockShowList;   // notices waiting or showing, oldest first
    std::vector<heroUpdateFuncAttri> heroUpdateFuncAttris;
    std::vector<heroSkillBtnAttri> heroSkillBtns;
    std::vector<funcBtnUIAttri> funcBtns;
    fb::ObjectRef tutorialMask0, tutorialMask1;
    // Headings of the unlock notices, by UI_UNLOCK_TYPE.
    std::vector<unlockNoticeTitle> unlockNoticeTitles;

    // The monster's life bar (MonsterBar).
    fb::ObjectRef monsterBloodBar;              // the normal monster's life bar (a Bar)
    fb::ObjectRef mergeBossBloodBar;            // the boss's life bar (a Bar)
    fb::ObjectRef mergeBossFigthBarGroup;       // group of the boss's life and time bars
    fb::ObjectRef rudarOduvDefenseBar;          // the hero's boss-time bar (a Bar)
    fb::ObjectRef treasureBoxUI;                // the boss box notice, with the child image "box"
    std::vector<std::string> treasureBoxSprite; // box pictures by box kind - 1

    // The map and the scene notices (MapWindow).
    fb::ObjectRef mapMenu;                 // the scene map, with the scene buttons below "updateView/Viewport/map"
    fb::ObjectRef mapNoticeWindow;         // a scene's bonuses and requirements, with its "okButton"
    std::string mapNotceHeroUpgradeSprite; // requirement picture of the hero level
    // Screen effects of a scene change and a chapter change; their ends call the game controller.
    fb::ObjectRef changeSceneEffect, changeChpterBgEffect;

    // The boss fight and revival (BossWindow).
    fb::ObjectRef bossWarningGroup; // the boss warning banner
    float bossWarningSeconds = 1.5f;
    // Shown while the hero lies fallen; the end of its effect calls the game's failedNotice.
    fb::ObjectRef failBloodEffect;
    // The revive window ("counter_bg/counter_bar", "counter_bg/counter_num_txt", "okButton" by
    // video, "okDiamondButton" by gems), its red flash and the effect of a revival.
    fb::ObjectRef reviveWindow, reviveWarningEffect, reviveEffect;
    int32_t reviveDiamondCost = 20;   // gems a revival costs
    float reviveCountdownSeconds = 8; // the window gives up after this
    float reviveCounterNum = 0;       // seconds left; single precision, as the countdown was timed

    // ------------------------------------------------------------------ lifecycle and windows

    mergeUIController();
    // A copy with windows of its own, bound to it.
    std::unique_ptr<fb::Component> clone() const override;
    void fields(fb::Fields& f) override;
    // The UI controller on the game controller's UIController object, or nullptr.
    static mergeUIController* of(const mergeGameController& game);
    void start() override;
    // GameStartListener: tells every window.
    void startGame(bool newGame) override;

    // The window object of type W; every window is created with the controller.
    template <class W> W& window() const;
    // Every window redraws what it shows open; the end of refreshGameStatusIndicatorUI.
    void refreshOpenWindows(mergeGameController& g);

    // ------------------------------------------------------------------ options, quit, character choice

    // Settings entry of the extra function list: closes the list and opens the option menu.
    void clickSettingStaticsBtn();
    // Opens the option menu, or closes it when it is shown.
    void openOptionMenu();
    void refreshOptionUI();
    void musicOptionClick(bool isOn);
    void soundEffectOptionClick(bool isOn);
    void showQuitMenu() override;
    // Cancel of the quit menu: the back key opens it again from now on.
    void HideQuitMenu();
    // Confirm of the quit menu: ends the application, which saves.
    void quitGame();
    void openChooseCharUI() override;
    // Either arrow of the character choice flips the choice; the direction does not matter.
    void CharLeftOrRightBtn(bool left);
    // Shows the save notice with a text over the shade.
    void showSaveNotice(const std::string& text) override;
    void hideSaveNotice() override;
    bool hasSaveNotice() const override;
    bool chosenFemale() const override { return charChooseSex; }

    // ------------------------------------------------------------------ merge boards

    // Computes cellScale from the weapon board's rectangle and grid.
    void caculateCurrCellScale();
    // Builds the three boards from the save data; the weapon board is left chosen.
    void creatEquipCell() override;
    // The new-equipment notice for the worn item of a kind (type: EQUIPMENT_SPRITE_TYPE).
    void getNewEquipEffect(int32_t type, double value, const std::string& equipSprite) override;
    // The description of catalogue entry equipID.
    void getEquipDescription(int32_t type, double value, const std::string& equipSprite, int32_t equipID) override;
    // True when the chosen board has no free cell (or no board is chosen); cellIndex is not read.
    bool isCellFull(int32_t cellIndex) override;
    // The add-new-item button: buys an item of the chosen board's buy level.
    void addNewItem() override;
    // A supply box into the first free cell of the chosen board (lost when none is free).
    void addNewSupply();
    // A shop box for item level shopBuyItemIndex into the first free cell of the chosen board.
    void addNewShopSupply(int32_t shopBuyItemIndex);
    // Chooses board index (0 weapons, 1 armors, 2 helmets).
    void changeEquipWindow(int32_t index);
    // The add-cell button of board cellType.
    void openBuyCellWindow(int32_t cellType);
    // Buys a cell of the chosen board with gold.
    void buyNewCell();
    void clickBuyCellAdsBtn();
    // The ad gateway's report that a video towards a cell was watched to the end.
    void finishBuyCellAdsWatch();
    // Adds one cell to board cellType, for gold unless it was won by video.
    void addNewCell(int32_t cellType, bool isAdsBuy);

    // The chosen board (0 to 2), or -1.
    int activeBoard() const;
    // The board whose grid holds this cell, or -1.
    int boardOfCell(const fb::Object& cell) const override;
    // The first free cell of a board in child order, or nullptr.
    fb::Object* firstFreeCell(int board) const;
    // Hides the hover and merge markers of every cell of every board.
    void hideDragMarkers() const override;
    // Ends a running drag or return flight at once, the item back in its cell.
    void endBoardDrag() override;
    fb::ObjectRef dragLayer() const override { return mergeDragGroup; }
    fb::ObjectRef draggedItem() const override { return dragingItem; }
    void setDraggedItem(fb::ObjectRef item) override { dragingItem = item; }
    fb::ObjectRef boardGrid(int board) const override;
    void itemDroppedForTutorial() override;
    // Supply and shop boxes, the trash beside the boards (BoardBoxes).
    void startInvokePresentSupply() override;
    void openSupplyBox(fb::Object& cell) override;
    void openShopBox(fb::Object& cell, int32_t shopItemIndex) override;
    fb::ObjectRef trash() const override;

    // ------------------------------------------------------------------ head-up display

    // Redraws the head-up display and every open window that depends on money; every change of
    // gold, gems, equipment, cells, pets, quests or shop state ends with it.
    void refreshGameStatusIndicatorUI() override;
    // Colours the attack-per-second, defense and accuracy texts by how far the worn weapon, armor
    // and helmet lag behind the best of the three (red below a third, yellow below half).
    void indicatorColorCompareShow();
    // Shows or hides the attention mark of the first function button of that type.
    void notifyFuncBtnNewChangeIndicator(UI_FUNC_BTN_TYPE btnType, bool isShow);
    // Punches the gem icon (true) or the gold icon (false).
    void getMoneyUIEffect(bool isDiamond) override;
    fb::ObjectRef pickupTarget(bool isDiamond) const override { return isDiamond ? diamondIcon : coinIcon; }
    // 0 shows mask 0 only, 1 mask 1 only, 999 hides both; other values change nothing.
    void tutorialMaskEnable(int32_t index) override;
    // The extra-function toggle: shows the list when hidden, hides it when shown.
    void clickOpenExtraFunListBtn(bool isSelected);
    // Queues a notice (heading by type, a name, an icon); notices show one at a time, in order.
    void showUnlockNotice(UI_UNLOCK_TYPE unlockType, const std::string& name, const std::string& icon);
    // A notice finished showing: it leaves the queue and the next one shows. Called by the
    // notice's mergePopUIHandler just before it destroys its object.
    void finishUnlockNotice(fb::ObjectRef notice);
    // Opens the hero upgrade menu from a function button, or closes it when it is open.
    void openHeroUpdateMenu(fb::ObjectRef btn);
    // Redraws the shown page of the hero upgrade menu.
    void refreshHeroUpdateFuncUI();

    // ------------------------------------------------------------------ monster life bar

    // Shows the boss or the normal bar as the current monster is a boss or not, at its life.
    void refreshMonsterBloodUI() override;
    // Colours the shown bar by the monster's class.
    void setBloodColor() override;
    void hideMonsterBloodBar() override;
    // A boss dropped box kind `result` (1-based): the notice shows it and the box is kept unopened.
    void showMonsterBossDieBoxDropEffect(int32_t result) override;

    // ------------------------------------------------------------------ map and scene notices

    // Opens every scene whose requirements the worn items and the hero level now meet, with its
    // notice; called after every equip and hero upgrade.
    void judgeMapUnlock() override;
    // Map entry of the extra function list.
    void clickMapBtn();
    // Opens the map, or closes it when it is shown.
    void battleSceneSelectOpen();
    // Lock icons of the map's scene buttons, from the current requirements.
    void refreshMapUI();
    // A scene button of the map: toggles the scene window for scene index.
    void battleSceneSelectChoose(int32_t index);
    void refreshBattleSceneNoticeWindow(int32_t index);
    // Back button of the scene window.
    void closeMapNoticeWindow();

    // ------------------------------------------------------------------ boss fight and revival

    // The banner for bossWarningSeconds, then the boss bars.
    void startBossWarningEffect() override;
    void stopBossWarning();
    // The boss-time bar: time left over the time limit.
    void refreshKillBossDefenseTimeUI() override;
    // The revive window and its countdown.
    void openReviveWindow() override;
    // One 0.1 s step of the countdown.
    void reviveCounter();
    // 0 revives by video, 1 by gems; anything else does nothing.
    void chooseReviveHero(int32_t type);
    // Gives the fight up (countdown end, an unwatched video).
    void closeReviveWindow();

    // ------------------------------------------------------------------ the ad gateway's results, offline gold
    // The results go to every window that derives from VideoRewardReceiver; OfflineGoldWindow.

    void videoResult(VIDEO_ADS_REWARD_TYPE type, bool watched) override;
    void watchResult(VIDEO_WATCH_FLAG flag, bool watched) override;
    // A surprise's extra ability: the selection menu opens with a new set of choices.
    void openAbilitySelectMenu() override;
    void refreshOfflineGoldUI(const std::string& offlineMoneyNumStr) override;
    void hideOfflineGoldWindow() override;
    bool isOfflineGoldShown() const override;

    // ------------------------------------------------------------------ screen parts

    void showScreenPart(SCREEN_PART part, bool shown) override;
    bool isScreenPartShown(SCREEN_PART part) const override;

private:
    friend class UiWindowMethods;

    // The window objects, in the order they start and redraw. A copy of the controller starts
    // without any; clone() gives the copy windows of its own.
    struct windowList {
        std::vector<std::unique_ptr<UiWindow>> items;

        windowList() = default;
        windowList(const windowList&) {}
        windowList& operator=(const windowList&) = delete;
    };

    template <class W> void addWindow();
    // The window class of a method pointer (its type only).
    template <class W> static W* windowOfMethod(void (W::*)());
    // What a window's method Fn is registered as: Fn on this controller's window of its class.
    template <auto Fn> void callWindow() { (window<std::remove_pointer_t<decltype(windowOfMethod(Fn))>>().*Fn)(); }
    // The object of a screen part, or an empty reference (GAME_SCREEN has several).
    fb::ObjectRef screenPartObject(SCREEN_PART part) const;

    windowList windows_;
};

// What a window registers its methods with (UiWindow::methods): each becomes a method of the
// controller component under its name, which scene bindings, delays and repeats call.
class UiWindowMethods {
public:
    explicit UiWindowMethods(mergeUIController& ui) : ui_(ui) {}

    template <auto Fn> UiWindowMethods& add(std::string name) {
        ui_.method(std::move(name), &mergeUIController::callWindow<Fn>);
        return *this;
    }

private:
    mergeUIController& ui_;
};

template <class W> W& mergeUIController::window() const {
    for (const std::unique_ptr<UiWindow>& w : windows_.items)
        if (w->kind() == W::classKind()) return static_cast<W&>(*w);
    throw fb::Error(std::string("mergeUIController has no window ") + typeid(W).name() +
                    "; add it to the window list of its constructor");
}

} // namespace forgebound

// The user-interface controller: the one UI component of the game scene, reached by every other
// component as mergeGameController's ui(). It holds the references to the widgets of the game
// screen (head-up display, board groups, menus, windows, screen effects) and offers the operations
// that fill them. Widgets below a referenced object are found by child paths ("cloudLoadBtn").
//
// This file declares the frame and the small windows of the game's frame (options, quit menu,
// character choice, save notice); the head-up display and the other windows add their fields at
// their place in the field list and their operations in the marked sections, with the code in
// ui/mergeUIController<Topic>.cpp.
#pragma once

#include "core/BattleView.h"
#include "core/BoardView.h"
#include "core/GameView.h"

#include "platform/Component.h"
#include "platform/Handles.h"
#include "platform/Math.h"
#include "platform/MethodBindings.h"

#include <array>
#include <optional>
#include <string>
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

// Rows of the gems-and-gold shop page; the value indexes the shop's rows and shopBuyUI. The shop
// adds its other rows.
enum class SHOP_BUY_TYPE : int32_t {
    SHOP_DIAMOND_VIDEO = 0,
    SHOP_CASH_VIDEO = 1,
    SHOP_FREE_PET_SHARDS = 8,
};

class mergeUIController : public fb::ComponentOf<mergeUIController>,
                          public GameView,
                          public BoardView,
                          public BattleView {
public:
    static constexpr const char* kTypeName = "mergeUIController";

    // ------------------------------------------------------------------ fields, in declaration order

    fb::ObjectRef quitUI; // the quit confirmation window
    std::vector<fb::ObjectRef> MergeUIs; // groups of the game screen hidden during the story
    fb::ObjectRef MergeStoryDes, MergeStoryFinishBtn; // story text and its finish button
    std::string charMaleSprite, charFemaleSprite; // pictures of the character choice
    bool charChooseSex = false; // chosen on the character choice: true for female
    fb::ObjectRef MergeChooseCharMenu, tutorialSimpleShowMenu;
    fb::ObjectRef optionMenu; // with the child button "cloudLoadBtn"
    fb::ObjectRef musicOptionBtn, soundOptionBtn; // toggles
    fb::ObjectRef extraFuncBtn; // toggle that opens the extra function list
    std::vector<fb::ObjectRef> extraFuncList;
    fb::ObjectRef cloudNoticeWindow;
    fb::ObjectRef bgMask; // full-screen shade behind the quit and cloud windows
    // Tells the player about a save that could not be read (children "content", "okButton").
    fb::ObjectRef saveNoticeWindow;

    // ------------------------------------------------------------------ lifecycle

    mergeUIController();
    void fields(fb::Fields& f) override;
    // The UI controller on the game controller's UIController object, or nullptr.
    static mergeUIController* of(const mergeGameController& game);
    void start() override;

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

    // ------------------------------------------------------------------ save notice

    // Shows the save notice with a text over the shade.
    void showSaveNotice(const std::string& text) override;
    void hideSaveNotice() override;

    // ------------------------------------------------------------------ merge boards
    // (ui/mergeUIControllerBoard.cpp: the three boards, buying items and cells, the notices)

    // One board group (0 weapons, 1 armors, 2 helmets) or shop page.
    struct equipCellUIAttri {
        fb::ObjectRef chooseEquipBtn;  // the tab button of the group
        fb::ObjectRef mergeGroup;      // the grid whose children are the cells; active while chosen
        fb::ObjectRef addMergeCellBtn; // the add-cell button, always the last child of mergeGroup
        int32_t currCellNum = 0;       // cells the group has
        fb::ObjectRef hand;            // tutorial pointing hand of the tab

        void fields(fb::Fields& f);
    };

    fb::ObjectRef mergeDragGroup; // holds an item while it is dragged, above the boards
    fb::ObjectRef dragingItem;    // the item being dragged or flying back, or none
    fb::ObjectRef mergeCellPrefab, mergeItemPrefab; // templates of a cell and of an item
    fb::Vec3 cellScale{1, 1, 1};  // scale of every cell, from the weapon grid (caculateCurrCellScale)
    int32_t MaxCellNum = 15;      // largest number of cells of one board
    std::array<equipCellUIAttri, 3> equipUIStatus;
    // Tab looks: the chosen board's tab and the other two.
    std::string chooseEquipBtnPressedSprite, chooseEquipBtnDisabledSprite;
    fb::ObjectRef addNewItemBtn;       // with the child "hand", the tutorial pointer
    fb::ObjectRef cellIsFullNotice;    // shown for cellIsFullNoticeSeconds when nothing is free
    float cellIsFullNoticeSeconds = 1.5f;
    fb::ObjectRef buyCellWindow;
    int32_t currMergeCellType = 0; // board whose cell purchase is under way (also set by the tabs)
    fb::ObjectRef newEquipNotice, EquipDesNotice;
    float newEquipNoticeSeconds = 2.5f; // the new-equipment notice hides by itself after this
    std::vector<std::string> newEquipNoticeIcon; // type icons: 0 armor, 1 helmet, 2 weapon
    // The scene's tutorial listens to these: a merge raised a level, an item was bought.
    fb::MethodBindings OnItemDropped, OnItemBought;
    // Gold and gem icons of the head-up display; flying pickups end there.
    fb::ObjectRef coinIcon, diamondIcon;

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
    // Hides the hover and merge markers of every cell of the chosen board.
    void hideDragMarkers() const override;
    // Ends a running drag or return flight at once, the item back in its cell.
    void endBoardDrag() override;

private:
    void registerBoardMethods();
    void boardFields(fb::Fields& f);
    // Places one new cell at the end of a board's grid, before its add-cell button.
    fb::Object* appendCell(int board);
    // A new item of level ID in a cell, showing the catalogue picture (the record is the caller's).
    fb::Object* placeItem(int board, fb::Object& cell, int32_t ID);
    void switchToBoard(int board);
    void restartSupplyDrop();
    void fitBoardGrids();
    void clearBoards();
    void showEquipNotice(fb::ObjectRef window, int32_t type, const std::string& title, const std::string& equipSprite,
                         int32_t equipID);
    void closeBuyCellWindow();
    void closeEquipDesNotice();
    void hideNewEquipNotice();
    void hideCellIsFullNotice();
    void changeEquipWindow0() { changeEquipWindow(0); }
    void changeEquipWindow1() { changeEquipWindow(1); }
    void changeEquipWindow2() { changeEquipWindow(2); }
    void openBuyCellWindow0() { openBuyCellWindow(0); }
    void openBuyCellWindow1() { openBuyCellWindow(1); }
    void openBuyCellWindow2() { openBuyCellWindow(2); }

    // The weapon grid's spacing and top offset as the scene set them, before fitting.
    struct gridBase {
        fb::Vec2 spacing;
        float paddingTop = 0;
    };
    std::optional<gridBase> weaponGridBase_;

public:
    // ------------------------------------------------------------------ end of merge boards

    // ------------------------------------------------------------------ head-up display
    // (ui/mergeUIControllerHud.cpp: texts and colours, the board badges, attention marks, money
    // punch, tutorial masks, extra-function list and the re-tests of open windows;
    // ui/mergeUIControllerNotices.cpp: unlock notices; ui/mergeUIControllerHeroMenu.cpp: the hero
    // upgrade menu). The frame also declares here the references of the windows whose code
    // comes with their own topic (shop, pets, quests, abilities, ammunition, cloud), in the
    // frame's order; the map and boss windows declare theirs in their sections.

    // One row of the hero upgrade menu.
    struct heroUpdateUIAttri {
        fb::ObjectRef levelTxt, currentBoostValueTxt, updatedBoostValueTxt, updatMoneyTxt; // texts
        fb::ObjectRef updateBtn;   // buys the next level; row 0 of page 0 has the child "hand"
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
        fb::ObjectRef skillBtn;  // a Button
        fb::ObjectRef skillMask; // an Image whose fill covers the button while it cools down
        fb::ObjectRef skillIntervalTimer, skillDurationTimer;
        std::string normalSprite; // the unlocked look
        std::string name;         // localization key of the skill's name
        fb::ObjectRef unlockInfor; // shown while locked, with the child "lvlUnlock"

        void fields(fb::Fields& f);
    };

    struct heroAmunitionBtnAttri {
        fb::ObjectRef bar; // the row

        void fields(fb::Fields& f);
    };

    // Ammunition and drop-box widgets.
    struct heroAumnitionUIAttri {
        fb::ObjectRef selectDropBoxWindow, amunitionNoticeWindow, heroMonsterDropBar, heroBuyAumnitionBar;
        std::string cashesSprite, diamondSprite;
        std::vector<heroAmunitionBtnAttri> heroAumuitonInfor;

        void fields(fb::Fields& f);
    };

    // A function button of the bottom bar; its child "infor_indicator" is the attention mark.
    struct funcBtnUIAttri {
        UI_FUNC_BTN_TYPE btnType = UI_FUNC_BTN_TYPE::HERO_UPDATE_TYPE;
        fb::ObjectRef btn;

        void fields(fb::Fields& f);
    };

    struct shopBuyUIAttri {
        SHOP_BUY_TYPE type = SHOP_BUY_TYPE::SHOP_DIAMOND_VIDEO;
        fb::ObjectRef bar; // the row

        void fields(fb::Fields& f);
    };

    // A row of the pet window.
    struct petDetailBtn {
        fb::ObjectRef deatailBtn;
        std::vector<fb::ObjectRef> funcBtn;
        float btnBgScaleY = 1;

        void fields(fb::Fields& f);
    };

    // The heading of an unlock notice in English and in Chinese.
    struct unlockNoticeTitle {
        std::string text, text_cn;

        void fields(fb::Fields& f) { f("text", text)("text_cn", text_cn); }
    };

    // Colour of an item's level badge by displayed level; entry 0 is an empty cell's.
    std::vector<fb::Color> mergeItemLevelBgColor;
    // Texts: level, gold, gems, attack per second, accuracy, defense.
    fb::ObjectRef mergeLevelTxt, mergeMoneyTxt, mergeDiamondTxt, mergeDpsTxt, mergeAccuracyTxt, mergeDefenseTxt;
    // Cost, level and picture on the add-new-item button.
    fb::ObjectRef mergeAddItemCostTxt, mergeAddItemIDTxt, mergeAddItemIcon;
    fb::ObjectRef offlineGoldObj; // the offline-gold window, with the child button "diamondButton"
    fb::ObjectRef heroUpdateMenu, shopUpdateMenu, aumulationGetMenu, dailyQuestMenu;
    fb::ObjectRef petMenu;
    fb::ObjectRef abilitySelectMenu, abilitySelectNoticeMenu, abilityStaticsMenu, abilityDesMenu;
    std::string shopButtonEnabled, shopButtonVideo; // looks of a shop row's buy button
    fb::ObjectRef itemTrash;
    std::array<int32_t, 3> currUsedItemIDList{}; // scratch: worn weapon, armor and helmet levels (ID + 1)
    fb::ObjectRef petShardsEffectUI;
    fb::ObjectRef showUnlockNoticeEffectUI; // template of one unlock notice (inactive)
    fb::ObjectRef mergeNoticeGroup;         // parent of the unlock notices
    std::vector<fb::ObjectRef> unlockShowList; // notices waiting or showing, oldest first
    fb::ObjectRef saveCloundFinishedWindow, cloundFailedWindow;
    fb::ObjectRef dailyQuestBonusWindow;
    int32_t currDailyQuestFinishedIndex = 0;
    fb::ObjectRef autoMergeWindow, petFreeShardsWindow;
    std::array<equipCellUIAttri, 4> equipShopUIStatus; // shop pages: weapons, armors, helmets, gems and gold
    std::vector<heroUpdateFuncAttri> heroUpdateFuncAttris;
    std::vector<heroSkillBtnAttri> heroSkillBtns;
    std::string heroSkillLockSprite;
    heroAumnitionUIAttri heroAumnitionUI;
    std::vector<funcBtnUIAttri> funcBtns;
    std::vector<shopBuyUIAttri> shopBuyUI; // entry 8 is the free pet shards row
    std::vector<petDetailBtn> petDetailBtns;
    std::string petNormalChooseBtnSprite, petSelectedChooseBtnSprite, petAllGoSelectedSprite;
    fb::ObjectRef tutorialMask0, tutorialMask1;
    int32_t currBuyEquipIndex = 0;
    // Headings of the unlock notices, by UI_UNLOCK_TYPE.
    std::vector<unlockNoticeTitle> unlockNoticeTitles;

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

private:
    void registerHudMethods();
    void hudFields(fb::Fields& f);
    // Steps of the refresh.
    void refreshHudTexts(mergeGameController& g);
    void refreshActiveBoard(mergeGameController& g);
    void refreshOpenWindows(mergeGameController& g);
    void refreshTutorialHands(mergeGameController& g);
    void clickExtraFuncToggle();
    void openHeroUpdateMenuFromButton();
    // Chooses page `page` of the hero upgrade menu.
    void showHeroUpdatePage(size_t page);
    void showHeroUpdatePage0() { showHeroUpdatePage(0); }
    void showHeroUpdatePage1() { showHeroUpdatePage(1); }
    void drawHeroAttriPage(mergeGameController& g, heroUpdateFuncAttri& page);
    void drawHeroSkillPage(mergeGameController& g, heroUpdateFuncAttri& page);
    // The row buttons of the two pages.
    void buyHeroAttri(int32_t row);
    void buyHeroSkill(int32_t row);
    void updateHeroAttri0() { buyHeroAttri(0); }
    void updateHeroAttri1() { buyHeroAttri(1); }
    void updateHeroAttri2() { buyHeroAttri(2); }
    void updateHeroAttri3() { buyHeroAttri(3); }
    void updateHeroSkill0() { buyHeroSkill(0); }
    void updateHeroSkill1() { buyHeroSkill(1); }
    void updateHeroSkill2() { buyHeroSkill(2); }
    void updateHeroSkill3() { buyHeroSkill(3); }

public:
    // ------------------------------------------------------------------ end of head-up display

    // ------------------------------------------------------------------ monster life bar
    // (ui/mergeUIControllerMonsterBar.cpp; the battle's monster calls these)

    fb::ObjectRef monsterBloodBar;        // the normal monster's life bar (a Bar)
    fb::ObjectRef mergeBossBloodBar;      // the boss's life bar (a Bar)
    fb::ObjectRef mergeBossFigthBarGroup; // group of the boss's life and time bars
    fb::ObjectRef rudarOduvDefenseBar;    // the hero's boss-time bar (a Bar)
    fb::ObjectRef treasureBoxUI;          // the boss box notice, with the child image "box"
    std::vector<std::string> treasureBoxSprite; // box pictures by box kind - 1

    // Shows the boss or the normal bar as the current monster is a boss or not, at its life.
    void refreshMonsterBloodUI() override;
    // Colours the shown bar by the monster's class.
    void setBloodColor() override;
    // A boss dropped box kind `result` (1-based): the notice shows it and the box is kept unopened.
    void showMonsterBossDieBoxDropEffect(int32_t result) override;

private:
    void monsterBarFields(fb::Fields& f);

public:
    // ------------------------------------------------------------------ end of monster life bar

    // ------------------------------------------------------------------ map and scene notices
    // (ui/mergeUIControllerMap.cpp)

    fb::ObjectRef mapMenu;         // the scene map, with the scene buttons below "updateView/Viewport/map"
    fb::ObjectRef mapNoticeWindow; // a scene's bonuses and requirements, with its "okButton"
    std::string mapNotceHeroUpgradeSprite; // requirement picture of the hero level
    // Screen effects of a scene change and a chapter change; their ends call the game controller.
    fb::ObjectRef changeSceneEffect, changeChpterBgEffect;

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

private:
    void mapFields(fb::Fields& f);
    void registerMapMethods();
    void battleSceneSelectChoose0() { battleSceneSelectChoose(0); }
    void battleSceneSelectChoose1() { battleSceneSelectChoose(1); }
    void battleSceneSelectChoose2() { battleSceneSelectChoose(2); }
    void battleSceneSelectChoose3() { battleSceneSelectChoose(3); }
    void battleSceneSelectChoose4() { battleSceneSelectChoose(4); }

public:
    // ------------------------------------------------------------------ boss fight and revival
    // (ui/mergeUIControllerBoss.cpp)

    fb::ObjectRef bossWarningGroup; // the boss warning banner
    float bossWarningSeconds = 1.5f;
    // Shown while the hero lies fallen; the end of its effect calls the game's failedNotice.
    fb::ObjectRef failBloodEffect;
    // The revive window ("counter_bg/counter_bar", "counter_bg/counter_num_txt", "okButton" by
    // video, "okDiamondButton" by gems), its red flash and the effect of a revival.
    fb::ObjectRef reviveWindow, reviveWarningEffect, reviveEffect;
    int32_t reviveDiamondCost = 20;    // gems a revival costs
    float reviveCountdownSeconds = 8;  // the window gives up after this
    float reviveCounterNum = 0;        // seconds left; single precision, as the countdown was timed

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

private:
    void bossFields(fb::Fields& f);
    void registerBossMethods();
    void chooseReviveHero0() { chooseReviveHero(0); }
    void chooseReviveHero1() { chooseReviveHero(1); }
    void hideReviveWindow();

public:
    // ------------------------------------------------------------------ end of boss fight and revival

    // ------------------------------------------------------------------ views for the game below
    // (ui/mergeUIControllerViews.cpp: what the game controller, the board and the battle reach
    // through core/GameView.h, core/BoardView.h and core/BattleView.h beyond the methods above)

    fb::ObjectRef pickupTarget(bool isDiamond) const override;
    bool chosenFemale() const override { return charChooseSex; }
    bool hasSaveNotice() const override;
    void showScreenPart(SCREEN_PART part, bool shown) override;
    bool isScreenPartShown(SCREEN_PART part) const override;
    fb::ObjectRef dragLayer() const override { return mergeDragGroup; }
    fb::ObjectRef draggedItem() const override { return dragingItem; }
    void setDraggedItem(fb::ObjectRef item) override { dragingItem = item; }
    fb::ObjectRef boardGrid(int board) const override;
    void itemDroppedForTutorial() override;
    void hideMonsterBloodBar() override;

private:
    // The object of a screen part, or an empty reference (GAME_SCREEN has several).
    fb::ObjectRef screenPartObject(SCREEN_PART part) const;
    mergeGameController* game() const;
    void setActive(fb::ObjectRef ref, bool active) const;
    void playButtonSound() const;
    void charArrowClicked() { CharLeftOrRightBtn(true); }
};

} // namespace forgebound

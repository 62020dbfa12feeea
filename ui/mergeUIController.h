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

class mergeUIController : public fb::ComponentOf<mergeUIController> {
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
    void start() override;

    // ------------------------------------------------------------------ head-up display
    // (ui/mergeUIControllerHud.cpp)

    // Redraws the head-up display and every open window that depends on money; every change of
    // gold, gems, equipment, cells, pets, quests or shop state ends with it.
    void refreshGameStatusIndicatorUI();

    // ------------------------------------------------------------------ options, quit, character choice

    // Settings entry of the extra function list: closes the list and opens the option menu.
    void clickSettingStaticsBtn();
    // Opens the option menu, or closes it when it is shown.
    void openOptionMenu();
    void refreshOptionUI();
    void musicOptionClick(bool isOn);
    void soundEffectOptionClick(bool isOn);
    void showQuitMenu();
    // Cancel of the quit menu: the back key opens it again from now on.
    void HideQuitMenu();
    // Confirm of the quit menu: ends the application, which saves.
    void quitGame();
    void openChooseCharUI();
    // Either arrow of the character choice flips the choice; the direction does not matter.
    void CharLeftOrRightBtn(bool left);

    // ------------------------------------------------------------------ save notice

    // Shows the save notice with a text over the shade.
    void showSaveNotice(const std::string& text);
    void hideSaveNotice();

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
    void creatEquipCell();
    // The new-equipment notice for the worn item of a kind (type: EQUIPMENT_SPRITE_TYPE).
    void getNewEquipEffect(int32_t type, double value, const std::string& equipSprite);
    // The description of catalogue entry equipID.
    void getEquipDescription(int32_t type, double value, const std::string& equipSprite, int32_t equipID);
    // True when the chosen board has no free cell (or no board is chosen); cellIndex is not read.
    bool isCellFull(int32_t cellIndex);
    // The add-new-item button: buys an item of the chosen board's buy level.
    void addNewItem();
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
    int boardOfCell(const fb::Object& cell) const;
    // The first free cell of a board in child order, or nullptr.
    fb::Object* firstFreeCell(int board) const;
    // Hides the hover and merge markers of every cell of the chosen board.
    void hideDragMarkers() const;
    // Ends a running drag or return flight at once, the item back in its cell.
    void endBoardDrag();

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

    // ------------------------------------------------------------------ monster life bar
    // (ui/mergeUIControllerMonsterBar.cpp; the battle's monster calls these)

    fb::ObjectRef monsterBloodBar;        // the normal monster's life bar (a Bar)
    fb::ObjectRef mergeBossBloodBar;      // the boss's life bar (a Bar)
    fb::ObjectRef mergeBossFigthBarGroup; // group of the boss's life and time bars
    fb::ObjectRef rudarOduvDefenseBar;    // the hero's boss-time bar (a Bar)
    fb::ObjectRef treasureBoxUI;          // the boss box notice, with the child image "box"
    std::vector<std::string> treasureBoxSprite; // box pictures by box kind - 1

    // Shows the boss or the normal bar as the current monster is a boss or not, at its life.
    void refreshMonsterBloodUI();
    // Colours the shown bar by the monster's class.
    void setBloodColor();
    // A boss dropped box kind `result` (1-based): the notice shows it and the box is kept unopened.
    void showMonsterBossDieBoxDropEffect(int32_t result);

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
    void judgeMapUnlock();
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
    void startBossWarningEffect();
    void stopBossWarning();
    // The boss-time bar: time left over the time limit.
    void refreshKillBossDefenseTimeUI();
    // The revive window and its countdown.
    void openReviveWindow();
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

private:
    mergeGameController* game() const;
    void setActive(fb::ObjectRef ref, bool active) const;
    void playButtonSound() const;
    void charArrowClicked() { CharLeftOrRightBtn(true); }
};

} // namespace forgebound

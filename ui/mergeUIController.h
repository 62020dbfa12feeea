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

private:
    mergeGameController* game() const;
    void setActive(fb::ObjectRef ref, bool active) const;
    void playButtonSound() const;
    void charArrowClicked() { CharLeftOrRightBtn(true); }
};

} // namespace forgebound

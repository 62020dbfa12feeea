// What the game controller shows of itself: the head-up display, the windows it opens and the
// parts of the screen it switches on and off (story, character choice, scene and chapter effects,
// boss bars, the fallen hero's effects). The UI controller implements it; the game controller
// finds it on the object its UIController reference names (mergeGameController::view()).
#pragma once

#include "platform/Handles.h"

#include <cstdint>
#include <string>

namespace forgebound {

// Parts of the screen that the game's flow shows and hides.
enum class SCREEN_PART : int32_t {
    GAME_SCREEN, // the groups of the game screen (hidden during the story)
    STORY_TEXT,
    STORY_FINISH_BUTTON,
    CHARACTER_CHOICE,
    TUTORIAL_PICTURE,      // the simple tutorial picture after the character choice
    CHAPTER_CHANGE_EFFECT, // its end calls finishChangeGemeChapterBg
    SCENE_CHANGE_EFFECT,   // its end calls finishChangeGemeScene
    BOSS_BARS,             // the boss's life and time bars
    HERO_TIME_BAR,         // the hero's boss-time bar
    FAIL_BLOOD_EFFECT,     // the fallen hero's effect; its end calls failedNotice
    REVIVE_EFFECT,
    MAP,
};

class GameView {
public:
    virtual ~GameView() = default;

    // Redraws the head-up display and every open window that depends on money.
    virtual void refreshGameStatusIndicatorUI() = 0;
    // Punches the gem icon (true) or the gold icon (false).
    virtual void getMoneyUIEffect(bool isDiamond) = 0;
    // The icon a collected coin (false) or gem (true) flies to.
    virtual fb::ObjectRef pickupTarget(bool isDiamond) const = 0;
    virtual void showQuitMenu() = 0;
    // Opens every battle scene whose requirements are now met, with its notice.
    virtual void judgeMapUnlock() = 0;
    virtual void startBossWarningEffect() = 0;
    virtual void refreshKillBossDefenseTimeUI() = 0;
    virtual void openReviveWindow() = 0;
    // Builds the three boards from the save data.
    virtual void creatEquipCell() = 0;
    virtual void openChooseCharUI() = 0;
    // The sex picked on the character choice: true for female.
    virtual bool chosenFemale() const = 0;
    // Whether the scene has the notice for an unreadable save.
    virtual bool hasSaveNotice() const = 0;
    virtual void showSaveNotice(const std::string& text) = 0;
    virtual void hideSaveNotice() = 0;
    virtual void showScreenPart(SCREEN_PART part, bool shown) = 0;
    // Starts the supply boxes dropping into the boards (the first tutorial is over).
    virtual void startInvokePresentSupply() = 0;
    virtual bool isScreenPartShown(SCREEN_PART part) const = 0;
};

} // namespace forgebound

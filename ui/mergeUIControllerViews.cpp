// The UI controller's side of the views in core/: the screen parts the game's flow switches, the
// pickup targets, the board window's drag state and the monster bar, by the widget references
// of the scene.
#include "ui/mergeUIController.h"

#include "platform/Engine.h"

namespace forgebound {

// Turns the values the game flow works with, such as a screen part or a board number, into scene
// references, and shows, hides or queries the objects behind them. Showing and querying a part
// share one lookup, except for the game screen, which is a list of groups and is handled before
// it.
fb::ObjectRef mergeUIController::pickupTarget(bool isDiamond) const { return isDiamond ? diamondIcon : coinIcon; }

bool mergeUIController::hasSaveNotice() const { return engine().get(saveNoticeWindow) != nullptr; }

fb::ObjectRef mergeUIController::screenPartObject(SCREEN_PART part) const {
    switch (part) {
    // No single object stands for the game screen, so callers must go through MergeUIs instead.
    case SCREEN_PART::GAME_SCREEN: return {};
    case SCREEN_PART::STORY_TEXT: return MergeStoryDes;
    case SCREEN_PART::STORY_FINISH_BUTTON: return MergeStoryFinishBtn;
    case SCREEN_PART::CHARACTER_CHOICE: return MergeChooseCharMenu;
    case SCREEN_PART::TUTORIAL_PICTURE: return tutorialSimpleShowMenu;
    case SCREEN_PART::CHAPTER_CHANGE_EFFECT: return changeChpterBgEffect;
    case SCREEN_PART::SCENE_CHANGE_EFFECT: return changeSceneEffect;
    case SCREEN_PART::BOSS_BARS: return mergeBossFigthBarGroup;
    case SCREEN_PART::HERO_TIME_BAR: return rudarOduvDefenseBar;
    case SCREEN_PART::FAIL_BLOOD_EFFECT: return failBloodEffect;
    case SCREEN_PART::REVIVE_EFFECT: return reviveEffect;
    case SCREEN_PART::MAP: return mapMenu;
    }
    return {};
}

void mergeUIController::showScreenPart(SCREEN_PART part, bool shown) {
    if (part == SCREEN_PART::GAME_SCREEN) {
        for (fb::ObjectRef group : MergeUIs) setActive(group, shown);
        return;
    }
    setActive(screenPartObject(part), shown);
}

bool mergeUIController::isScreenPartShown(SCREEN_PART part) const {
    if (part == SCREEN_PART::GAME_SCREEN) {
        // One active group is enough: with two hidden and one active, the game screen still counts
        // as shown.
        for (fb::ObjectRef group : MergeUIs)
            if (fb::Object* o = engine().get(group); o && o->activeSelf()) return true;
        return false;
    }
    fb::Object* o = engine().get(screenPartObject(part));
    return o && o->activeSelf();
}

fb::ObjectRef mergeUIController::boardGrid(int board) const {
    // The negative check must come before the cast, which would turn -1 into a huge index. A bad
    // board gives an empty reference.
    if (board < 0 || board >= static_cast<int>(equipUIStatus.size())) return {};
    return equipUIStatus[static_cast<size_t>(board)].mergeGroup;
}

void mergeUIController::itemDroppedForTutorial() { OnItemDropped.call(*this, "OnItemDropped"); }

// Hides just the normal bar, and refreshMonsterBloodUI shows it again on its next call for a
// monster that is not a boss.
void mergeUIController::hideMonsterBloodBar() { setActive(monsterBloodBar, false); }

} // namespace forgebound

// The contents of the boss boxes as the drop-box window opens them. The ammunition controller
// (powerups), which holds the box contents and the opening price, implements it on the object of
// the game controller's amunitionController reference. Without one the boss boxes wait: the
// window shows them but cannot open them, and no gems are taken.
//
// The rule of opening a boss box (which box is shown, its price in gems or a watched video, the
// count) is written here once over those primitives; the drop-box window only forwards its taps.
#pragma once

#include "core/Money.h"

#include <cstdint>
#include <vector>

namespace forgebound {

class mergeGameController;

class AmmunitionBoxes {
public:
    virtual ~AmmunitionBoxes() = default;

    // Opens one box of kind boxType (0 bronze, 1 silver, 2 gold): draws an item, applies it and
    // shows what came out.
    virtual void getAmunitions(int32_t boxType) = 0;
    // Gems that opening one boss box costs.
    virtual int32_t openDropBoxDiamondValue() const = 0;
    // The boss box the window shows: an index into the save data's monsterBossDropBox.
    virtual int32_t& currOpenBoxSelectIndex() = 0;
    // The shown box was opened: it leaves the list (removeOpenedBox on the saved list).
    virtual void finishOpenDropBox() = 0;

    // The shown box of the game's waiting boss boxes; a selection left behind by a list that shrank
    // elsewhere comes back inside it (0 without a game).
    int32_t selectedDropBox(mergeGameController& game);
    // Shows the previous box (direction 0) or the next (any other); both wrap around.
    void selectDropBox(mergeGameController& game, int32_t direction);
    // Opens the shown box for openDropBoxDiamondValue gems: Short when the wallet refuses them,
    // Unavailable without a box.
    Purchase openDropBoxByGems(mergeGameController& game);
    // The video button was tapped and its video asked for: published at once (VideoAsked),
    // whether or not the video is then watched to the end.
    void noteDropBoxVideoAsked(mergeGameController& game);
    // Opens the shown box after a watched video; false without a box.
    bool openDropBoxByVideo(mergeGameController& game);
    // Boss boxes opened in this run.
    int64_t bossBoxesOpened() const { return bossBoxesOpened_; }

    // Removes entry `selected` of the boxes; the selection stays on the last box when the removed
    // one was the last. An index outside the list removes nothing.
    static void removeOpenedBox(std::vector<int32_t>& boxes, int32_t& selected) {
        if (selected < 0 || selected >= static_cast<int32_t>(boxes.size())) return;
        boxes.erase(boxes.begin() + selected);
        if (!boxes.empty() && selected >= static_cast<int32_t>(boxes.size()) && selected > 0) selected -= 1;
    }

private:
    // Opens the shown box, whose price (gems, or else a video) is paid, and publishes BossBoxOpened.
    void openSelected(mergeGameController& game, bool byGems);

    int64_t bossBoxesOpened_ = 0;
};

} // namespace forgebound

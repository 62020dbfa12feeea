// The contents of the boss boxes as the drop-box window opens them. The ammunition controller
// (powerups), which holds the box contents and the opening price, implements it on the object of
// the game controller's amunitionController reference. Without one the boss boxes wait: the
// window shows them but cannot open them, and no gems are taken.
#pragma once

#include <cstdint>
#include <vector>

namespace forgebound {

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

    // Removes entry `selected` of the boxes; the selection stays on the last box when the removed
    // one was the last. An index outside the list removes nothing.
    static void removeOpenedBox(std::vector<int32_t>& boxes, int32_t& selected) {
        if (selected < 0 || selected >= static_cast<int32_t>(boxes.size())) return;
        boxes.erase(boxes.begin() + selected);
        if (!boxes.empty() && selected >= static_cast<int32_t>(boxes.size()) && selected > 0) selected -= 1;
    }
};

} // namespace forgebound

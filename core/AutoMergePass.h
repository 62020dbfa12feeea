// One pass of the automatic merge over the boards, as the skill controller runs it every half
// second while the skill lasts. The board's automatic-merge component implements it on the object
// of the game controller's heroSkill reference, beside the skill controller.
#pragma once

#include <cstdint>

namespace forgebound {

class AutoMergePass {
public:
    virtual ~AutoMergePass() = default;

    // Flies one item of an equal pair onto the other on the chosen board, or buys an item when
    // the board has no pair and a free cell.
    virtual void autoMergeItems() = 0;
    // Merges done by the passes since the game started.
    virtual int64_t autoMergesDone() const = 0;
};

} // namespace forgebound

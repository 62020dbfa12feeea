// The automatic merge's work on the boards: a pass looks on the chosen board for two items of
// one level and flies the later one onto the earlier in 0.3 s, lifted and dropped exactly as a
// player's drag would (so every effect of a merge follows); with no pair and a free cell it buys
// an item instead. The skill controller runs a pass every half second while its skill lasts; this
// component sits beside it on the object of the game controller's heroSkill reference.
//
// The drag state is shared with the player: a pass while the player holds an item does nothing,
// and while an item flies the player cannot lift another, as with a second finger. A flight whose
// receiving item has gone by its end (the boards were built anew, the item merged elsewhere)
// sends the flown item back to its own cell.
#pragma once

#include "core/AutoMergePass.h"

#include "platform/Component.h"
#include "platform/Handles.h"

#include <cstdint>

namespace forgebound {

class BoardView;
class mergeItemController;

class AutoMergeController : public fb::ComponentOf<AutoMergeController>, public AutoMergePass {
public:
    static constexpr const char* kTypeName = "AutoMergeController";
    static constexpr float kFlightSeconds = 0.3f;

    fb::ObjectRef oneCellChild;      // the cell that receives the merge
    fb::ObjectRef anotherCellChildd; // the cell whose item flies

    AutoMergeController();

    // AutoMergePass
    void autoMergeItems() override;
    int64_t autoMergesDone() const override { return mergesDone_; }
    // End of a flight: the flown item drops on the receiving cell, or goes home when that cell's
    // item has gone.
    void onCompleteAutoMergeFlyItem();
    // An item of this pass is on its way.
    bool isFlying() const;

private:
    // Finds the first pair on an active board; true when one was found and its flight started.
    bool flyFirstPair(BoardView& u);

    fb::ObjectRef flying_; // the item on its way
    int64_t mergesDone_ = 0;
};

} // namespace forgebound

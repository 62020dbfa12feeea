// One item on a merge board: a child "mergeItem" of its cell that the player drags and taps. A
// drag lifts it into the UI controller's drag group; a drop on a cell settles or merges it
// (mergeCellController::OnDrop); anything else sends it back to its cell in a 0.3 s flight
// (finishMoveOri at the end). A tap shows its description. The event system calls the pointer
// hooks.
//
// The item's record is the entry of its board's saved list whose belongedToCellID is the item's
// home cell: the cell it sits in, or during a drag the cell it was lifted from. The list is the
// saved truth; the item keeps no copy of it.
#pragma once

#include "core/gameSaveData.h"

#include "platform/Component.h"
#include "platform/EventSystem.h"
#include "platform/Handles.h"
#include "platform/Math.h"

namespace forgebound {

class BoardView;

class mergeItemController final : public fb::ComponentOf<mergeItemController>, public fb::PointerHandler {
public:
    static constexpr const char* kTypeName = "mergeItemController";

    fb::Vec3 oriPos;         // world position when its drag began
    fb::ObjectRef oriParent; // the cell it was in when its drag began
    int board = 0;           // 0 weapons, 1 armors, 2 helmets; set by whoever places the item

    mergeItemController();

    bool handlesPointer(fb::PointerEventKind kind) const override;
    void onBeginDrag(fb::PointerEvent& e) override { OnBeginDrag(e); }
    void onDrag(fb::PointerEvent& e) override { OnDrag(e); }
    void onEndDrag(fb::PointerEvent&) override { OnEndDrag(); }
    void onPointerClick(fb::PointerEvent&) override { OnPointerClick(); }
    // A drag cut short by the application going to the background ends with the item at home.
    void onApplicationPause(bool paused) override;

    void OnBeginDrag(const fb::PointerEvent& eventData);
    void OnDrag(const fb::PointerEvent& data);
    void OnEndDrag();
    void OnPointerClick();
    // End of the flight back: the item is at home again and the drag is over.
    void finishMoveOri();

    // The item's record in its board's list; valid until the list changes, so never keep it.
    gameSaveData::equipNormalAttribute* equipAttribue() const;
    // The cell the item belongs to (its parent, or during a drag the cell it came from).
    fb::Object* homeCell() const;
    // Held by a pointer (not flying back).
    bool isDragged() const { return state_ == State::Dragged; }
    bool isReturning() const { return state_ == State::Returning; }
    // The drop took the item: it is in a cell again (or gone in a merge).
    void endDragInCell() { state_ = State::Idle; }
    // Shows the catalogue picture of a level.
    void showLevel(int32_t ID);

    static constexpr float kDragScale = 1.5f;
    static constexpr float kReturnSeconds = 0.3f;

private:
    BoardView* view() const;

    enum class State { Idle, Dragged, Returning };
    State state_ = State::Idle;
};

} // namespace forgebound

// One cell of a merge board: holds at most one item (its child "mergeItem") and takes the drops of
// dragged items. An empty cell takes the item; a cell holding an equal item merges the two into
// one of the next level; every other drop is refused and the item flies back (its own end of
// drag). The event system calls the pointer hooks; the automatic merge lifts an item with its
// OnBeginDrag and calls OnDrop without an event. Cells are made by the UI controller's board code
// and are never removed, so a cell's index, its place among the children of its board's grid,
// never changes.
#pragma once

#include "platform/Component.h"
#include "platform/EventSystem.h"
#include "platform/Handles.h"

namespace forgebound {

class mergeItemController;
class BoardView;
class mergeGameController;

class mergeCellController final : public fb::ComponentOf<mergeCellController>, public fb::PointerHandler {
public:
    static constexpr const char* kTypeName = "mergeCellController";

    mergeCellController();

    // Markers, children of the cell template.
    fb::ObjectRef shadowChild; // "mergeItemDragShadow": the cell's item is being dragged away
    fb::ObjectRef collidNote;  // "cellNote": a dragged item hovers over this free cell
    fb::ObjectRef mergeNote;   // a drag runs and this cell's item is equal to the dragged one
    fb::ObjectRef boxItem;     // "boxItem": a supply box waits in the cell

    void fields(fb::Fields& f) override;

    bool handlesPointer(fb::PointerEventKind kind) const override;
    void onPointerEnter(fb::PointerEvent&) override { OnPointerEnter(); }
    void onPointerExit(fb::PointerEvent&) override { OnPointerExit(); }
    void onDrop(fb::PointerEvent& e) override { OnDrop(&e); }

    // The hover marker.
    void OnPointerEnter();
    void OnPointerExit();
    // The dragged item was dropped here; `data` is null for an automatic merge.
    void OnDrop(const fb::PointerEvent* data);

    // The item in this cell, or nullptr.
    mergeItemController* item() const;
    // Place among the children of the board's grid.
    int index() const;
    // Free for a new item or box: no item, no box, no drag shadow, no hover marker.
    bool isFree() const;
    // Whether a child marker of the cell ("boxItem", "cellNote", ...) is shown.
    bool isChildShown(const char* name) const;
    bool hasBox() const { return isChildShown("boxItem") || isChildShown("shopboxItem"); }

    static constexpr const char* kItemName = "mergeItem";
    // The cell's child whose sparks fly out when a merge lands in it.
    static constexpr const char* kBurstName = "mergeBurst";
    // The merged item's pop: how far its scale swells and for how long.
    static constexpr float kPopScale = 0.35f;
    static constexpr float kPopSeconds = 0.35f;
    // How long the burst shows: its sparks' flight, after which it is hidden again, so that a board
    // shown anew does not replay the sparks of every cell that ever merged.
    static constexpr float kBurstSeconds = 0.5f;
    // Puts the cell's level badge over an item that has just landed in it.
    static void raiseLevelBadge(fb::Object& cell);

private:
    // The dragged item settles in this empty cell.
    void takeItem(mergeItemController& d, BoardView& ui);
    // The dragged item d and this cell's equal item t become one item of the next level.
    void mergeItems(mergeItemController& d, mergeItemController& t, BoardView& ui, mergeGameController& game,
                    int board);
    // The merged item pops and the cell's burst plays.
    void popMergedItem(fb::Object& item);
    // The end of the burst ("hideMergeBurst").
    void hideMergeBurst();
    // What a new best item changes: the hero, the notice, supply and buy levels, reports.
    void newBestItem(int board, BoardView& ui, mergeGameController& game);
};

} // namespace forgebound

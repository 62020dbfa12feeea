// A box waiting in a board cell (its child "boxItem" or "shopboxItem") to open into an item.
// Placed by the board (showUp), it grows in, then opens by itself after the game controller's
// supplyAutoOpenInterval seconds, or at once when the player taps it. Opening shows the cell's
// "boxEffectPrefab", hides the box and lets the board put the item in the cell.
// A box whose board is switched away loses its pending opening and waits for a tap. The supply
// box and the shop box differ only in what they open into.
#pragma once

#include "platform/Component.h"
#include "platform/EventSystem.h"

#include <cstdint>

namespace forgebound {

class BoardView;

class BoxController : public fb::Component, public fb::PointerHandler {
public:
    static constexpr float kShowUpSeconds = 0.35f;

    BoxController();

    // The box has just been put into its cell: it grows in and then finishShowup runs.
    void showUp();
    // Hidden, or its board switched away: a pending opening is dropped.
    void onDisable() override;
    bool handlesPointer(fb::PointerEventKind kind) const override { return kind == fb::PointerEventKind::Click; }
    void onPointerClick(fb::PointerEvent&) override { openBox(); }

    // End of the show-up: the box opens by itself supplyAutoOpenInterval seconds later.
    void finishShowup();
    void openBox();

protected:
    // Puts the box's item into the cell.
    virtual void open(BoardView& board, fb::Object& cell) = 0;
};

} // namespace forgebound

/*
 * Computes the cell size once in awake, so a later change of the rectangle is not followed.
 */
#include "board/mergeEquipGroupLayout.h"

#include "platform/GridLayout.h"
#include "platform/Object.h"

namespace forgebound {

fb::Vec2 mergeEquipGroupLayout::fittedCellSize(const fb::Object& gridObject, const fb::GridLayout& grid) {
    fb::Rect r = gridObject.uiFrame().layout;
    float n = static_cast<float>(grid.columns());
    fb::Vec2 s = grid.spacing();
    // The gaps include both outer edges: 340 wide with 3 columns and spacing 10 gives (340 - 40) /
    // 3 = 100.
    return {(r.w - s.x * (n + 1)) / n, (r.h - 4 * s.y) / 3};
}

void mergeEquipGroupLayout::awake() {
    if (!object().isUi()) return;
    if (auto* grid = object().getComponent<fb::GridLayout>()) grid->setCellSize(fittedCellSize(object(), *grid));
}

} // namespace forgebound

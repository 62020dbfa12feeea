/*
 * Places the active UI children in cells row by row, using their order under the parent. Hidden
 * children take no index, so later ones close the gap.
 */
#include "platform/GridLayout.h"

#include "platform/Object.h"

namespace fb {

void GridLayout::fields(Fields& f) {
    f("columns", columns_)("cellSize", cellSize_)("spacing", spacing_)("paddingTop", paddingTop_)("paddingLeft",
                                                                                                  paddingLeft_);
    // arrange() divides by the column count, so zero must not get through, even in lenient
    // reading.
    if (f.reading() && columns_ < 1) {
        f.addError(f.path() + ".columns", "expected at least 1 column, got " + std::to_string(columns_));
        columns_ = 1;
    }
}

void GridLayout::arrange() {
    int index = 0;
    for (Object* child : object().children()) {
        if (!child->activeSelf() || !child->isUi()) continue;
        int row = index / columns_, column = index % columns_;
        ++index;
        RectLayout& r = child->rect();
        // Anchored at the grid's top left, so the position is the cell's corner plus the pivot.
        r.anchorMin = r.anchorMax = {0, 0};
        r.sizeDelta = cellSize_;
        Vec2 corner{paddingLeft_ + column * (cellSize_.x + spacing_.x), paddingTop_ + row * (cellSize_.y + spacing_.y)};
        // With 3 columns, 100-wide cells, spacing 10 and no padding, index 4 is row 1, column 1:
        // corner x 110, or 160 with pivot 0.5.
        Vec2 at = corner + cellSize_ * r.pivot;
        child->setLocalPosition({at.x, at.y, child->localPosition().z});
    }
}

} // namespace fb

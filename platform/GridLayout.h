// Arranges the active children of its UI object in rows of a fixed number of columns, from the
// top left, each child sized to the cell. The layout pass (layoutUi) runs it before hit tests and
// drawing, so children added or hidden during a frame take their places before anyone sees them;
// it also arranges when enabled and after every frame's updates, so code reading positions
// between frames (a script pointing at a cell) sees them settled.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace fb {

class GridLayout final : public ComponentOf<GridLayout> {
public:
    static constexpr const char* kTypeName = "GridLayout";
    GridLayout() { setUpdates(true); }
    void fields(Fields& f) override;
    void onEnable() override { arrange(); }
    void update() override { arrange(); }

    int columns() const { return columns_; }
    void setColumns(int columns) { columns_ = columns < 1 ? 1 : columns; }
    Vec2 cellSize() const { return cellSize_; }
    void setCellSize(Vec2 size) { cellSize_ = size; }
    Vec2 spacing() const { return spacing_; }
    void setSpacing(Vec2 spacing) { spacing_ = spacing; }
    float paddingTop() const { return paddingTop_; }
    void setPaddingTop(float top) { paddingTop_ = top; }
    float paddingLeft() const { return paddingLeft_; }
    void setPaddingLeft(float left) { paddingLeft_ = left; }
    // Places the children now.
    void arrange();

private:
    int columns_ = 1;
    Vec2 cellSize_{100, 100};
    Vec2 spacing_;
    float paddingTop_ = 0;
    float paddingLeft_ = 0;
};

} // namespace fb

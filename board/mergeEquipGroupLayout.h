// Sizes the grid of its own object once, at creation, so that it shows its fixed number of
// columns and three rows that fill its rectangle: cell size ((W - sx(n + 1)) / n, (H - 4 sy) / 3)
// for a W x H rectangle, n columns and spacing (sx, sy). Placed in the scene on grids that must
// fit their screen area.
#pragma once

#include "platform/Component.h"

namespace fb {
class GridLayout;
class Object;
} // namespace fb

namespace forgebound {

class mergeEquipGroupLayout : public fb::ComponentOf<mergeEquipGroupLayout> {
public:
    static constexpr const char* kTypeName = "mergeEquipGroupLayout";

    void awake() override;

    // The cell size that fills the grid object's rectangle with its columns and three rows.
    static fb::Vec2 fittedCellSize(const fb::Object& gridObject, const fb::GridLayout& grid);
};

} // namespace forgebound

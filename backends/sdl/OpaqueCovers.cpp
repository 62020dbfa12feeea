/*
 * Collects a frame's opaque rectangles and trims from a command's rectangle what later ones hide.
 * Covers must be added in rising index order, since the lookup is a binary search, and before the
 * commands under them are asked about. A cover that would not leave a single rectangle trims
 * nothing.
 */
#include "backends/sdl/OpaqueCovers.h"

#include <algorithm>
#include <cmath>

namespace fb {

namespace {

// Below this many pixels a cover seldom spans another command, and checking it costs more.
constexpr float kLeastCover = 64 * 64;

} // namespace

void OpaqueCovers::add(size_t index, const Rect& area, const Rect& clip) {
    // Edges round inward and lose one more pixel: 10.4 to 200.6 counts as 12 to 199.
    float x0 = std::ceil(area.x) + 1, y0 = std::ceil(area.y) + 1;
    float x1 = std::floor(area.x + area.w) - 1, y1 = std::floor(area.y + area.h) - 1;
    if (x1 <= x0 || y1 <= y0) return;
    Rect inside = Rect{x0, y0, x1 - x0, y1 - y0}.intersect(clip);
    if (inside.w * inside.h >= kLeastCover) covers_.push_back({index, inside});
}

Rect OpaqueCovers::uncovered(size_t index, Rect area) const {
    // Starts past the command's own index, so an opaque quad does not hide itself.
    auto later =
        std::upper_bound(covers_.begin(), covers_.end(), index, [](size_t i, const Cover& c) { return i < c.index; });
    for (auto it = later; it != covers_.end() && area.w > 0 && area.h > 0; ++it) {
        const Rect& c = it->area;
        float left = std::max(area.x, c.x), right = std::min(area.x + area.w, c.x + c.w);
        float top = std::max(area.y, c.y), bottom = std::min(area.y + area.h, c.y + c.h);
        if (left >= right || top >= bottom) continue;
        bool acrossWidth = left == area.x && right == area.x + area.w;
        bool acrossHeight = top == area.y && bottom == area.y + area.h;
        if (acrossWidth && acrossHeight) return {area.x, area.y, 0, 0};
        if (acrossWidth && top == area.y) {
            // The height is cut first because it needs the old top: 0 to 100 under a cover ending
            // at 30 becomes 30 to 100, which the next cover is tested against.
            area.h -= bottom - area.y;
            area.y = bottom;
        } else if (acrossWidth && bottom == area.y + area.h) {
            area.h = top - area.y;
        } else if (acrossHeight && left == area.x) {
            area.w -= right - area.x;
            area.x = right;
        } else if (acrossHeight && right == area.x + area.w) {
            area.w = left - area.x;
        }
    }
    return area;
}

} // namespace fb

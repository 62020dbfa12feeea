#include "backends/sdl/ShelfPacker.h"

#include <algorithm>

namespace fb {

namespace {

// New shelves are a little taller than asked, so that texts of nearly the same size share one.
constexpr int kShelfStep = 8;

int roundUp(int value, int step) { return (value + step - 1) / step * step; }

// Whether a rectangle `h` tall may sit on a shelf `shelfH` tall without wasting much of it.
bool fitsShelf(int h, int shelfH) { return h <= shelfH && shelfH - h <= std::max(kShelfStep, shelfH / 4); }

} // namespace

ShelfPacker::ShelfPacker(int width, int height) : width_(width), height_(height) {}

std::optional<ShelfPacker::Box> ShelfPacker::allocate(int w, int h) {
    if (w <= 0 || h <= 0 || w > width_ || h > height_) return std::nullopt;
    Shelf* best = nullptr;
    for (Shelf& shelf : shelves_)
        if (shelf.used > 0 && fitsShelf(h, shelf.h) && (!best || shelf.h < best->h) &&
            std::any_of(shelf.gaps.begin(), shelf.gaps.end(), [w](const Gap& g) { return g.w >= w; }))
            best = &shelf;
    if (best) return take(*best, w, h);

    // An empty shelf is free height: the smallest that is tall enough gives its top to a new
    // shelf and keeps the rest empty.
    int want = roundUp(h, kShelfStep);
    auto empty = shelves_.end();
    for (auto it = shelves_.begin(); it != shelves_.end(); ++it)
        if (it->used == 0 && it->h >= h && (empty == shelves_.end() || it->h < empty->h)) empty = it;
    if (empty != shelves_.end()) {
        int height = std::min(want, empty->h);
        if (empty->h > height) {
            Shelf rest{empty->y + height, empty->h - height, {{0, width_}}};
            empty->h = height;
            empty = shelves_.insert(empty + 1, rest) - 1;
        }
        return take(*empty, w, h);
    }
    int top = shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().h;
    if (height_ - top < h) return std::nullopt;
    shelves_.push_back({top, std::min(want, height_ - top), {{0, width_}}});
    return take(shelves_.back(), w, h);
}

std::optional<ShelfPacker::Box> ShelfPacker::take(Shelf& shelf, int w, int h) {
    auto gap = std::find_if(shelf.gaps.begin(), shelf.gaps.end(), [w](const Gap& g) { return g.w >= w; });
    if (gap == shelf.gaps.end()) return std::nullopt;
    Box box{gap->x, shelf.y, w, h};
    gap->x += w;
    gap->w -= w;
    if (gap->w == 0) shelf.gaps.erase(gap);
    ++shelf.used;
    return box;
}

void ShelfPacker::release(const Box& box) {
    auto shelf =
        std::find_if(shelves_.begin(), shelves_.end(), [&](const Shelf& s) { return s.y == box.y && s.used > 0; });
    if (shelf == shelves_.end()) return;
    auto& gaps = shelf->gaps;
    auto next = std::find_if(gaps.begin(), gaps.end(), [&](const Gap& g) { return g.x > box.x; });
    auto at = gaps.insert(next, {box.x, box.w});
    if (at + 1 != gaps.end() && at->x + at->w == (at + 1)->x) {
        at->w += (at + 1)->w;
        gaps.erase(at + 1);
    }
    if (at != gaps.begin() && (at - 1)->x + (at - 1)->w == at->x) {
        (at - 1)->w += at->w;
        gaps.erase(at);
    }
    if (--shelf->used > 0) return;

    // An empty shelf joins the empty shelves beside it; empty shelves at the bottom give their
    // height back to the page.
    if (shelf + 1 != shelves_.end() && (shelf + 1)->used == 0) {
        shelf->h += (shelf + 1)->h;
        shelves_.erase(shelf + 1);
    }
    if (shelf != shelves_.begin() && (shelf - 1)->used == 0) {
        (shelf - 1)->h += shelf->h;
        shelf = shelves_.erase(shelf) - 1;
    }
    if (shelf + 1 == shelves_.end()) shelves_.pop_back();
}

} // namespace fb

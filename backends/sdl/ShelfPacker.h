// Places rectangles on one atlas page and takes them back. The page is cut into horizontal
// shelves, each as tall as the first rectangle that opened it; rectangles go side by side on the
// tightest shelf with a gap wide enough, and a released rectangle leaves a gap that merges with
// its neighbours, so texts that come and go every frame reuse the same room. TextureAtlas keeps
// one per page.
#pragma once

#include <optional>
#include <vector>

namespace fb {

class ShelfPacker {
public:
    struct Box {
        int x = 0, y = 0, w = 0, h = 0;
        bool operator==(const Box&) const = default;
    };

    ShelfPacker(int width, int height);

    // Room for a w x h rectangle, or nullopt when the page has none.
    std::optional<Box> allocate(int w, int h);
    // Gives back a box that allocate returned.
    void release(const Box& box);
    // Whether nothing is placed.
    bool empty() const { return shelves_.empty(); }

private:
    struct Gap {
        int x, w;
    };
    struct Shelf {
        int y, h;
        std::vector<Gap> gaps; // free stretches, left to right, never touching
        int used = 0;          // rectangles on it
    };
    static std::optional<Box> take(Shelf& shelf, int w, int h);

    int width_, height_;
    std::vector<Shelf> shelves_; // top to bottom, without space between them
};

} // namespace fb

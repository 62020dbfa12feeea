// The WebGL renderer's pictures on a few large textures, laid out like the desktop's atlas
// (TextureAtlas): each picture has a slot on a page, framed by 2 pixels that repeat its edge, and
// shelves of a ShelfPacker share out each page. The sprites are placed once at start-up on a
// first page sized to them with room below for texts; texts come and go (WebTextCache). The
// pages' pixels live on the page's side (forgebound_webgl.js); this keeps their layout.
#pragma once

#include "backends/sdl/QuadBatch.h"
#include "backends/sdl/ShelfPacker.h"

#include <optional>
#include <utility>
#include <vector>

namespace fb {

class WebAtlas {
public:
    // The picture in page pixels, with its page's size; its frame lies around it.
    using Slot = AtlasPicture;
    static constexpr int kFrame = 2;

    // Pages are `pageWidth` x `pageHeight` pixels, none larger than `maxSize` on a side.
    WebAtlas(int pageWidth, int pageHeight, int maxSize);

    // Before anything is placed: opens the first page just tall enough for pictures of these
    // sizes (w, h), allocated in this order, with a usual page's height to spare.
    void openPageFor(const std::vector<std::pair<int, int>>& sizes);
    // A slot for a w x h picture on the first page with room; when none has room and
    // `mayAddPage`, on a new page. nullopt when there is no room.
    std::optional<Slot> allocate(int w, int h, bool mayAddPage);
    // Gives a slot back to its page.
    void release(const Slot& slot);
    size_t pageCount() const { return pages_.size(); }

private:
    struct Page {
        int w, h;
        ShelfPacker packer;
    };
    bool addPage(int w, int h);

    int pageWidth_, pageHeight_, maxSize_;
    std::vector<Page> pages_;
};

} // namespace fb

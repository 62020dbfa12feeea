// The opaque rectangles of a frame, for drawing less: a pixel under an opaque quad shows only
// what that quad and the commands after it draw, so the commands before it may leave it out. On a
// software renderer every blended pixel costs, and a background behind a full-width sky or panel
// is pixels nobody sees. The renderer adds the covers of a list of commands in drawing order, then
// asks for each command what of its rectangle is left to draw.
#pragma once

#include "platform/Math.h"

#include <cstddef>
#include <vector>

namespace fb {

class OpaqueCovers {
public:
    void clear() { covers_.clear(); }
    // Command `index` paints its quad `area` (output pixels) opaque, cut by the scissor `clip`
    // (whole pixels). Only the whole pixels at least one pixel inside the quad's edges count, so
    // a filtered or anti-aliased edge is never taken for opaque; the clip's edges are sharp.
    // Indexes come in increasing order.
    void add(size_t index, const Rect& area, const Rect& clip);
    // What of `area`, drawn by command `index`, the covers after it leave to be seen: `area`
    // itself, or the part of it left when a later cover spans it from side to side (or from
    // top to bottom) over one of its ends, or an empty rectangle when one hides it all. A cover
    // across the middle leaves the area whole: what is left would not be one rectangle.
    Rect uncovered(size_t index, Rect area) const;

private:
    struct Cover {
        size_t index;
        Rect area;
    };
    std::vector<Cover> covers_;
};

} // namespace fb

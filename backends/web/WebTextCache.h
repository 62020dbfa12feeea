// Texts laid out by the browser's fonts and kept as pictures in the WebGL renderer's atlas, as
// the desktop's TextCache keeps them in its own and with the same keeping (TextSlots): white at
// their size in canvas pixels (the renderer tints them); a text not drawn for a while gives its
// slot back, so a timer that changes every frame reuses the room of its old values.
#pragma once

#include "backends/sdl/TextSlots.h"
#include "backends/web/WebAtlas.h"

namespace fb {

class WebTextCache {
public:
    explicit WebTextCache(WebAtlas& atlas);

    // Marks the start of a frame: texts not drawn for a while give their slots back; texts drawn
    // in the new frame keep theirs to its end.
    void beginFrame() { slots_.beginFrame(); }
    // The slot of a text; nullptr for nothing to draw or no room. Valid until the next beginFrame.
    const AtlasPicture* get(TextSlots::Key key);
    // Forgets every text (their pictures were lost with the WebGL context).
    void clear() { slots_.clear(); }
    size_t size() const { return slots_.size(); }

private:
    TextSlots slots_;
};

} // namespace fb

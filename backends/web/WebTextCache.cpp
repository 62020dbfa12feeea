/*
 * Turns a text key into an atlas picture: a kept slot is returned at once, else the page lays the
 * text out, a slot of the measured size is reserved, and the pixels are uploaded into it.
 */
#include "backends/web/WebTextCache.h"

#include "backends/web/WebGlue.h"

namespace fb {

// Slots reach the atlas only through these two callbacks, which hold its address, so the atlas
// must outlive the cache.
WebTextCache::WebTextCache(WebAtlas& atlas)
    : slots_({[a = &atlas](int w, int h, bool mayAddPage) { return a->allocate(w, h, mayAddPage); },
              [a = &atlas](const AtlasPicture& p) { a->release(p); }}) {}

const AtlasPicture* WebTextCache::get(TextSlots::Key key) {
    if (key.text.empty() || key.pixelSize <= 0) return nullptr;
    if (const AtlasPicture* kept = slots_.find(key)) return kept;
    int size[2] = {0, 0};
    if (!fb_js_gl_text_layout(key.text.c_str(), key.pixelSize, key.bold, key.wrapWidth, key.align, size))
        return nullptr;
    std::optional<AtlasPicture> room = slots_.place(size[0], size[1]);
    if (!room) return nullptr;
    // The upload names no text: it relies on the layout call above, so no other layout may come
    // between them.
    fb_js_gl_text_upload(room->page, room->x, room->y);
    return slots_.keep(std::move(key), *room);
}

} // namespace fb

#include "backends/web/WebTextCache.h"

#include "backends/web/WebGlue.h"

namespace fb {

namespace {

// Entries not drawn for this many frames are gone from the screen; they give their slots back.
constexpr uint64_t kStaleFrames = 30;
// At most this many texts are kept, however recently drawn.
constexpr size_t kCapacity = 512;

} // namespace

size_t WebTextCache::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<std::string>()(k.text);
    for (int part : {k.pixelSize * 2 + (k.bold ? 1 : 0), k.wrapWidth * 4 + k.align})
        h ^= std::hash<int>()(part) + 0x9e3779b9u + (h << 6) + (h >> 2);
    return h;
}

void WebTextCache::beginFrame() {
    ++frame_;
    while (!entries_.empty() && entries_.back().lastFrame + kStaleFrames < frame_) dropOldest();
}

const WebAtlas::Slot* WebTextCache::get(const std::string& text, int pixelSize, bool bold, int wrapWidth, int align) {
    if (text.empty() || pixelSize <= 0) return nullptr;
    Key key{text, pixelSize, wrapWidth, align, bold};
    if (auto it = index_.find(key); it != index_.end()) {
        entries_.splice(entries_.begin(), entries_, it->second);
        it->second->lastFrame = frame_;
        return &it->second->slot;
    }
    int size[2] = {0, 0};
    if (!fb_js_gl_text_layout(text.c_str(), pixelSize, bold, wrapWidth, align, size)) return nullptr;
    std::optional<WebAtlas::Slot> slot = place(size[0], size[1]);
    if (!slot) return nullptr;
    fb_js_gl_text_upload(slot->page, slot->x, slot->y);
    entries_.push_front({std::move(key), *slot, frame_});
    index_[entries_.front().key] = entries_.begin();
    return &entries_.front().slot;
}

void WebTextCache::clear() {
    while (!entries_.empty()) dropOldest();
}

std::optional<WebAtlas::Slot> WebTextCache::place(int w, int h) {
    if (entries_.size() >= kCapacity && entries_.back().lastFrame != frame_) dropOldest();
    if (auto slot = atlas_.allocate(w, h, false)) return slot;
    // The pages are full: the least recently drawn texts make room, but never one of this frame,
    // whose slot the frame's triangles already sample; only then does a new page come.
    while (!entries_.empty() && entries_.back().lastFrame != frame_) {
        dropOldest();
        if (auto slot = atlas_.allocate(w, h, false)) return slot;
    }
    return atlas_.allocate(w, h, true);
}

void WebTextCache::dropOldest() {
    index_.erase(entries_.back().key);
    atlas_.release(entries_.back().slot);
    entries_.pop_back();
}

} // namespace fb

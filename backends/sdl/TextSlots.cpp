#include "backends/sdl/TextSlots.h"

#include <algorithm>
#include <cmath>

namespace fb {

namespace {

// Entries not drawn for this many frames are gone from the screen; they give their room back.
constexpr uint64_t kStaleFrames = 30;
// At most this many texts are kept, however recently drawn.
constexpr size_t kCapacity = 512;

} // namespace

TextSlots::Key TextSlots::Key::of(const DrawCommand& c, float scale) {
    int pixelSize = std::max(1, static_cast<int>(std::lround(c.fontSize * scale)));
    int wrap = std::max(0, static_cast<int>(std::floor(c.rect.w * scale)));
    int align = c.align == TextAlign::Left ? 0 : c.align == TextAlign::Center ? 1 : 2;
    return {c.text, pixelSize, c.bold, wrap, align};
}

size_t TextSlots::KeyHash::operator()(const Key& k) const {
    constexpr auto kMix = static_cast<size_t>(0x9e3779b97f4a7c15ULL);
    size_t h = std::hash<std::string>()(k.text);
    for (int part : {k.pixelSize * 2 + (k.bold ? 1 : 0), k.wrapWidth * 4 + k.align})
        h ^= std::hash<int>()(part) + kMix + (h << 6) + (h >> 2);
    return h;
}

void TextSlots::beginFrame() {
    ++frame_;
    while (!entries_.empty() && entries_.back().lastFrame + kStaleFrames < frame_) dropOldest();
}

const AtlasPicture* TextSlots::find(const Key& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    entries_.splice(entries_.begin(), entries_, it->second);
    it->second->lastFrame = frame_;
    return &it->second->picture;
}

std::optional<AtlasPicture> TextSlots::place(int w, int h) {
    if (entries_.size() >= kCapacity && entries_.back().lastFrame != frame_) dropOldest();
    if (auto room = room_.allocate(w, h, false)) return room;
    // The pages are full: the least recently drawn texts make room, but never one of this frame,
    // whose picture the frame's triangles already sample; only then does a new page come.
    while (!entries_.empty() && entries_.back().lastFrame != frame_) {
        dropOldest();
        if (auto room = room_.allocate(w, h, false)) return room;
    }
    return room_.allocate(w, h, true);
}

const AtlasPicture* TextSlots::keep(Key key, const AtlasPicture& picture) {
    entries_.push_front({std::move(key), picture, frame_});
    index_[entries_.front().key] = entries_.begin();
    return &entries_.front().picture;
}

void TextSlots::clear() {
    while (!entries_.empty()) dropOldest();
}

void TextSlots::dropOldest() {
    index_.erase(entries_.back().key);
    room_.release(entries_.back().picture);
    entries_.pop_back();
}

} // namespace fb

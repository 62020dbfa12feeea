// Texts laid out by the browser's fonts and kept as pictures in the WebGL renderer's atlas, as
// the desktop's TextCache keeps them in its own: white at their size in canvas pixels (the
// renderer tints them), in a least-recently-used cache where a text not drawn for a while gives
// its slot back, so a timer that changes every frame reuses the room of its old values.
#pragma once

#include "backends/web/WebAtlas.h"

#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>

namespace fb {

class WebTextCache {
public:
    explicit WebTextCache(WebAtlas& atlas) : atlas_(atlas) {}
    ~WebTextCache() { clear(); }
    WebTextCache(const WebTextCache&) = delete;
    WebTextCache& operator=(const WebTextCache&) = delete;

    // Marks the start of a frame: texts not drawn for a while give their slots back; texts drawn
    // in the new frame keep theirs to its end.
    void beginFrame();
    // The slot of a text at `pixelSize`, wrapped at `wrapWidth` pixels (0: only at line breaks),
    // its lines aligned left (0), centred (1) or right (2); nullptr for nothing to draw or no
    // room. Valid until the next beginFrame.
    const WebAtlas::Slot* get(const std::string& text, int pixelSize, bool bold, int wrapWidth, int align);
    // Forgets every text (their pictures were lost with the WebGL context).
    void clear();
    size_t size() const { return entries_.size(); }

private:
    struct Key {
        std::string text;
        int pixelSize, wrapWidth, align;
        bool bold;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Entry {
        Key key;
        WebAtlas::Slot slot;
        uint64_t lastFrame = 0;
    };
    std::optional<WebAtlas::Slot> place(int w, int h);
    void dropOldest();

    WebAtlas& atlas_;
    std::list<Entry> entries_; // most recently drawn first
    std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> index_;
    uint64_t frame_ = 1;
};

} // namespace fb

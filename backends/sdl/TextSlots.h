// Which texts keep their picture on the atlas pages, for both renderers' text caches: the
// desktop's TextCache (SDL_ttf) and the browser's WebTextCache (the page's fonts). A text is kept
// by its letters, size, boldness, wrap width and alignment in a least-recently-used list; a text
// not drawn for a while gives its room back, and when the pages are full the least recently drawn
// make room, never one drawn in the current frame (its picture is already in the frame's
// triangles). A text that changes every frame (a timer) so takes the room its old values left,
// and steady frames add no pages. It knows neither SDL nor the browser: the cache lays the text
// out and copies its picture into the room placed for it.
#pragma once

#include "backends/sdl/QuadBatch.h"

#include <cstdint>
#include <functional>
#include <list>
#include <optional>
#include <string>
#include <unordered_map>

namespace fb {

class TextSlots {
public:
    // A text at `pixelSize`, wrapped at `wrapWidth` pixels when wider (0: only at line breaks), its
    // lines aligned left (0), centred (1) or right (2).
    struct Key {
        std::string text;
        int pixelSize = 0;
        bool bold = false;
        int wrapWidth = 0;
        int align = 0;
        // The text of a command, set in an output of `scale` pixels per canvas pixel.
        static Key of(const DrawCommand& c, float scale);
        bool operator==(const Key&) const = default;
    };
    // Room on the atlas's pages: a place for w x h (on a new page only when `mayAddPage`), or
    // nullopt; and the giving back of one.
    struct Room {
        std::function<std::optional<AtlasPicture>(int w, int h, bool mayAddPage)> allocate;
        std::function<void(const AtlasPicture&)> release;
    };

    explicit TextSlots(Room room) : room_(std::move(room)) {}
    ~TextSlots() { clear(); }
    TextSlots(const TextSlots&) = delete;
    TextSlots& operator=(const TextSlots&) = delete;

    // Marks the start of a frame: texts not drawn for a while give their room back; texts drawn
    // in the new frame keep theirs to its end.
    void beginFrame();
    // The picture kept for a text, marked as drawn in this frame; nullptr when there is none.
    const AtlasPicture* find(const Key& key);
    // Room for a new text's picture of w x h: free room, or the room of texts not drawn in this
    // frame, or a new page; nullopt when there is none.
    std::optional<AtlasPicture> place(int w, int h);
    // Keeps the picture of a new text, in room that place() gave; valid until the next beginFrame.
    const AtlasPicture* keep(Key key, const AtlasPicture& picture);
    // Gives back room that place() gave and keep() did not take.
    void release(const AtlasPicture& picture) { room_.release(picture); }
    // Forgets every text and gives its room back.
    void clear();
    size_t size() const { return entries_.size(); }

private:
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Entry {
        Key key;
        AtlasPicture picture;
        uint64_t lastFrame = 0;
    };
    void dropOldest();

    Room room_;
    std::list<Entry> entries_; // most recently drawn first
    std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> index_;
    uint64_t frame_ = 1;
};

} // namespace fb

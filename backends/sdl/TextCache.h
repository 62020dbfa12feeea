// Rendered texts in the texture atlas, for the SDL renderer. SDL2_ttf has no glyph fallback, so
// each text is set in the Latin font when that font has all its glyphs and in the CJK font
// otherwise. Texts are rendered in white (the renderer tints them) at their size in window pixels
// and kept in a least-recently-used cache; a text not drawn for a while gives its slot back. A
// text that changes every frame (a timer) so takes the room that its old values left on the
// atlas's pages, and steady frames create no textures.
#pragma once

#include "backends/sdl/TextureAtlas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <list>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>

namespace fb {

class TextCache {
public:
    // Opens the fonts named in `fontsFile` (data/fonts.json) for texts placed in `atlas`. Throws
    // fb::Error when a font is missing.
    TextCache(TextureAtlas& atlas, const std::filesystem::path& fontsFile);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Marks the start of a frame: texts not drawn for a while give their slots back, and texts
    // drawn in the new frame keep theirs to its end.
    void beginFrame();
    // The atlas slot of a text at `pixelSize`, wrapped at `wrapWidth` pixels when wider (0: only
    // at line breaks), its lines aligned left (0), centred (1) or right (2); nullptr for an empty
    // text or one the font cannot render. Valid until the next beginFrame.
    const TextureAtlas::Slot* get(const std::string& text, int pixelSize, bool bold, int wrapWidth, int align);

    size_t size() const { return entries_.size(); }
    // Whether a text needs the CJK font (a glyph the Latin font lacks).
    bool needsCjkFont(const std::string& text);

private:
    struct Key {
        std::string text;
        int pixelSize;
        bool bold;
        int wrapWidth;
        int align;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Entry {
        Key key;
        TextureAtlas::Slot slot;
        uint64_t lastFrame = 0;
    };
    enum class Face { Latin, LatinBold, Cjk };
    TTF_Font* font(Face face, int pixelSize);
    SDL_Surface* render(const std::string& text, int pixelSize, bool bold, int wrapWidth, int align);
    // A slot of w x h: free room, or the room of texts not drawn in this frame, or a new page.
    std::optional<TextureAtlas::Slot> place(int w, int h);
    void dropOldest();

    TextureAtlas& atlas_;
    std::filesystem::path paths_[3];
    std::map<std::pair<Face, int>, TTF_Font*> fonts_;
    std::list<Entry> entries_; // most recently drawn first
    std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> index_;
    uint64_t frame_ = 1;
};

} // namespace fb

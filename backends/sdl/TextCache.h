// Rendered texts as textures, for the SDL renderer. SDL2_ttf has no glyph fallback, so each text
// is set in the Latin font when that font has all its glyphs and in the CJK font otherwise.
// Texts are rendered in white (the renderer tints them) at their size in window pixels, and kept
// in a least-recently-used cache. A text that changes every frame (a timer) takes over the
// texture of a text that has not been drawn for a while, updated in place, so that steady frames
// create no textures.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <list>
#include <map>
#include <string>
#include <unordered_map>

namespace fb {

class TextCache {
public:
    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;  // of the text; the texture may be larger
    };

    // Opens the fonts named in `fontsFile` (data/fonts.json). Throws fb::Error when a font is missing.
    TextCache(SDL_Renderer* renderer, const std::filesystem::path& fontsFile);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Marks the start of a frame: textures drawn in this frame are never taken over in it.
    void beginFrame() { ++frame_; }
    // The texture of a text at `pixelSize`, wrapped at `wrapWidth` pixels when wider (0: only at
    // line breaks), its lines aligned left (0), centred (1) or right (2); nullptr for an empty
    // text or one the font cannot render.
    const Texture* get(const std::string& text, int pixelSize, bool bold, int wrapWidth, int align);

    size_t size() const { return entries_.size(); }
    size_t texturesCreated() const { return created_; }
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
        Texture texture;
        int capacityWidth = 0, capacityHeight = 0;
        uint64_t lastFrame = 0;
    };
    enum class Face { Latin, LatinBold, Cjk };
    TTF_Font* font(Face face, int pixelSize);
    // A texture of at least w x h for a new entry: an old entry's, or a new one.
    bool takeTexture(Entry& entry, int w, int h);

    SDL_Renderer* renderer_;
    std::filesystem::path paths_[3];
    std::map<std::pair<Face, int>, TTF_Font*> fonts_;
    std::list<Entry> entries_; // most recently drawn first
    std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> index_;
    uint64_t frame_ = 1;
    size_t created_ = 0;
};

} // namespace fb

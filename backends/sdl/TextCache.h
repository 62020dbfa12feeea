// Rendered texts in the texture atlas, for the SDL renderer. SDL2_ttf has no glyph fallback, so
// each text is set in the Latin font when that font has all its glyphs and in the CJK font
// otherwise. Texts are rendered in white (the renderer tints them) at their size in window pixels
// and kept as TextSlots keeps them (shared with the browser's WebTextCache): a text not drawn for
// a while gives its slot back, so a text that changes every frame (a timer) takes the room that
// its old values left on the atlas's pages, and steady frames create no textures.
#pragma once

#include "backends/sdl/TextSlots.h"
#include "backends/sdl/TextureAtlas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <string>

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
    // The atlas picture of a text; nullptr for an empty text or one the font cannot render. Valid
    // until the next beginFrame.
    const AtlasPicture* get(TextSlots::Key key);

    size_t size() const { return slots_.size(); }
    // Whether a text needs the CJK font (a glyph the Latin font lacks).
    bool needsCjkFont(const std::string& text);

private:
    enum class Face { Latin, LatinBold, Cjk };
    TTF_Font* font(Face face, int pixelSize);
    SDL_Surface* render(const std::string& text, int pixelSize, bool bold, int wrapWidth, int align);

    TextureAtlas& atlas_;
    std::filesystem::path paths_[3];
    std::map<std::pair<Face, int>, TTF_Font*> fonts_;
    TextSlots slots_;
};

} // namespace fb

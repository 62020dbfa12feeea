// The textures behind sprite names. data/art/sprites.json maps each name to an icon of the
// game-icons set (an SVG path drawn in one colour through SDL2_image), to a drawing of our own
// (SVG elements on a 100 x 100 square, drawn the same way) or to a generated shape (flat colour,
// rounded panel, circle, vertical gradient). The SDL renderer loads every sprite at
// start-up into its texture atlas, so a name or an icon that is missing fails there, with its
// name, instead of mid-game. Given a cache file, the library reads the pictures it drew last time
// from it (SpriteCache) while the mapping and the icon set are unchanged, and writes it after
// drawing them anew.
#pragma once

#include "backends/sdl/SpriteCache.h"
#include "backends/sdl/TextureAtlas.h"
#include "platform/Fields.h"

#include <SDL.h>

#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

namespace fb {

class SpriteLibrary {
public:
    struct Sprite {
        TextureAtlas::Slot slot; // the picture in the atlas; its size is the sprite's in pixels
        // Nine-slice border in picture pixels (0: the picture stretches as a whole).
        int slice = 0;
        bool opaque = false; // every pixel of the picture is opaque
    };

    // Draws every sprite of `spritesFile` into `atlas`; icons come from `iconSetFile` (the
    // icons.json of @iconify-json/game-icons). Throws fb::Error naming the file and the sprite.
    // With a `cacheFile`, the pictures come from it when it holds those of these files, and it is
    // written after drawing them; a cache that cannot be read or written only costs time. Icons
    // are drawn at `iconScale` times the size the mapping gives them (a small window needs no
    // more pixels than it shows); shapes keep their size.
    SpriteLibrary(TextureAtlas& atlas, const std::filesystem::path& spritesFile,
                  const std::filesystem::path& iconSetFile, const std::filesystem::path& cacheFile = {},
                  float iconScale = 1);
    SpriteLibrary(const SpriteLibrary&) = delete;
    SpriteLibrary& operator=(const SpriteLibrary&) = delete;

    // The sprite of a name, or nullptr when the mapping has no such name.
    const Sprite* find(const std::string& name) const;
    // Like find, but throws fb::Error naming the sprite when it is not in the mapping.
    const Sprite& require(const std::string& name) const;
    size_t size() const { return sprites_.size(); }
    // Whether the pictures came from the cache file.
    bool fromCache() const { return fromCache_; }

    // Where the mapping and the icon set live for a data directory ("data" -> "node_modules/..."
    // beside it).
    static std::filesystem::path spritesFile(const std::filesystem::path& dataDir);
    static std::filesystem::path iconSetFile(const std::filesystem::path& dataDir);

private:
    using Picture = SpriteCache::Picture;
    // The pictures of the mapping, drawn; the caller frees their surfaces.
    std::vector<Picture> draw(const std::filesystem::path& iconSetFile, float iconScale);
    bool readCache(TextureAtlas& atlas, const std::filesystem::path& cacheFile, uint64_t key);
    SDL_Surface* makeIcon(const std::string& name, const Json& entry, const Json& icons, int defaultSize, float scale);
    // A drawing of our own: the entry's "svg" elements on a 100 x 100 square, sized as an icon.
    SDL_Surface* makeDrawing(const std::string& name, const Json& entry, int defaultSize, float scale);
    // The square picture size of an icon or a drawing, in pixels, at `scale`.
    static int squareSize(const Json& entry, int defaultSize, float scale, const std::string& where);
    // Rasterizes SVG elements drawn on a `viewBox` square into a `size` square picture.
    static SDL_Surface* drawVectors(const std::string& where, const std::string& body, int viewBox, int size);
    SDL_Surface* makeShape(const std::string& name, const Json& entry);
    void place(TextureAtlas& atlas, const Picture& picture);

    std::filesystem::path spritesFile_;
    std::unordered_map<std::string, Sprite> sprites_;
    bool fromCache_ = false;
};

} // namespace fb

// The textures behind sprite names. data/art/sprites.json maps each name either to an icon of the
// game-icons set (an SVG path drawn in one colour through SDL2_image) or to a generated shape
// (flat colour, rounded panel, circle, vertical gradient). The SDL renderer loads every sprite at
// start-up, so a name or an icon that is missing fails there, with its name, instead of mid-game.
#pragma once

#include "platform/Fields.h"

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

namespace fb {

class SpriteLibrary {
public:
    struct Sprite {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        // Nine-slice border in texture pixels (0: the texture stretches as a whole).
        int slice = 0;
    };

    // Creates every sprite of `spritesFile` on `renderer`; icons come from `iconSetFile` (the
    // icons.json of @iconify-json/game-icons). Throws fb::Error naming the file and the sprite.
    SpriteLibrary(SDL_Renderer* renderer, const std::filesystem::path& spritesFile, const std::filesystem::path& iconSetFile);
    ~SpriteLibrary();
    SpriteLibrary(const SpriteLibrary&) = delete;
    SpriteLibrary& operator=(const SpriteLibrary&) = delete;

    // The sprite of a name, or nullptr when the mapping has no such name.
    const Sprite* find(const std::string& name) const;
    // Like find, but throws fb::Error naming the sprite when it is not in the mapping.
    const Sprite& require(const std::string& name) const;
    // Number of sprites, one texture each.
    size_t size() const { return sprites_.size(); }

    // Where the mapping and the icon set live for a data directory ("data" -> "node_modules/..."
    // beside it).
    static std::filesystem::path spritesFile(const std::filesystem::path& dataDir);
    static std::filesystem::path iconSetFile(const std::filesystem::path& dataDir);

private:
    Sprite makeIcon(const std::string& name, const Json& entry, const Json& icons, int defaultSize);
    Sprite makeShape(const std::string& name, const Json& entry);
    Sprite upload(const std::string& name, SDL_Surface* surface, int slice);

    SDL_Renderer* renderer_;
    std::filesystem::path spritesFile_;
    std::unordered_map<std::string, Sprite> sprites_;
};

} // namespace fb

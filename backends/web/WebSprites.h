// The sprite names of data/art/sprites.json made into pictures on the page: an icon of the
// game-icons set as an SVG in its colour, or a generated shape (flat, rounded, circle, gradient,
// with a nine-slice border). The web renderer loads them all at start-up and draws by number; a
// name or an icon that is missing fails there, with its name, instead of mid-game.
#pragma once

#include <filesystem>
#include <string>
#include <unordered_map>

namespace fb {

class WebSprites {
public:
    // Sends every sprite of `spritesFile` to the page; icons come from `iconSetFile` (the
    // icons.json of @iconify-json/game-icons). Throws fb::Error naming the file and the sprite.
    WebSprites(const std::filesystem::path& spritesFile, const std::filesystem::path& iconSetFile);

    // The page's number of a sprite, or -1 when the mapping has no such name.
    int find(const std::string& name) const;
    size_t size() const { return ids_.size(); }

private:
    std::unordered_map<std::string, int> ids_;
};

} // namespace fb

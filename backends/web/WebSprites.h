// The sprite names of data/art/sprites.json made into pictures on the page: an icon of the
// game-icons set in its colour, cut from the icon sheet that the build drew them all on
// (icon-sheet.mjs; the page fetches it beside itself and the browser draws it once), a drawing of
// our own (SVG elements on a 100 x 100 square, on the same sheet), or a generated shape (flat, rounded, circle,
// gradient, with a nine-slice border). Either renderer of the page makes them all at start-up and draws by number (the
// WebGL one copies them into its atlas); a name or an icon that is missing fails there, with its name, instead of
// mid-game.
#pragma once

#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

namespace fb {

class WebSprites {
public:
    // A picture's size in pixels, its nine-slice border (0: it stretches as a whole), and whether
    // every pixel of it is opaque (a square shape in opaque colours).
    struct Picture {
        int w = 0, h = 0, slice = 0;
        bool opaque = false;
    };

    // Sends every sprite of `dataDir`/art/sprites.json to the page; the icons' places on the sheet
    // come from icon-sheet.json beside the data folder. Throws fb::Error naming the file and the
    // sprite.
    explicit WebSprites(const std::filesystem::path& dataDir);

    // The page's number of a sprite, or -1 when the mapping has no such name.
    int find(const std::string& name) const;
    // The picture of a number that find gave.
    const Picture& picture(int id) const { return pictures_[static_cast<size_t>(id)]; }
    size_t size() const { return pictures_.size(); }

private:
    std::unordered_map<std::string, int> ids_;
    std::vector<Picture> pictures_; // by number
};

} // namespace fb

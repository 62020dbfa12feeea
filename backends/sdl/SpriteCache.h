// The sprites' pictures as SpriteLibrary last drew them, kept in one file under the save
// directory so that a start does not parse the whole icon set and draw its vectors again. The
// file is keyed by the content of data/art/sprites.json, the icon set's size and modification
// time and SDL_image's version: any change of these draws the pictures anew. It ends with a
// checksum of all it holds, so a truncated or damaged file reads as no cache. Writes go to a
// temporary file renamed over the old one, so a reader never sees half a file.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fb {

class SpriteCache {
public:
    // A sprite's picture: its name, nine-slice border and pixels.
    struct Picture {
        std::string name;
        SDL_Surface* surface;
        int slice;
    };

    // The key of the pictures drawn from `spritesFile` and `iconSetFile` (which may be missing),
    // icons at `iconScale` times their mapped size.
    static uint64_t key(const std::filesystem::path& spritesFile, const std::filesystem::path& iconSetFile,
                        float iconScale = 1);

    // Width and height of a picture.
    using Size = SDL_Point;

    // Hands the sizes of the pictures of `file` to `begin`, then each picture, in the order
    // written, to `each` (the surface is freed after the call). False, having called neither,
    // when the file is missing, of another key or damaged; false after some pictures only if
    // the file changed while being read.
    static bool read(const std::filesystem::path& file, uint64_t key,
                     const std::function<void(const std::vector<Size>&)>& begin,
                     const std::function<void(const Picture&)>& each);

    // Writes the pictures in their order under `key`, creating the file's directory. False when
    // the file cannot be written; the old file, if any, is then left as it was.
    static bool write(const std::filesystem::path& file, uint64_t key, const std::vector<Picture>& pictures);
};

} // namespace fb

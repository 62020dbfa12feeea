/*
 * Fills the atlas with the pictures of the sprite mapping and keeps, by name, each one's slot,
 * nine-slice border and opacity. The constructor first tries the cache file; if that gives
 * nothing, draw() turns each mapping entry into a surface from an icon, SVG text or a shape, and
 * the surfaces are sorted, placed and written to the cache. Both ways end in place(), so sprites
 * are recorded alike. Surfaces are plain pointers that pass from the make functions to draw() and
 * on to the constructor, and whoever holds them frees them, also when an error is thrown. Mapping
 * mistakes throw an Error that names the file and the sprite.
 */
#include "backends/sdl/SpriteLibrary.h"

#include "platform/Error.h"
#include "platform/JsonFile.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <type_traits>

namespace fb {

namespace {

// One list serves all kinds of entry: a key outside it is an error, but a key of another kind,
// such as "radius" on an icon, passes and has no effect.
const std::set<std::string> kEntryKeys{"icon", "svg", "shape", "color", "top", "bottom", "size", "radius", "slice"};
const std::set<std::string> kShapes{"flat", "rounded", "circle", "gradient"};

// A number of an entry from `lowest` to `highest`, or `fallback` when the entry has none.
template <class T>
T numberOf(const Json& entry, const char* key, T fallback, T lowest, T highest, const std::string& where) {
    auto it = entry.find(key);
    if (it == entry.end()) return fallback;
    // For a whole-number T even 3.0 is refused, since JSON holds it as a floating-point number.
    // The kind is tested before the range, so a text never reaches the comparisons.
    bool kind = std::is_integral_v<T> ? it->is_number_integer() : it->is_number();
    if (!kind || *it < lowest || *it > highest)
        throw Error(where + ": \"" + key + "\" must be " + (std::is_integral_v<T> ? "a whole number" : "a number") +
                    " from " + std::to_string(lowest) + " to " + std::to_string(highest) + ", not " + it->dump());
    return it->get<T>();
}

SDL_Color parseColor(const Json& value, const std::string& where) {
    // A value that is not a string becomes an empty text, which fails the length test below and so
    // ends in the same error. "#ff8000" gives 255, 128, 0 and the default alpha of 255.
    std::string text = value.is_string() ? value.get<std::string>() : "";
    unsigned r = 0, g = 0, b = 0, a = 255;
    bool ok = text.size() == 7 || text.size() == 9;
    // The digits are checked before std::stoul sees them, as it would throw its own exception on
    // other letters and accept a sign or a space.
    ok = ok && text[0] == '#' && text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (ok) {
        r = std::stoul(text.substr(1, 2), nullptr, 16);
        g = std::stoul(text.substr(3, 2), nullptr, 16);
        b = std::stoul(text.substr(5, 2), nullptr, 16);
        if (text.size() == 9) a = std::stoul(text.substr(7, 2), nullptr, 16);
    }
    if (!ok) throw Error(where + ": a colour is written #rrggbb or #rrggbbaa, not " + value.dump());
    return {static_cast<Uint8>(r), static_cast<Uint8>(g), static_cast<Uint8>(b), static_cast<Uint8>(a)};
}

// Seven characters and the closing zero fill the buffer exactly. Alpha is dropped, so the last two
// digits of an icon's #rrggbbaa colour change nothing.
std::string hexRgb(SDL_Color c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
    return text;
}

// Coverage of a pixel centre by a rounded rectangle of the full surface, with a one-pixel soft
// edge so that scaled panels keep smooth corners.
float roundedCoverage(float x, float y, float w, float h, float radius) {
    // The distance is measured from the inner rectangle that remains when the radius is taken off
    // each side. For a 64 x 64 surface with radius 16, the pixel centre (0.5, 32.5) has qx 15.5
    // and qy -15.5, so outside is -0.5 and the coverage 1: straight edges stay full. The corner
    // (0.5, 0.5) has 15.5 in both, a length of about 21.9, so outside is about 5.9 and the
    // coverage 0.
    float qx = std::abs(x - w * 0.5f) - (w * 0.5f - radius);
    float qy = std::abs(y - h * 0.5f) - (h * 0.5f - radius);
    float outside = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - radius;
    return std::clamp(0.5f - outside, 0.f, 1.f);
}

// The entry's "size" [width, height], or the default.
std::pair<int, int> parseSize(const Json& entry, int defaultWidth, int defaultHeight, const std::string& where) {
    if (!entry.contains("size")) return {defaultWidth, defaultHeight};
    const Json& s = entry["size"];
    if (!s.is_array() || s.size() != 2 || !s[0].is_number_integer() || !s[1].is_number_integer() || s[0] <= 0 ||
        s[1] <= 0 || s[0] > 2048 || s[1] > 2048)
        throw Error(where + ": size is [width, height] in pixels, 1 to 2048");
    return {s[0].get<int>(), s[1].get<int>()};
}

// Whether every pixel of a 32-bit picture has full alpha; other formats count as see-through.
bool isOpaque(const SDL_Surface* picture) {
    if (picture->format->BytesPerPixel != 4) return false;
    Uint32 alpha = picture->format->Amask;
    // Without an alpha mask the format stores no alpha, so no pixel can be see-through.
    if (alpha == 0) return true;
    for (int y = 0; y < picture->h; ++y) {
        // The pitch counts bytes and may exceed the row's width, so rows are stepped in bytes
        // before the cast to pixels.
        const Uint32* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(picture->pixels) + y * picture->pitch);
        for (int x = 0; x < picture->w; ++x)
            if ((row[x] & alpha) != alpha) return false;
    }
    return true;
}

} // namespace

SpriteLibrary::SpriteLibrary(TextureAtlas& atlas, const std::filesystem::path& spritesFile,
                             const std::filesystem::path& iconSetFile, const std::filesystem::path& cacheFile,
                             float iconScale)
    : spritesFile_(spritesFile) {
    uint64_t key = cacheFile.empty() ? 0 : SpriteCache::key(spritesFile, iconSetFile, iconScale);
    // With a current cache neither the mapping nor the icon set is parsed here, so mistakes in
    // them are reported only when the pictures are drawn.
    if (!cacheFile.empty() && readCache(atlas, cacheFile, key)) return;
    std::vector<Picture> pictures = draw(iconSetFile, iconScale);
    try {
        // Tallest first: shelves of the atlas then fill with pictures of one height.
        std::stable_sort(pictures.begin(), pictures.end(),
                         [](const Picture& a, const Picture& b) { return a.surface->h > b.surface->h; });
        std::vector<SDL_Point> sizes;
        for (const Picture& p : pictures) sizes.push_back({p.surface->w, p.surface->h});
        // The sizes are handed over in the order in which the pictures are then placed.
        atlas.openPageFor(sizes);
        for (const Picture& p : pictures) place(atlas, p);
        // Written in the order placed, so a start from the cache packs the atlas the same way.
        if (!cacheFile.empty()) SpriteCache::write(cacheFile, key, pictures);
    } catch (...) {
        for (Picture& p : pictures) SDL_FreeSurface(p.surface);
        throw;
    }
    for (Picture& p : pictures) SDL_FreeSurface(p.surface);
}

// The surfaces returned belong to the caller. They come in the mapping's order, at their final
// pixel size.
std::vector<SpriteLibrary::Picture> SpriteLibrary::draw(const std::filesystem::path& iconSetFile, float iconScale) {
    Json mapping = loadJsonFile(spritesFile_);
    if (!mapping.contains("sprites") || !mapping["sprites"].is_object())
        throw Error(spritesFile_.string() + ": expected an object \"sprites\" of sprite name -> icon or shape");
    int iconSize = numberOf(mapping, "iconSize", 128, 1, 2048, spritesFile_.string());
    Json icons;
    std::vector<Picture> pictures;
    try {
        // An entry with several of these keys is taken as an icon first, then as a drawing, then
        // as a shape.
        for (const auto& [name, entry] : mapping["sprites"].items()) {
            std::string where = spritesFile_.string() + ": sprite \"" + name + "\"";
            if (!entry.is_object()) throw Error(where + ": expected an object with \"icon\" or \"shape\"");
            for (const auto& [key, value] : entry.items())
                if (!kEntryKeys.contains(key)) throw Error(where + ": unknown key \"" + key + "\"");
            if (entry.contains("icon")) {
                // The icon set is loaded at the first icon entry and kept for the rest, so a
                // mapping without icons works when the set is not installed.
                if (icons.is_null()) {
                    const char* hint = "the game-icons set: run scripts/fetch-icons.sh to install it";
                    Json set = loadJsonFile(iconSetFile, hint);
                    if (!set.contains("icons") || !set["icons"].is_object())
                        throw Error(iconSetFile.string() + ": expected an object \"icons\" (" + hint + ")");
                    icons = std::move(set["icons"]);
                }
                pictures.push_back({name, makeIcon(name, entry, icons, iconSize, iconScale), 0});
            } else if (entry.contains("svg")) {
                pictures.push_back({name, makeDrawing(name, entry, iconSize, iconScale), 0});
            } else if (entry.contains("shape")) {
                // makeShape() runs first and has already checked the same "slice", so reading it
                // again cannot throw while the new surface is still outside the list.
                pictures.push_back({name, makeShape(name, entry), numberOf(entry, "slice", 0, 0, 1024, where)});
            } else {
                throw Error(where + ": expected \"icon\", \"svg\" or \"shape\"");
            }
        }
    } catch (...) {
        for (Picture& p : pictures) SDL_FreeSurface(p.surface);
        throw;
    }
    return pictures;
}

bool SpriteLibrary::readCache(TextureAtlas& atlas, const std::filesystem::path& cacheFile, uint64_t key) {
    auto begin = [&](const std::vector<SDL_Point>& sizes) { atlas.openPageFor(sizes); };
    try {
        // place() throws an Error when the atlas refuses a picture. That counts as a failed read,
        // so the constructor goes on to draw the sprites.
        fromCache_ = SpriteCache::read(cacheFile, key, begin, [&](const Picture& p) { place(atlas, p); });
    } catch (const Error&) {
        fromCache_ = false;
    }
    if (!fromCache_) {
        // A cache that changed while it was read: what it placed goes, and the sprites are drawn.
        for (const auto& [name, sprite] : sprites_) atlas.release(sprite.slot);
        // The slots were just given back, so no entry may go on pointing at them.
        sprites_.clear();
    }
    return fromCache_;
}

const SpriteLibrary::Sprite* SpriteLibrary::find(const std::string& name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

// For names that must exist: where find() returns nullptr, this throws and names the mapping file
// to look in.
const SpriteLibrary::Sprite& SpriteLibrary::require(const std::string& name) const {
    if (const Sprite* s = find(name)) return *s;
    throw Error("unknown sprite \"" + name + "\": it is not in " + spritesFile_.string());
}

std::filesystem::path SpriteLibrary::spritesFile(const std::filesystem::path& dataDir) {
    return dataDir / "art" / "sprites.json";
}

std::filesystem::path SpriteLibrary::iconSetFile(const std::filesystem::path& dataDir) {
    // The set is looked for beside the data directory, not in it: /game/data leads to
    // /game/node_modules.
    return std::filesystem::absolute(dataDir).parent_path() / "node_modules" / "@iconify-json" / "game-icons" /
           "icons.json";
}

SDL_Surface* SpriteLibrary::makeIcon(const std::string& name, const Json& entry, const Json& icons, int defaultSize,
                                     float scale) {
    std::string where = spritesFile_.string() + ": sprite \"" + name + "\"";
    // An icon that is not a string becomes an empty name and fails the lookup below with the usual
    // message.
    std::string icon = entry["icon"].is_string() ? entry["icon"].get<std::string>() : "";
    auto found = icons.find(icon);
    if (found == icons.end() || !found->contains("body") || !(*found)["body"].is_string())
        throw Error(where + ": icon \"" + icon + "\" is not in the game-icons set; pick another name from it");
    // SDL_image's SVG loader draws currentColor as grey, so the icon's colour is written in.
    std::string body = (*found)["body"].get<std::string>();
    std::string color = hexRgb(parseColor(entry.value("color", Json("#ffffff")), where));
    // The search goes on from the place just replaced; the loop ends because the colour's text
    // never contains the word itself. 12 is the word's length.
    for (size_t at = body.find("currentColor"); at != std::string::npos; at = body.find("currentColor", at))
        body.replace(at, 12, color);
    return drawVectors(where, body, 512, squareSize(entry, defaultSize, scale, where));
}

// The SVG text is drawn with the colours written in it; the entry's "color" is not applied here,
// unlike for an icon.
SDL_Surface* SpriteLibrary::makeDrawing(const std::string& name, const Json& entry, int defaultSize, float scale) {
    std::string where = spritesFile_.string() + ": sprite \"" + name + "\"";
    if (!entry["svg"].is_string() || entry["svg"].get<std::string>().empty())
        throw Error(where + ": \"svg\" is the drawing's SVG elements on a 100 x 100 square, as text");
    return drawVectors(where, entry["svg"].get<std::string>(), 100, squareSize(entry, defaultSize, scale, where));
}

int SpriteLibrary::squareSize(const Json& entry, int defaultSize, float scale, const std::string& where) {
    auto [size, height] = parseSize(entry, defaultSize, defaultSize, where);
    if (height != size) throw Error(where + ": an icon or a drawing is square; give size as [n, n]");
    // The scale applies to an entry's own size as well as to the default: 128 at 0.5 gives 64. A
    // tiny result is held at one pixel, as 3 at 1/8 would round to 0.
    return std::max(1, static_cast<int>(std::lround(size * scale)));
}

SDL_Surface* SpriteLibrary::drawVectors(const std::string& where, const std::string& body, int viewBox, int size) {
    std::string box = std::to_string(viewBox);
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(size) + "\" height=\"" +
                      std::to_string(size) + "\" viewBox=\"0 0 " + box + " " + box + "\">" + body + "</svg>";
    // SDL reads the string in place without copying it, so `svg` must live until the loader is
    // done. The loader does not close the stream, which is why it is closed here whether or not a
    // surface came back.
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* surface = IMG_LoadSVG_RW(rw);
    SDL_RWclose(rw);
    if (!surface) throw Error(where + ": its SVG did not load: " + IMG_GetError());
    return surface;
}

// All shapes share one pixel loop, and the shape's name decides only the radius. A "flat" entry
// with "top" and "bottom" therefore still fades between them, and a "gradient" with a "radius"
// gets round corners. Shapes keep their mapped size whatever the icon scale.
SDL_Surface* SpriteLibrary::makeShape(const std::string& name, const Json& entry) {
    std::string where = spritesFile_.string() + ": sprite \"" + name + "\"";
    std::string shape = entry["shape"].is_string() ? entry["shape"].get<std::string>() : "";
    if (!kShapes.contains(shape))
        throw Error(where + ": unknown shape \"" + shape + "\" (flat, rounded, circle or gradient)");
    auto [w, h] = parseSize(entry, 64, 64, where);
    // "top" and "bottom" each fall back to "color", and that to white, so an entry with only
    // "color" is filled evenly.
    SDL_Color top = parseColor(entry.value("top", entry.value("color", Json("#ffffff"))), where);
    SDL_Color bottom = parseColor(entry.value("bottom", entry.value("color", Json("#ffffff"))), where);
    // A circle ignores "radius" and takes half the shorter side; at 64 x 32 that is 16, which
    // gives a shape with straight long sides and round ends.
    float radius = shape == "circle" ? std::min(w, h) * 0.5f : numberOf(entry, "radius", 0.f, 0.f, 2048.f, where);
    if (shape == "flat") radius = 0;
    radius = std::clamp(radius, 0.f, std::min(w, h) * 0.5f);
    int slice = numberOf(entry, "slice", 0, 0, 1024, where);
    // The two borders may meet but not overlap: a side of 64 allows a slice of up to 32. This is
    // checked before the surface exists, so throwing leaks nothing.
    if (slice < 0 || slice * 2 > std::min(w, h)) throw Error(where + ": slice must be between 0 and half the size");

    // RGBA32 means the bytes lie as red, green, blue, alpha on any machine, which the writes to
    // p[0] to p[3] rely on.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) throw Error(where + ": " + SDL_GetError());
    for (int y = 0; y < h; ++y) {
        // Runs from 0 on the first row to 1 on the last; a single row takes the top colour instead
        // of dividing by zero. With three rows, the middle one mixes 0 and 255 to 128.
        float t = h > 1 ? static_cast<float>(y) / static_cast<float>(h - 1) : 0.f;
        auto mix = [t](Uint8 a, Uint8 b) { return static_cast<Uint8>(std::lround(a + (b - a) * t)); };
        Uint8* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < w; ++x) {
            float cover =
                radius > 0 ? roundedCoverage(x + 0.5f, y + 0.5f, static_cast<float>(w), static_cast<float>(h), radius)
                           : 1.f;
            Uint8* p = row + x * 4;
            p[0] = mix(top.r, bottom.r);
            p[1] = mix(top.g, bottom.g);
            p[2] = mix(top.b, bottom.b);
            // Only alpha is scaled by the coverage. The colours stay whole under the soft edge, as
            // straight alpha blending needs.
            p[3] = static_cast<Uint8>(std::lround(mix(top.a, bottom.a) * cover));
        }
    }
    return surface;
}

// The surface is only read, and its owner frees it afterwards.
void SpriteLibrary::place(TextureAtlas& atlas, const Picture& p) {
    std::optional<TextureAtlas::Slot> slot = atlas.allocate(p.surface->w, p.surface->h, true);
    if (!slot || !atlas.upload(*slot, p.surface))
        throw Error("sprite \"" + p.name + "\": cannot place it in a texture: " + SDL_GetError());
    // Opacity is found from the pixels each time, as the cache file does not store it.
    sprites_[p.name] = {*slot, p.slice, isOpaque(p.surface)};
}

} // namespace fb

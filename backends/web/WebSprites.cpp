/*
 * Reads the sprite mapping, checks each entry and has the page make its picture, either cut from
 * the icon sheet or drawn as a shape. Each sprite's number is its place in pictures_, and the page
 * knows the picture by the same number. The sheet's index is loaded at the first icon or drawing,
 * and the sheet itself is requested after all the entries. Any bad entry throws with the file and
 * sprite name.
 */
#include "backends/web/WebSprites.h"

#include "backends/web/WebGlue.h"
#include "platform/Error.h"
#include "platform/Fields.h"
#include "platform/JsonFile.h"

#include <algorithm>

namespace fb {

namespace {

// "#rrggbb" or "#rrggbbaa" as 0xRRGGBBAA.
uint32_t parseColor(const Json& value, const std::string& where) {
    std::string text = value.is_string() ? value.get<std::string>() : "";
    // Checked in full before std::stoul, which would accept a text that merely begins with hex
    // digits. A value that is not a string became empty and fails here.
    bool ok = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
              text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!ok) throw Error(where + ": a colour is written #rrggbb or #rrggbbaa, not " + value.dump());
    uint32_t rgba = static_cast<uint32_t>(std::stoul(text.substr(1), nullptr, 16));
    // Without an alpha the colour is opaque: #ff8000 becomes 0xff8000ff.
    return text.size() == 7 ? (rgba << 8) | 0xffu : rgba;
}

std::pair<int, int> parseSize(const Json& entry, int defaultSize, const std::string& where) {
    if (!entry.contains("size")) return {defaultSize, defaultSize};
    const Json& s = entry["size"];
    // The type tests come first, so the comparisons see two integers.
    if (!s.is_array() || s.size() != 2 || !s[0].is_number_integer() || !s[1].is_number_integer() || s[0] <= 0 ||
        s[1] <= 0 || s[0] > 2048 || s[1] > 2048)
        throw Error(where + ": size is [width, height] in pixels, 1 to 2048");
    return {s[0].get<int>(), s[1].get<int>()};
}

// The sheet of every icon, made at build time by icon-sheet.mjs: the page fetches the SVG beside
// itself, and its index is packed beside the data folder.
constexpr const char* kSheetUrl = "icons.svg";
constexpr const char* kSheetIndex = "icon-sheet.json";

} // namespace

WebSprites::WebSprites(const std::filesystem::path& dataDir) {
    std::filesystem::path spritesFile = dataDir / "art" / "sprites.json";
    // The index lies beside the data folder, so `dataDir` must not end in a slash: the parent of
    // "/data/" is "/data" itself.
    std::filesystem::path sheetFile = dataDir.parent_path() / kSheetIndex;
    // Read whole and parsed from memory: a parse from a file stream reads it a character at a time.
    Json mapping = loadJsonFile(spritesFile);
    if (!mapping.contains("sprites") || !mapping["sprites"].is_object())
        throw Error(spritesFile.string() + ": expected an object \"sprites\" of sprite name -> icon or shape");
    int iconSize = mapping.value("iconSize", 128);
    Json sheet;
    for (const auto& [name, entry] : mapping["sprites"].items()) {
        std::string where = spritesFile.string() + ": sprite \"" + name + "\"";
        if (!entry.is_object()) throw Error(where + ": expected an object with \"icon\" or \"shape\"");
        int id = static_cast<int>(pictures_.size());
        // Without a size, an "icon" entry takes the file's iconSize, while an "svg" drawing or a
        // shape is 64 x 64.
        auto [w, h] = parseSize(entry, entry.contains("icon") ? iconSize : 64, where);
        int slice = 0;
        bool opaque = false;
        if (entry.contains("icon") || entry.contains("svg")) {
            // Null means not loaded yet, so a mapping of shapes alone needs no icon sheet.
            if (sheet.is_null()) {
                sheet = loadJsonFile(sheetFile, "the icon sheet of the web build: build the page again");
                if (!sheet.contains("sprites") || !sheet["sprites"].is_object())
                    throw Error(sheetFile.string() + ": not an icon sheet (no \"sprites\"): build the page again");
            }
            // Called just for its check: the result is dropped, and the colour is not part of what
            // the page is sent below.
            parseColor(entry.value("color", Json("#ffffff")), where);
            if (w != h) throw Error(where + ": an icon or a drawing is square; give size as [n, n]");
            const Json& at = sheet["sprites"].value(name, Json());
            // A name the sheet lacks gives null and lands here too. A good entry is [x, y, side].
            if (!at.is_array() || at.size() != 3) {
                if (!entry.contains("icon"))
                    throw Error(where + ": \"svg\" is the drawing's SVG elements on a 100 x 100 square, as text");
                throw Error(where + ": icon " + entry["icon"].dump() +
                            " is not in the game-icons set; pick another name from it");
            }
            // The sheet was made with the sizes of its time: a sprite changed from 128 to 96 would
            // be cut wrongly from a sheet that still holds it at 128.
            if (at[2] != w)
                throw Error(sheetFile.string() + " is older than " + spritesFile.string() + ": build the page again");
            fb_js_sprite_icon(id, at[0].get<int>(), at[1].get<int>(), w);
        } else if (entry.contains("shape")) {
            std::string shape = entry["shape"].is_string() ? entry["shape"].get<std::string>() : "";
            if (shape != "flat" && shape != "rounded" && shape != "circle" && shape != "gradient")
                throw Error(where + ": unknown shape \"" + shape + "\" (flat, rounded, circle or gradient)");
            Json plain = entry.value("color", Json("#ffffff"));
            // "color" stands in for whichever end is not given, so with neither "top" nor "bottom"
            // the shape has one plain colour.
            uint32_t top = parseColor(entry.value("top", plain), where),
                     bottom = parseColor(entry.value("bottom", plain), where);
            float half = static_cast<float>(std::min(w, h)) * 0.5f;
            // Half the shorter side is the largest corner that fits: for 64 x 32 a radius of 20 is
            // cut to 16. "rounded" and "gradient" are treated alike.
            float radius = shape == "circle" ? half
                           : shape == "flat" ? 0.f
                                             : std::clamp(entry.value("radius", 0.f), 0.f, half);
            slice = entry.value("slice", 0);
            // The borders on opposite sides may meet but not overlap: a shape 32 pixels high takes
            // a slice of up to 16.
            if (slice < 0 || slice * 2 > std::min(w, h))
                throw Error(where + ": slice must be between 0 and half the size");
            fb_js_sprite_shape(id, w, h, top, bottom, radius, slice);
            // Rounded corners or an alpha below ff at either end let something show through, and
            // the WebGL renderer passes this flag to its batch, which leaves out what opaque quads
            // hide.
            opaque = radius == 0 && (top & 0xffu) == 0xffu && (bottom & 0xffu) == 0xffu;
        } else {
            throw Error(where + ": expected \"icon\", \"svg\" or \"shape\"");
        }
        ids_[name] = id;
        pictures_.push_back({w, h, slice, opaque});
    }
    // Sent last, once the page knows each square to cut, and not at all when no entry needed the
    // sheet.
    if (!sheet.is_null()) fb_js_sprite_sheet(kSheetUrl, sheet.value("width", 0), sheet.value("height", 0));
}

int WebSprites::find(const std::string& name) const {
    auto it = ids_.find(name);
    return it == ids_.end() ? -1 : it->second;
}

} // namespace fb

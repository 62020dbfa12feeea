#include "backends/web/WebSprites.h"

#include "backends/sdl/ShelfPacker.h"
#include "backends/web/WebGlue.h"
#include "platform/Error.h"
#include "platform/Fields.h"

#include <algorithm>
#include <fstream>
#include <optional>

namespace fb {

namespace {

Json readJson(const std::filesystem::path& file, const std::string& hint) {
    std::ifstream in(file);
    if (!in) throw Error("cannot open " + file.string() + hint);
    try {
        return Json::parse(in);
    } catch (const Json::parse_error& e) {
        throw Error(file.string() + ": not valid JSON: " + e.what());
    }
}

// "#rrggbb" or "#rrggbbaa" as 0xRRGGBBAA.
uint32_t parseColor(const Json& value, const std::string& where) {
    std::string text = value.is_string() ? value.get<std::string>() : "";
    bool ok = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
              text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!ok) throw Error(where + ": a colour is written #rrggbb or #rrggbbaa, not " + value.dump());
    uint32_t rgba = static_cast<uint32_t>(std::stoul(text.substr(1), nullptr, 16));
    return text.size() == 7 ? (rgba << 8) | 0xffu : rgba;
}

std::pair<int, int> parseSize(const Json& entry, int defaultSize, const std::string& where) {
    if (!entry.contains("size")) return {defaultSize, defaultSize};
    const Json& s = entry["size"];
    if (!s.is_array() || s.size() != 2 || !s[0].is_number_integer() || !s[1].is_number_integer() || s[0] <= 0 ||
        s[1] <= 0 || s[0] > 2048 || s[1] > 2048)
        throw Error(where + ": size is [width, height] in pixels, 1 to 2048");
    return {s[0].get<int>(), s[1].get<int>()};
}

// The icon as an SVG element of the sheet at (x, y), size x size pixels, in its colour.
std::string iconSvg(const Json& icons, const Json& entry, int x, int y, int size, const std::string& where) {
    std::string icon = entry["icon"].is_string() ? entry["icon"].get<std::string>() : "";
    auto found = icons.find(icon);
    if (found == icons.end() || !found->contains("body"))
        throw Error(where + ": icon \"" + icon + "\" is not in the game-icons set; pick another name from it");
    char color[8];
    std::snprintf(color, sizeof color, "#%06x", parseColor(entry.value("color", Json("#ffffff")), where) >> 8);
    return "<svg x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"" + std::to_string(size) +
           "\" height=\"" + std::to_string(size) + "\" viewBox=\"0 0 512 512\" color=\"" + color + "\">" +
           (*found)["body"].get<std::string>() + "</svg>";
}

// The width of the sheet that holds every icon, and the room between two icons on it.
constexpr int kSheetWidth = 2048;
constexpr int kSheetGap = 2;

} // namespace

WebSprites::WebSprites(const std::filesystem::path& dataDir) {
    std::filesystem::path spritesFile = dataDir / "art" / "sprites.json";
    std::filesystem::path iconSetFile =
        dataDir.parent_path() / "node_modules" / "@iconify-json" / "game-icons" / "icons.json";
    Json mapping = readJson(spritesFile, "");
    if (!mapping.contains("sprites") || !mapping["sprites"].is_object())
        throw Error(spritesFile.string() + ": expected an object \"sprites\" of sprite name -> icon or shape");
    int iconSize = mapping.value("iconSize", 128);
    Json icons;
    // Every icon goes on one SVG sheet, which the browser draws once: an SVG picture of its own
    // for each icon costs the page a document each, seconds of a phone's start-up in all.
    ShelfPacker sheet(kSheetWidth, 1 << 20);
    std::string sheetBody;
    int sheetHeight = 0;
    for (const auto& [name, entry] : mapping["sprites"].items()) {
        std::string where = spritesFile.string() + ": sprite \"" + name + "\"";
        if (!entry.is_object()) throw Error(where + ": expected an object with \"icon\" or \"shape\"");
        int id = static_cast<int>(pictures_.size());
        auto [w, h] = parseSize(entry, entry.contains("icon") ? iconSize : 64, where);
        int slice = 0;
        if (entry.contains("icon")) {
            if (icons.is_null())
                icons =
                    readJson(iconSetFile, " (the game-icons set): run scripts/fetch-icons.sh to install it")["icons"];
            if (w != h) throw Error(where + ": an icon is square; give size as [n, n]");
            std::optional<ShelfPacker::Box> at = sheet.allocate(w + kSheetGap, h + kSheetGap);
            if (!at)
                throw Error(where + ": an icon is at most " + std::to_string(kSheetWidth - kSheetGap) + " pixels wide");
            sheetBody += iconSvg(icons, entry, at->x, at->y, w, where);
            sheetHeight = std::max(sheetHeight, at->y + at->h);
            fb_js_sprite_icon(id, at->x, at->y, w);
        } else if (entry.contains("shape")) {
            std::string shape = entry["shape"].is_string() ? entry["shape"].get<std::string>() : "";
            if (shape != "flat" && shape != "rounded" && shape != "circle" && shape != "gradient")
                throw Error(where + ": unknown shape \"" + shape + "\" (flat, rounded, circle or gradient)");
            Json plain = entry.value("color", Json("#ffffff"));
            uint32_t top = parseColor(entry.value("top", plain), where),
                     bottom = parseColor(entry.value("bottom", plain), where);
            float half = static_cast<float>(std::min(w, h)) * 0.5f;
            float radius = shape == "circle" ? half
                           : shape == "flat" ? 0.f
                                             : std::clamp(entry.value("radius", 0.f), 0.f, half);
            slice = entry.value("slice", 0);
            if (slice < 0 || slice * 2 > std::min(w, h))
                throw Error(where + ": slice must be between 0 and half the size");
            fb_js_sprite_shape(id, w, h, top, bottom, radius, slice);
        } else {
            throw Error(where + ": expected \"icon\" or \"shape\"");
        }
        ids_[name] = id;
        pictures_.push_back({w, h, slice});
    }
    if (!sheetBody.empty()) {
        std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(kSheetWidth) +
                          "\" height=\"" + std::to_string(sheetHeight) + "\">" + sheetBody + "</svg>";
        fb_js_sprite_sheet(svg.c_str(), kSheetWidth, sheetHeight);
    }
}

int WebSprites::find(const std::string& name) const {
    auto it = ids_.find(name);
    return it == ids_.end() ? -1 : it->second;
}

} // namespace fb

/*
 * Walks a built scene in draw order, gathers each image as a coloured panel and compares each text
 * with the panels gathered before it. Before the walk, the sprite file gives the colours of the
 * panels and the scene's JSON, with its includes, gives the file to name in a report. For each
 * text the panels under its centre are blended down to the opaque colours that can appear there,
 * and the text fails if its contrast with one of them is too low. The walk depends on order: a
 * panel added later never affects a text already judged.
 */
#include "app/TextContrastCheck.h"

#include "platform/Canvas.h"
#include "platform/Error.h"
#include "platform/Image.h"
#include "platform/JsonFile.h"
#include "platform/Object.h"
#include "platform/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <unordered_map>

namespace forgebound {
namespace {

using SpriteColors = std::unordered_map<std::string, std::vector<fb::Color>>;

// Reads "#rrggbb" or "#rrggbbaa" and gives no colour for anything else. "#ff8000" becomes red 1,
// green 128/255 (about 0.5), blue 0 and alpha 1.
std::optional<fb::Color> hexColor(const fb::Json& node) {
    if (!node.is_string()) return std::nullopt;
    std::string s = node.get<std::string>();
    // The digits are checked before std::stoi sees them, since it throws on text that does not
    // start with a number and stops quietly at a bad second digit.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#' ||
        s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
        return std::nullopt;
    auto byte = [&](size_t at) { return std::stoi(s.substr(at, 2), nullptr, 16) / 255.f; };
    return fb::Color{byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.f};
}

// The colours a sprite is painted in: its flat colour, or both ends of its gradient. Icons count
// with their ink colour, the part of them a text over them would meet.
SpriteColors loadSpriteColors(const std::filesystem::path& file) {
    SpriteColors colors;
    fb::Json doc = fb::loadJsonFile(file);
    if (!doc.contains("sprites") || !doc["sprites"].is_object()) return colors;
    for (auto& [name, entry] : doc["sprites"].items()) {
        std::vector<fb::Color>& c = colors[name];
        for (const char* key : {"top", "bottom", "color"})
            if (entry.contains(key))
                if (auto color = hexColor(entry[key])) c.push_back(*color);
        // Keeps the list from being empty: shownColors would otherwise find no colour for the
        // sprite, and a text over it would pass without a comparison.
        if (c.empty()) c.push_back({});
    }
    return colors;
}

// Which file each object path of a scene comes from, following includes, so a problem names
// the file to edit.
void mapObjectFiles(const fb::Json& node, const std::filesystem::path& file, const std::string& parentPath,
                    std::map<std::string, std::string>& files) {
    // body points either at the node or at the included document. included is declared outside the
    // if block because body still refers to it in the loop over the children.
    const fb::Json* body = &node;
    std::filesystem::path bodyFile = file;
    fb::Json included;
    if (node.contains("include") && node["include"].is_string()) {
        // An include path is relative to the file that contains it, so nested includes resolve
        // from bodyFile and not from the scene.
        bodyFile = (file.parent_path() / node["include"].get<std::string>()).lexically_normal();
        included = fb::loadJsonFile(bodyFile);
        body = &included;
    }
    // A name on the including node wins over the one in the included file, which lets one file be
    // used several times under different paths.
    const fb::Json& named = node.contains("name") ? node : *body;
    // Without a name no path can be built, so the node and its whole subtree stay out of the map;
    // reports for them fall back to the scene file.
    if (!named.contains("name") || !named["name"].is_string()) return;
    std::string path = (parentPath.empty() ? "" : parentPath + "/") + named["name"].get<std::string>();
    // emplace keeps the first entry, so when siblings share a name the earlier one decides the
    // file.
    files.emplace(path, bodyFile.string());
    if (body->contains("children") && (*body)["children"].is_array())
        for (const fb::Json& child : (*body)["children"]) mapObjectFiles(child, bodyFile, path, files);
}

// Turns an sRGB channel into linear light, which the luminance weights expect: 0.5 becomes about
// 0.214.
float channel(float c) { return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float luminance(fb::Color c) { return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b); }
// The order of the arguments does not matter. Black and white give 1.05 / 0.05 = 21, equal colours
// give 1.
float contrast(fb::Color a, fb::Color b) {
    float la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
// Expects below to be opaque and returns an opaque colour. White with alpha 0.5 over black gives
// 0.5 in each channel.
fb::Color over(fb::Color top, fb::Color below) {
    auto mix = [&](float t, float b) { return t * top.a + b * (1 - top.a); };
    return {mix(top.r, below.r), mix(top.g, below.g), mix(top.b, below.b), 1};
}

// Clamps before rounding so that each channel fits two hex digits: 0.5 becomes 80. Alpha is
// dropped, since the reported colours are already blended.
std::string hex(fb::Color c) {
    auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
    return buf;
}

// A drawn image reduced to what the check needs. Panels are kept in draw order, which makes the
// last match the topmost.
struct Panel {
    fb::Rect rect;
    std::vector<fb::Color> colors; // as painted, alpha included
    std::string path;
};

// The opaque colours a point can show, given the panels drawn so far that hold it (last on top).
// See-through colours are blended over what lies below; below the lowest panel anything may be,
// so both black and white are assumed.
std::vector<fb::Color> shownColors(const std::vector<const Panel*>& stack, size_t count) {
    if (count == 0) return {{0, 0, 0, 1}, {1, 1, 1, 1}};
    std::vector<fb::Color> shown;
    std::vector<fb::Color> below;
    for (fb::Color c : stack[count - 1]->colors) {
        if (c.a >= 0.999f) {
            shown.push_back(c);
            continue;
        }
        // The colours below are worked out once, and only if this panel has a see-through colour.
        // Each such colour is paired with each one below: a lone see-through gradient over the
        // assumed black and white gives 2 x 2 = 4 results.
        if (below.empty()) below = shownColors(stack, count - 1);
        for (fb::Color b : below) shown.push_back(over(c, b));
    }
    return shown;
}

// Carries the panels seen so far through the recursion and across roots, so a panel of an earlier
// root can lie behind a text of a later one. The sprite and file maps are held by reference and
// must outlive the walk.
class ContrastWalk {
public:
    ContrastWalk(const SpriteColors& sprites, const std::map<std::string, std::string>& files,
                 const std::string& sceneFile, std::ostream& out)
        : sprites_(sprites), files_(files), sceneFile_(sceneFile), out_(out) {}

    // Visits objects in draw order: an object (placed at `frame`), then its children in order.
    void visit(const fb::Object& object, const fb::UiFrame& frame) {
        // The image goes in before the text is judged, so an object that has both is checked
        // against its own image.
        if (const fb::Image* image = object.getComponent<fb::Image>()) addPanel(object, *image, frame.drawn());
        if (const fb::Text* text = object.getComponent<fb::Text>()) judge(object, *text, frame.drawn());
        for (const fb::Object* child : object.children()) visit(*child, child->uiFrameIn(frame));
    }
    int problems() const { return problems_; }

private:
    void addPanel(const fb::Object& object, const fb::Image& image, fb::Rect rect) {
        fb::Color tint = image.drawColor();
        // A practically invisible image hides nothing and must not count as the panel behind a
        // text.
        if (tint.a <= 0.01f) return;
        // An image without a sprite counts as plain white, so its tint alone gives the colour.
        std::vector<fb::Color> colors{{1, 1, 1, 1}};
        if (!image.sprite().empty()) {
            auto it = sprites_.find(image.sprite());
            if (it == sprites_.end()) return; // an unknown sprite is reported by the renderer
            colors = it->second;
        }
        // The tint multiplies alpha too, so an opaque sprite with a half-transparent tint is
        // blended with what lies below.
        for (fb::Color& c : colors) c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
        panels_.push_back({rect, std::move(colors), object.path()});
    }

    void judge(const fb::Object& object, const fb::Text& text, fb::Rect rect) {
        fb::Color ink = text.drawColor();
        if (ink.a <= 0.01f) return;
        fb::Vec2 centre = rect.center();
        // These pointers refer into panels_ and hold only until the next push_back; judge adds no
        // panels while it uses them.
        std::vector<const Panel*> stack;
        for (const Panel& p : panels_)
            if (p.rect.contains(centre)) stack.push_back(&p);
        if (stack.empty()) return;
        for (fb::Color behind : shownColors(stack, stack.size())) {
            // See-through ink is blended first, because the mixed colour is what the player sees.
            // White ink at alpha 0.5 on black shows as 0.5 grey, with a contrast of about 5.3
            // instead of 21.
            fb::Color shownInk = over(ink, behind);
            float ratio = contrast(shownInk, behind);
            // A ratio of exactly the minimum passes.
            if (ratio >= kMinTextContrast) continue;
            auto file = files_.find(object.path());
            char measured[32];
            std::snprintf(measured, sizeof measured, "%.2f", ratio);
            out_ << (file != files_.end() ? file->second : sceneFile_) << ": " << object.path() << ": text colour "
                 << hex(shownInk) << " on " << hex(behind) << " (panel " << stack.back()->path << ") has contrast "
                 << measured << ":1, below " << kMinTextContrast
                 << ":1; darken one of the two colours or lighten the other\n";
            ++problems_;
            // One bad background is enough: the text is reported and counted once, even if both
            // ends of a gradient fail.
            return;
        }
    }

    const SpriteColors& sprites_;
    const std::map<std::string, std::string>& files_;
    std::string sceneFile_;
    std::ostream& out_;
    std::vector<Panel> panels_;
    int problems_ = 0;
};

} // namespace

int checkTextContrast(const std::vector<fb::Object*>& roots, const std::filesystem::path& sceneFile,
                      const std::filesystem::path& spritesFile, std::ostream& out) {
    SpriteColors sprites;
    std::map<std::string, std::string> files;
    // A file that cannot be loaded is printed and counts as one problem, so the check does not
    // pass without having judged the scene.
    try {
        sprites = loadSpriteColors(spritesFile);
        fb::Json scene = fb::loadJsonFile(sceneFile);
        if (scene.contains("objects") && scene["objects"].is_array())
            for (const fb::Json& node : scene["objects"]) mapObjectFiles(node, sceneFile, "", files);
    } catch (const fb::Error& e) {
        out << e.what() << "\n";
        return 1;
    }
    ContrastWalk walk(sprites, files, sceneFile.string(), out);
    // A root that is neither a UI object nor a canvas is skipped with everything below it.
    for (const fb::Object* root : roots)
        if (root->isUi() || root->getComponent<fb::Canvas>()) walk.visit(*root, root->uiFrame());
    return walk.problems();
}

} // namespace forgebound

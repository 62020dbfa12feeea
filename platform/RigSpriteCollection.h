// A named sprite collection of the character rig, read from data/rig/<name>.json: lists of
// sprite entries per body part or equipment group ("Head", "Eyes", "Armor", "MeleeWeapon1H",
// ...) and facial expressions. Each entry is known by its pair (Name, Collection); Collection
// names the art set it came from, which the monster looks use to sort entries by kind.
//
//     {"groups": {"Head": [{"Name": "HeadScar", "Collection": "Basic", "Sprite": "hero_head",
//                           "Color": "#f0c8a0"}]},
//      "expressions": {"Victory": {"Eyes": "hero_eye", "Mouth": "circle"}}}
//
// The rig components and the look builders load a collection once and share it.
#pragma once

#include "platform/Fields.h"
#include "platform/Math.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fb {
class Engine;
}

namespace fb {

// One sprite of a collection: a single sprite, or a list of sprites for parts drawn in several
// pieces (a body, an armor), and a linked sprite (a melee weapon's trail).
struct RigSpriteEntry {
    std::string Name;
    std::string Collection;
    std::string Sprite;
    std::vector<std::string> Sprites;
    std::string Linked;
    fb::Color Color; // tint laid over the sprite; our shapes are white

    void fields(fb::Fields& f) {
        f("Name", Name)("Collection", Collection)("Sprite", Sprite)("Sprites", Sprites)("Linked", Linked)("Color",
                                                                                                          Color);
    }
};

// Sprites that replace the eyes and the mouth while an expression shows ("" keeps the part).
struct RigExpression {
    std::string Eyes;
    std::string Mouth;

    void fields(fb::Fields& f) { f("Eyes", Eyes)("Mouth", Mouth); }
};

class RigSpriteCollection {
public:
    // Reads data/rig/<name>.json of the engine's data directory, or takes it from the engine's
    // data cache; throws fb::Error naming the file and every problem.
    static std::shared_ptr<const RigSpriteCollection> load(const fb::Engine& engine, const std::string& name);
    static std::shared_ptr<const RigSpriteCollection> fromJson(const fb::Json& json, const std::string& where);

    const std::string& source() const { return source_; }
    // The entries of a group in file order; empty for a group the file does not have.
    const std::vector<RigSpriteEntry>& group(std::string_view name) const;
    // The single entry of a group with this name and collection; nullptr when none or several
    // match (the art keeps the pairs unique).
    const RigSpriteEntry* find(std::string_view group, std::string_view name, std::string_view collection) const;
    // An expression by name, or nullptr.
    const RigExpression* expression(std::string_view name) const;

private:
    std::string source_;
    std::map<std::string, std::vector<RigSpriteEntry>, std::less<>> groups_;
    std::map<std::string, RigExpression, std::less<>> expressions_;
};

} // namespace fb

// How far a saved game has come, read from its snapshot, and the rule that says which of two
// games is the more advanced: the one that has cleared more levels over all battle scenes, then
// the one whose worn items are of higher levels, then the one that has defeated more monsters,
// then, between two saves of the same device, the later one, and otherwise the one with more
// gold. Gold comes last because it falls with every purchase: two saves of one game minutes apart
// often share levels and items, and only the kills or the device's own clock tell the later one.
// The cloud choice window shows these values side by side; the cloud controller and the automatic
// player decide with isMoreAdvancedThan().
#pragma once

#include "core/GameSnapshot.h"

#include "platform/Fields.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace forgebound {

struct GameProgress {
    // The single value of the default save file that names the device that last saved the game.
    static constexpr const char* kDeviceKey = "savedOnDevice";

    int32_t scene = 0;             // battle scene in use, 0-based
    int32_t level = 0;             // level of that scene
    int64_t levelsCleared = 0;     // levels over all battle scenes
    std::array<int32_t, 3> worn{}; // levels (0-based) of the worn weapon, armor and helmet
    int64_t kills = 0;             // monsters defeated over the game's life
    double gold = 0;
    int32_t gems = 0;
    std::string savedAt; // time stamp text of the last save ("" before the first)
    std::string device;  // "" when the game did not say

    // The progress of a complete snapshot; nullopt when its main text holds no sane game.
    static std::optional<GameProgress> of(const GameSnapshot& snapshot);
    // Strictly ahead by the rule above.
    bool isMoreAdvancedThan(const GameProgress& other) const;
    // The values as the summary and the tests read them.
    fb::Json toJson() const;
};

} // namespace forgebound

// What changed between two frames of draw commands: the few rectangles of output pixels outside
// which both frames show the same pixels, so a renderer that keeps the last frame draws only
// those again. The SDL renderer describes each command that paints something by its footprint
// (the command, the clip it is drawn in, the whole pixels it may touch). The commands of the two
// frames are lined up by a shortest edit script of equal commands in equal clips (Myers' diff);
// the footprints of the commands left over make the damage. A pixel outside them is painted by
// the same commands in the same order in both frames, so it shows the same colour.
#pragma once

#include "platform/DrawList.h"

#include <SDL.h>

#include <cstdint>
#include <span>
#include <vector>

namespace fb {

class FrameDamage {
public:
    struct Footprint {
        size_t command = 0; // index in the frame's commands
        SDL_Rect clip{};    // the scissor it is drawn in (output pixels)
        SDL_Rect area{};    // the whole output pixels it may paint, within the clip; not empty
        uint64_t key = 0;   // keyOf(command, clip)
    };
    struct Frame {
        std::span<const DrawCommand> commands;
        std::span<const Footprint> footprints; // in drawing order
    };
    // At most this many rectangles come back; more are merged into their neighbours.
    static constexpr size_t kMaxAreas = 8;

    // A hash of a command drawn in `clip`: equal commands in equal clips have equal keys.
    static uint64_t keyOf(const DrawCommand& command, const SDL_Rect& clip);
    // The rectangles of `output` to draw again for `after` over pixels that show `before`: empty
    // when no pixel changes, the whole output when the changes cover most of it or the frames
    // are too different to line up cheaply, else at most kMaxAreas rectangles (they may overlap).
    static std::vector<SDL_Rect> between(const Frame& before, const Frame& after, const SDL_Rect& output);
    // Merges overlapping rectangles, and then the pairs that add the least area, until at most
    // `most` are left.
    static void merge(std::vector<SDL_Rect>& areas, size_t most);
};

} // namespace fb

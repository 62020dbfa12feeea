// How many of the game's steps a frame of the SDL front end plays. The game's time moves in steps
// of exactly 1/60 s, as in a headless run, whatever the pace of the frames: a frame plays the
// steps that its real time has made due (four at 15 frames a second, none when it came early),
// and what is left over waits for the next frame. Pacing so changes when frames are drawn, never
// the game's time, and a still screen stays still: motion that follows the length of a step (a
// camera's catch-up) no longer wanders with the noise of the frame times.
#pragma once

namespace fb {

class StepClock {
public:
    static constexpr double kStep = 1.0 / 60;
    // A frame that ends this close before a step's end counts as at it, so a 60 Hz display plays
    // one step a frame although its frames end a little early or late.
    static constexpr double kSnap = 0.002;
    // A longer frame (a stall: a dragged window, a debugger) counts as this long, so the game
    // does not run many steps at once to catch up.
    static constexpr double kLongestFrame = 0.1;

    // The steps due after a frame of `seconds` real time.
    int stepsFor(double seconds);

private:
    double owed_ = 0; // real time not played yet: less than a step, down to -kSnap
};

} // namespace fb

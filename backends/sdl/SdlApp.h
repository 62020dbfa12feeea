// The desktop front end: runs an engine in an SDL window (540 x 960 by default, resizable, the
// canvas letterboxed into it) at the display's refresh with vsync, paced by the game itself where
// a present does not wait (and lower while nobody touches it, with the battery saver), the game
// in steps of 1/60 s whatever the pace (StepClock), each frame drawing only what changed of the
// frame it keeps (KeptFrame), with mouse, touch, keyboard, window events, sound (SdlAudio) and
// the F3 frame-time overlay; or, with a screenshot file, runs the game for a number of game
// seconds on a fixed step with the same renderer and writes a PNG of the last frame (without a
// display it uses SDL's offscreen driver). Called by app/main.cpp.
#pragma once

#include "backends/headless/Script.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace fb {

class Engine;

struct SdlOptions {
    std::string size = "540x960"; // window or screenshot size, WxH
    std::string screenshot;       // PNG to write; empty: play in a window
    bool layoutCheck =
        false; // with a screenshot: print the layout faults of its frame at every checked size (LayoutCheck.h)
    double seconds = 10;          // least game seconds before the screenshot; a longer script runs to its end
    std::optional<Script> script; // input steps to play first
    // Runs before every frame once the script's steps are done: the automatic player, watched in
    // the window or caught in a screenshot.
    std::function<void(Engine&)> beforeFrame;
    // Lets the options menu's battery saver (the engine's settings) lower the frame rate a few
    // seconds after the last touch, until the next (FramePacer); false keeps the full rate.
    bool batterySaver = true;
    // When the process started, for the log line that says how long the first frame took.
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
};

// Returns the process exit code: 0, 1 when no window can be opened (no display: the message says
// how to run headless or take a screenshot) or a file cannot be written, 3 when the script met
// problems, 4 when the layout check found faults.
int runSdl(Engine& engine, SdlOptions options);

} // namespace fb

// One game on two devices, as a person plays it on a phone and on a tablet: two save directories
// share one cloud store (the local store on a shared directory, or one Redis account), and the
// automatic player plays them in turn. Each session is a fresh engine on its device's directory:
// from the second session on it first downloads the game the other device uploaded, plays, then
// uploads before the device goes to the background and is ended there. Checked on the way: each
// download brings exactly the game the other device uploaded, no upload sets the cloud game back,
// and each session's purse adds up to its ledger.
#pragma once

#include "platform/Fields.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace fb {
class Engine;
}

namespace forgebound {

struct TwoDevicesRun {
    int sessions = 6;  // sessions in all: on the first device, then the second, then the first...
    double play = 300; // seconds played in a session before its upload
    double away = 900; // seconds between the end of a session and the start of the next
    uint64_t seed = 1;
    // Steps played at the start of the first session (a script's "date" sets the first day).
    std::string firstScript;
    // A fresh engine on device 0's or 1's save directory, its game set up on the shared cloud
    // store and its first scene loading.
    std::function<std::unique_ptr<fb::Engine>(int device)> makeEngine;
    // Called with each session's number and its entry of the summary as it ends.
    std::function<void(int, const fb::Json&)> onSession;
};

// Plays the sessions; returns the last session's summary with a "devices" part (docs/scripts.md).
fb::Json runTwoDevices(const TwoDevicesRun& run);

// When the engine's cloud store is the local one, puts one on `dir` in its place, so that
// engines on other save directories share it as devices of one account share their cloud.
void shareLocalCloud(fb::Engine& engine, const std::filesystem::path& dir);

} // namespace forgebound

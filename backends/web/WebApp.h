// The browser front end: runs an engine on the page for the page's whole life, a frame at each
// requestAnimationFrame playing the game's steps of 1/60 s that the real time made due (StepClock),
// drawn, when its picture changed, on the canvas with WebGL (WebGlRenderer)
// or, where the browser has none, its 2D context (CanvasRenderer), with touch,
// mouse and keys from WebInput, sound from WebAudio, and the save folder (/save, mounted on
// IndexedDB before the game starts) copied to the browser's storage after every save, and the
// page's export and import of a save (WebSaveExchange) set on the engine. While the page is hidden
// nothing runs. Called by the page's main (app/WebMain.cpp), which returns at once.
#pragma once

#include "platform/Fields.h"

#include <functional>
#include <memory>
#include <vector>

namespace fb {

class Engine;

struct WebOptions {
    // Add their parts of the page's summary (the game's state under "game"), which the browser
    // test reads through fb_web_summary().
    std::vector<std::function<void(Engine&, Json&)>> summaryWriters;
};

// Takes the engine (its scene loaded) and starts the frame loop; returns 0, or 1 when the page's
// sprites or sounds cannot be loaded (the message is in the console).
int runWeb(std::unique_ptr<Engine> engine, WebOptions options);

} // namespace fb

// What the page's script may ask (the browser test): each returns JSON text, valid until the next call.
extern "C" {
// {"scene", "seconds", "frames", "paused", "sprites", "renderer"} and the summary writers' parts.
const char* fb_web_summary();
// {"found", "active", "x", "y"}: the centre of the UI widget at a scene path in CSS pixels of the page.
const char* fb_web_locate(const char* path);
// {"frames", "meanMs", "p95Ms", "maxMs"}: the C++ and canvas work of the recent frames, update and
// draw, and the mean of its parts: "stepMs" (the engine's steps), "listMs" (the draw list) and
// "drawMs" (the renderer), and "drawnShare", the part of the frames that drew (the others showed
// the same list again, and the canvas kept its picture).
const char* fb_web_frame_stats();
}

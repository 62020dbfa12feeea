#include "backends/web/WebApp.h"

#include "backends/sdl/StepClock.h"
#include "backends/web/CanvasRenderer.h"
#include "backends/web/WebAudio.h"
#include "backends/web/WebGlRenderer.h"
#include "backends/web/WebGlue.h"
#include "backends/web/WebInput.h"
#include "backends/web/WebSaveExchange.h"
#include "platform/DrawList.h"
#include "platform/Engine.h"
#include "platform/Error.h"
#include "platform/Object.h"
#include "platform/SaveFiles.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <deque>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

namespace fb {

namespace {

// One game per page, alive until the page goes: the frame loop and the page's questions reach it here.
struct WebGame {
    std::unique_ptr<Engine> engine;
    WebOptions options;
    std::unique_ptr<PageRenderer> renderer;
    std::optional<WebInput> input;
    WebSaveExchange* exchange = nullptr; // owned by the engine
    WebAudio* audio = nullptr;           // owned by the engine; null when the page plays silently
    double lastFrame = 0;
    StepClock steps;
    uint64_t frames = 0;
    std::string firstScene; // until it gives way, the page has not shown the game
    bool gameShown = false;
    // Of the recent frames, in ms: the whole work, and its parts (the engine's steps, the draw
    // list, the renderer), and whether the frame was drawn (not the picture the canvas showed).
    struct Work {
        double total, step, list, draw;
        bool drawn;
    };
    std::deque<Work> work;
};

WebGame* game = nullptr;
std::string answer; // the text of the last fb_web_* reply

// At 60 frames a second this covers about the last ten seconds.
constexpr size_t kFramesKept = 600;

void frame(void*) {
    WebGame& g = *game;
    Engine& engine = *g.engine;
    double now = emscripten_get_now();
    double seconds = (now - g.lastFrame) / 1000.0;
    g.lastFrame = now;
    if (engine.hasQuit() || engine.isApplicationPaused()) return;
    g.exchange->update();
    // The game's time moves in steps of 1/60 s, as on the desktop and headless: the steps the
    // frame's real time has made due (none when a 120 Hz display's frame comes early, a stall
    // counting as a tenth of a second), so a screen that does not move gives the same list again.
    // A frame without a step keeps the back key's press for the next one.
    int due = g.steps.stepsFor(seconds);
    if (due > 0) g.input->beginFrame();
    for (int i = 0; i < due && !engine.hasQuit(); ++i) engine.step(StepClock::kStep);
    double stepped = emscripten_get_now();
    DrawList list = buildDrawList(engine);
    double listed = emscripten_get_now();
    bool drawn = g.renderer->show(std::move(list));
    double shown = emscripten_get_now();
    g.input->setView(g.renderer->letterbox(), emscripten_get_device_pixel_ratio());
    // The sounds not made yet are made one a frame from the second on (the first shows the
    // loading screen as soon as it can), most while the loading scene waits.
    if (g.audio && g.frames > 0) g.audio->prepareNext();
    if (!g.gameShown && engine.activeScene() != g.firstScene) {
        g.gameShown = true;
        fb_js_game_shown();
    }
    ++g.frames;
    g.work.push_back({emscripten_get_now() - now, stepped - now, listed - stepped, shown - listed, drawn});
    if (g.work.size() > kFramesKept) g.work.pop_front();
}

} // namespace

int runWeb(std::unique_ptr<Engine> engine, WebOptions options) {
    game = new WebGame{std::move(engine), std::move(options)};
    Engine& e = *game->engine;
    try {
        auto warn = [&e](const std::string& line) { e.log().warning(line); };
        // WebGL where the browser has it, else the 2D canvas.
        if (fb_js_gl_open())
            game->renderer = std::make_unique<WebGlRenderer>(e.config().dataDir, warn);
        else
            game->renderer = std::make_unique<CanvasRenderer>(e.config().dataDir, warn);
        e.log().info(std::string("the page draws with ") + game->renderer->name());
        e.setAudioDevice(WebAudio::open(e.config().dataDir / "sounds" / "sounds.json", e.log(), game->audio));
    } catch (const Error& error) {
        std::cerr << "forgebound: " << error.what() << "\n";
        return 1;
    }
    game->input.emplace(e);
    auto exchange = std::make_unique<WebSaveExchange>();
    game->exchange = exchange.get();
    e.setSaveExchange(std::move(exchange));
    // Each save point reaches the browser's storage, so a closed tab loses nothing saved before.
    e.saves().setAfterCommit([](const std::string&) { fb_js_storage_sync(); });
    game->lastFrame = emscripten_get_now();
    game->firstScene = e.activeScene();
    emscripten_set_main_loop_arg(frame, nullptr, 0, false);
    return 0;
}

} // namespace fb

using fb::answer;
using fb::game;

const char* fb_web_summary() {
    fb::Json s = fb::Json::object();
    if (game) {
        fb::Engine& e = *game->engine;
        s["scene"] = e.activeScene();
        s["seconds"] = e.time().unscaledTime;
        s["frames"] = game->frames;
        s["paused"] = e.isApplicationPaused();
        s["sprites"] = game->renderer ? game->renderer->spriteCount() : 0;
        s["renderer"] = game->renderer ? game->renderer->name() : "";
        for (auto& write : game->options.summaryWriters) write(e, s);
    }
    answer = s.dump();
    return answer.c_str();
}

const char* fb_web_locate(const char* path) {
    fb::Json s{{"found", false}, {"active", false}};
    // A path that finds nothing and one that finds an object outside the UI both leave "found"
    // false.
    if (fb::Object* o = game ? game->engine->find(path) : nullptr; o && o->isUi()) {
        fb::Vec2 at = game->input->canvasToPage(o->uiFrame().drawn().center());
        s = {{"found", true}, {"active", o->activeInHierarchy()}, {"x", at.x}, {"y", at.y}};
    }
    answer = s.dump();
    return answer.c_str();
}

const char* fb_web_frame_stats() {
    std::vector<double> ms;
    double step = 0, list = 0, draw = 0, drawn = 0;
    if (game)
        for (const auto& w : game->work) {
            ms.push_back(w.total);
            step += w.step;
            list += w.list;
            draw += w.draw;
            drawn += w.drawn ? 1 : 0;
        }
    fb::Json s{{"frames", ms.size()}};
    if (!ms.empty()) {
        auto n = static_cast<double>(ms.size());
        std::sort(ms.begin(), ms.end());
        double sum = 0;
        for (double m : ms) sum += m;
        s["meanMs"] = sum / n;
        s["p95Ms"] = ms[ms.size() * 95 / 100];
        s["maxMs"] = ms.back();
        s["stepMs"] = step / n;
        s["listMs"] = list / n;
        s["drawMs"] = draw / n;
        s["drawnShare"] = drawn / n;
    }
    answer = s.dump();
    return answer.c_str();
}

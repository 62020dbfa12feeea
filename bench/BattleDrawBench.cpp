// What the game's own code costs a frame of a battle in a window, the pixels left out: the
// engine's step, the draw list and the renderer's batch (the triangles handed to SDL and the GL
// driver), on SDL's offscreen driver with its OpenGL renderer. The frame is drawn whole (`/0`)
// or as the window draws it (`/1`): only what changed, over the frame kept in a texture (the
// commands' footprints, the lining up of the two frames and the batch of what changed). The game
// plays the new player's first steps (data/scripts/new-game.txt) up to the first fight, then each
// iteration is one frame. Nothing is presented or read back, so software GL rasterizes nothing;
// the time is the benchmark thread's CPU; the counters split it into the three parts and give
// the CPU of every thread of the process, the driver's included, beside it.
#include "app/GameSetup.h"
#include "backends/headless/Script.h"
#include "backends/sdl/SdlRenderer.h"
#include "platform/DrawList.h"
#include "platform/Engine.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr double kFrame = 1.0 / 60.0;

double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

double processSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The clicks and waits of the new-game script, and two seconds of the fight they lead to.
fb::Script stepsToTheFight() {
    std::ifstream in(FB_SOURCE_DIR "/data/scripts/new-game.txt");
    std::string text, line;
    while (std::getline(in, line))
        if (line.starts_with("wait") || line.starts_with("click")) text += line + "\n";
    return fb::Script::parse(text + "wait 2\n", "new-game steps");
}

void BM_BattleFrameInAWindow(benchmark::State& state) {
    const bool kept = state.range(0) != 0;
    if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_Init(SDL_INIT_VIDEO);
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 540, 960, SDL_WINDOW_HIDDEN);
    SDL_Renderer* sdl = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!sdl) {
        state.SkipWithError((std::string("no renderer: ") + SDL_GetError()).c_str());
        return;
    }
    fs::path dir = fs::temp_directory_path() / ("fb-battle-draw-bench-" + std::to_string(::getpid()));
    {
        fb::EngineConfig config;
        config.dataDir = FB_SOURCE_DIR "/data";
        config.saveDir = dir;
        config.logToStderr = false;
        config.language = "English";
        fb::Engine engine(config);
        forgebound::setupGame(engine);
        engine.loadScene(forgebound::firstScene(engine));
        engine.clock().freeze(true);
        fb::SdlRenderer renderer(sdl, config.dataDir, {}, {}, fb::SdlRenderer::iconScaleFor(540, 960));
        SDL_Texture* frame =
            kept ? SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 540, 960) : nullptr;
        if (frame) SDL_SetRenderTarget(sdl, frame);
        auto step = [&] {
            engine.step(kFrame);
            engine.clock().advance(kFrame);
        };
        fb::ScriptPlayer player(engine, stepsToTheFight());
        while (!player.finished() && !engine.hasQuit()) {
            player.beforeFrame();
            step();
        }
        double stepSeconds = 0, listSeconds = 0, batchSeconds = 0;
        size_t commands = 0;
        double processBefore = processSeconds();
        for (auto _ : state) {
            double t0 = threadSeconds();
            step();
            double t1 = threadSeconds();
            fb::DrawList list = fb::buildDrawList(engine);
            double t2 = threadSeconds();
            commands = list.commands.size();
            if (kept)
                renderer.renderChanges(std::move(list));
            else
                renderer.render(list);
            SDL_RenderFlush(sdl); // SDL's queued commands go to the GL driver
            double t3 = threadSeconds();
            stepSeconds += t1 - t0;
            listSeconds += t2 - t1;
            batchSeconds += t3 - t2;
        }
        double processAll = processSeconds() - processBefore;
        auto perFrame = [&](double seconds) { return seconds / static_cast<double>(state.iterations()) * 1e6; };
        state.counters["step_us"] = perFrame(stepSeconds);
        state.counters["draw_list_us"] = perFrame(listSeconds);
        state.counters["batch_us"] = perFrame(batchSeconds);
        state.counters["process_cpu_us"] = perFrame(processAll);
        state.counters["commands"] = static_cast<double>(commands);
        state.counters["frame_quads"] = renderer.frameQuads();
        state.counters["quads"] = renderer.quads();
        if (frame) SDL_DestroyTexture(frame);
        if (!player.problems().empty()) state.SkipWithError(player.problems().front().c_str());
    }
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(window);
    SDL_Quit();
}
BENCHMARK(BM_BattleFrameInAWindow)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

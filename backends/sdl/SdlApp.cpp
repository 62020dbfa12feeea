#include "backends/sdl/SdlApp.h"

#include "backends/sdl/FrameOverlay.h"
#include "backends/sdl/FramePacer.h"
#include "backends/sdl/KeptFrame.h"
#include "backends/sdl/LayoutCheck.h"
#include "backends/sdl/SdlAudio.h"
#include "backends/sdl/SdlInput.h"
#include "backends/sdl/SdlRenderer.h"
#include "backends/sdl/StepClock.h"
#include "platform/Audio.h"
#include "platform/DrawList.h"
#include "platform/Engine.h"
#include "platform/Error.h"
#include "platform/Settings.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <iostream>
#include <memory>
#include <thread>

namespace fb {

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

bool hasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
        if (const char* v = std::getenv(name); v && *v) return true;
    return false;
}

// SDL objects of one run, released in the right order whatever way the run ends.
struct SdlSession {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* target = nullptr;
    ~SdlSession() {
        if (target) SDL_DestroyTexture(target);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        IMG_Quit();
        SDL_Quit();
    }
};

SDL_Renderer* createRenderer(SDL_Window* window, bool vsync) {
    Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    // OpenGL first (it is what the frame budget is measured with), then whatever SDL has.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags)) return r;
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "");
    if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags)) return r;
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
}

// Events after which the window's pixels must be drawn again even if the game's did not change.
bool losesPixels(const SDL_Event& e) {
    if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) return true;
    if (e.type != SDL_WINDOWEVENT) return false;
    switch (e.window.event) {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED: return true;
    default: return false;
    }
}

// Input of a person at the window, which brings the frame rate back up.
bool isTouch(const SDL_Event& e) {
    switch (e.type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
    case SDL_KEYDOWN:
    case SDL_KEYUP: return true;
    default: return false;
    }
}

bool writePng(SDL_Renderer* renderer, int w, int h, const std::string& file, std::string& error) {
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!shot) return error = SDL_GetError(), false;
    bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0;
    if (!ok) error = SDL_GetError();
    if (ok && IMG_SavePNG(shot, file.c_str()) != 0) ok = false, error = IMG_GetError();
    SDL_FreeSurface(shot);
    return ok;
}

} // namespace

int runSdl(Engine& engine, SdlOptions options) {
    int width = 540, height = 960;
    char x = 0;
    if (std::sscanf(options.size.c_str(), "%d%c%d", &width, &x, &height) != 3 || x != 'x' || width <= 0 ||
        height <= 0 || width > 8192 || height > 8192) {
        std::cerr << "forgebound: --size " << options.size
                  << " is not WxH with sides from 1 to 8192, for example 540x960\n";
        return 2;
    }
    bool screenshot = !options.screenshot.empty();
    if (!hasDisplay()) {
        if (!screenshot) {
            std::cerr
                << "forgebound: there is no display (DISPLAY and WAYLAND_DISPLAY are not set), so no window can open.\n"
                   "  Play without a window:   forgebound --headless [--seconds S] [--script FILE]\n"
                   "  Take a screenshot:       forgebound --screenshot FILE.png [--seconds S] [--script FILE]\n"
                   "  Or start a display first, for example: xvfb-run forgebound ...\n";
            return 1;
        }
        // SDL's offscreen driver renders without any display.
        SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }

    SdlSession sdl;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::cerr << "forgebound: SDL cannot start its video (" << SDL_GetError()
                  << "); try --headless or --screenshot FILE\n";
        return 1;
    }
    IMG_Init(IMG_INIT_PNG);
    Uint32 windowFlags = SDL_WINDOW_RESIZABLE | (screenshot ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    sdl.window =
        SDL_CreateWindow("Forgebound", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, windowFlags);
    if (sdl.window) sdl.renderer = createRenderer(sdl.window, !screenshot);
    if (!sdl.renderer) {
        std::cerr << "forgebound: cannot open a window (" << SDL_GetError()
                  << "); try --headless or --screenshot FILE\n";
        return 1;
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(sdl.renderer, &info);
    engine.log().info(std::string("renderer: ") + info.name +
                      (info.flags & SDL_RENDERER_PRESENTVSYNC ? " with vsync" : ""));
    if (screenshot) {
        // A hidden window's back buffer is not reliable to read; a target texture is.
        sdl.target = SDL_CreateTexture(sdl.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
        if (!sdl.target || SDL_SetRenderTarget(sdl.renderer, sdl.target) != 0) {
            std::cerr << "forgebound: cannot render a " << options.size << " screenshot: " << SDL_GetError() << "\n";
            return 1;
        }
    }

    // The icons are drawn for the output's size and cached per size; a resize past another size
    // makes the renderer again.
    std::optional<SdlRenderer> renderer;
    auto makeRenderer = [&](int outputWidth, int outputHeight) {
        float scale = SdlRenderer::iconScaleFor(outputWidth, outputHeight);
        std::string cache = scale == 1 ? "sprites.bin" : "sprites-" + std::to_string(std::lround(scale * 100)) + ".bin";
        renderer.reset(); // its atlas goes before the next one is made
        renderer.emplace(
            sdl.renderer, engine.config().dataDir, [&](const std::string& line) { engine.log().warning(line); },
            engine.config().saveDir / "cache" / cache, scale);
        for (size_t page = 0; page < renderer->atlas().pageCount(); ++page) {
            SDL_Point size = renderer->atlas().pageSize(static_cast<int>(page));
            engine.log().info("atlas page " + std::to_string(page) + ": " + std::to_string(size.x) + "x" +
                              std::to_string(size.y) + ", icons at " + std::to_string(std::lround(scale * 100)) + " %");
        }
    };
    int outputWidth = width, outputHeight = height;
    if (!screenshot) SDL_GetRendererOutputSize(sdl.renderer, &outputWidth, &outputHeight);
    try {
        makeRenderer(outputWidth, outputHeight);
    } catch (const Error& e) {
        std::cerr << "forgebound: " << e.what() << "\n";
        return 1;
    }
    // The mixer belongs to this run; the engine outlives it.
    struct AudioReset {
        Engine& engine;
        ~AudioReset() { engine.setAudioDevice(std::make_unique<SilentAudioDevice>()); }
    } audioReset{engine};

    SdlInput input(engine);
    FrameOverlay overlay;
    std::optional<ScriptPlayer> player;
    if (options.script) player.emplace(engine, std::move(*options.script));
    constexpr double kStep = StepClock::kStep;
    StepClock steps;
    double start = engine.time().unscaledTime;
    // A screenshot plays faster than real time, like a headless run: its calendar moves with game
    // time, so the same script always shows the same picture.
    if (screenshot) engine.clock().freeze(true);
    SDL_DisplayMode mode{};
    // The options menu's switch, unless the command line turned the saver off for this run.
    auto batterySaver = [&] { return options.batterySaver && engine.settings().batterySaver(); };
    FramePacer pacer(SDL_GetWindowDisplayMode(sdl.window, &mode) == 0 ? mode.refresh_rate : 0, batterySaver());
    auto frameStart = Clock::now();
    // The frame the window shows: a frame draws only what changed in it, and a frame that would
    // draw the same pixels is neither drawn nor presented, so a still screen costs the engine's
    // step and one comparison.
    KeptFrame kept(sdl.renderer);
    std::vector<DrawCommand> shownOverlay;
    bool repaint = true;
    bool firstPresented = false;
    long presentedFrames = 0;
    double quadSum = 0, coverSum = 0, drawnQuadSum = 0, drawnCoverSum = 0;
    Clock::time_point firstPresent;
    // The sound clips are synthesized on a thread of their own once the first frame shows (the
    // loading screen is silent), so that their work does not compete with the start; the sound
    // output opens as soon as they are ready, and at the latest when the first scene gives way.
    std::future<SdlAudio::Clips> clips;
    const std::string firstScene = engine.activeScene();

    while (!engine.hasQuit()) {
        // A scene that cannot load would leave the loading bar frozen for good: say why and stop.
        if (!engine.sceneError().empty()) {
            std::cerr << "forgebound: the game cannot start: " << engine.sceneError()
                      << "; run forgebound --check-data to see every problem\n";
            return 1;
        }
        if (screenshot) {
            if (engine.time().unscaledTime - start >= options.seconds - 1e-9 && !(player && !player->finished())) break;
            // The window is hidden and the run is scripted: events are drained, not played.
            SDL_PumpEvents();
            SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        } else {
            int ww = 0, wh = 0, ow = 0, oh = 0;
            SDL_GetWindowSize(sdl.window, &ww, &wh);
            SDL_GetRendererOutputSize(sdl.renderer, &ow, &oh);
            input.setView(ww, wh, ow, oh);
            if (ow > 0 && oh > 0 && SdlRenderer::iconScaleFor(ow, oh) != renderer->iconScale()) {
                try {
                    makeRenderer(ow, oh);
                } catch (const Error& e) {
                    std::cerr << "forgebound: " << e.what() << "\n";
                    return 1;
                }
                repaint = true;
            }
            input.beginFrame();
            for (SDL_Event e; SDL_PollEvent(&e);) {
                repaint = repaint || losesPixels(e);
                if (isTouch(e)) pacer.touched(Clock::now());
                input.handle(e);
            }
            if (input.takeOverlayToggle()) overlay.toggle();
            if (engine.hasQuit()) break;
            if (engine.isApplicationPaused() && !(player && !player->finished())) {
                // In the background nothing runs; the first frame back does not count the wait. A
                // script's pause runs on, as it does headless, so the script reaches its resume.
                SDL_WaitEventTimeout(nullptr, 100);
                frameStart = Clock::now();
                continue;
            }
        }
        pacer.setBatterySaver(batterySaver());
        double frameSeconds = screenshot ? kStep : secondsSince(frameStart);
        frameStart = Clock::now();
        auto updateStart = Clock::now();
        int stepsDue = screenshot ? 1 : steps.stepsFor(frameSeconds);
        for (int i = 0; i < stepsDue && !engine.hasQuit(); ++i) {
            if (player) player->beforeFrame();
            // A kill step ends the window as the system would end the app: nothing more is saved.
            if (player && player->killed()) return 0;
            // A script's clicks and drags stand for the player's touches.
            if (player && player->touching()) pacer.touched(frameStart);
            if (options.beforeFrame && !(player && !player->finished())) options.beforeFrame(engine);
            engine.step(kStep);
        }
        if (screenshot) engine.clock().advance(kStep);
        double updateSeconds = secondsSince(updateStart);
        // A screenshot needs only the last frame, drawn once the run is over.
        if (screenshot) continue;
        auto drawStart = Clock::now();
        DrawList list = buildDrawList(engine);
        static const std::vector<DrawCommand> kNoOverlay;
        const std::vector<DrawCommand>& over = overlay.visible() ? overlay.commands(engine.objectCount()) : kNoOverlay;
        if (repaint) kept.forget();
        bool present = kept.update(*renderer, std::move(list)) || repaint || over != shownOverlay;
        if (present) {
            kept.show(*renderer);
            if (!over.empty()) renderer->drawOver(over);
            SDL_RenderPresent(sdl.renderer);
            if (!firstPresented) {
                firstPresented = true;
                firstPresent = Clock::now();
                engine.log().info("first frame after " +
                                  std::to_string(std::lround(secondsSince(options.started) * 1000)) + " ms");
                clips = std::async(std::launch::async, &SdlAudio::synthesize,
                                   engine.config().dataDir / "sounds" / "sounds.json");
            } else {
                ++presentedFrames;
                quadSum += renderer->frameQuads();
                coverSum += renderer->frameCover();
                drawnQuadSum += renderer->quads();
                drawnCoverSum += renderer->cover();
            }
            shownOverlay = over;
            repaint = false;
        }
        // Without a sound card, SDL's probe of ALSA alone takes a tenth of a second: the output
        // opens after the first frame, not before it.
        if (clips.valid() && (clips.wait_for(std::chrono::seconds(0)) == std::future_status::ready ||
                              engine.activeScene() != firstScene)) {
            try {
                engine.setAudioDevice(SdlAudio::open(clips.get(), engine.log()));
            } catch (const Error& e) {
                std::cerr << "forgebound: " << e.what() << "\n";
                return 1;
            }
        }
        overlay.record(frameSeconds, updateSeconds, secondsSince(drawStart), present ? renderer->drawCalls() : 0,
                       renderer->texturesCreated(), present);
        // A presented frame lasts its period (a present that waited for the display has used it
        // up); an unchanged one waits as long, waking early for input. While the rate is lowered,
        // input ends the wait either way.
        auto now = Clock::now();
        auto due = present ? pacer.nextFrame(frameStart, now) : frameStart + pacer.period(now);
        if (due - now > std::chrono::milliseconds(1)) {
            if (present && !pacer.idle(now))
                std::this_thread::sleep_until(due);
            else
                SDL_WaitEventTimeout(
                    nullptr,
                    static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(due - now).count()));
        }
    }
    if (presentedFrames > 0) {
        // What a frame showed, for scripts/measure-floor.sh to draw as much beside the game, and
        // what of it was drawn again.
        char line[240];
        std::snprintf(line, sizeof line,
                      "presented %ld frames in %.2f s after the first; a frame showed %.0f quads covering %.2f "
                      "windows and drew %.0f of them covering %.2f",
                      presentedFrames, secondsSince(firstPresent), quadSum / presentedFrames,
                      coverSum / presentedFrames, drawnQuadSum / presentedFrames, drawnCoverSum / presentedFrames);
        engine.log().info(line);
    }

    bool shotWritten = true;
    size_t layoutFaults = 0;
    if (screenshot) {
        DrawList last = buildDrawList(engine);
        renderer->render(last);
        if (options.layoutCheck)
            for (const std::string& fault : checkLayoutAtEverySize(engine, last, *renderer)) {
                std::cout << "layout: " << fault << "\n";
                ++layoutFaults;
            }
        std::string error;
        shotWritten = writePng(sdl.renderer, width, height, options.screenshot, error);
        if (shotWritten) {
            std::cout << "wrote " << options.screenshot << " (" << width << "x" << height << ", "
                      << engine.time().unscaledTime - start << " game seconds)\n";
        } else {
            std::cerr << "forgebound: cannot write the screenshot " << options.screenshot << ": " << error << "\n";
        }
    }
    // A screenshot run that is over ends as a closed window does (a quit has no effect twice), so
    // the game saves what was played.
    engine.quit();
    if (!shotWritten) return 1;
    if (player && !player->problems().empty()) {
        for (const std::string& p : player->problems()) std::cerr << "forgebound: script: " << p << "\n";
        return 3;
    }
    return layoutFaults > 0 ? 4 : 0;
}

} // namespace fb

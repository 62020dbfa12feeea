// The floor of the SDL measurements: the least a window of the game's size costs on this
// machine. It opens a window as the game does (same renderer and vsync, frames paced as the game
// paces them where a present does not wait), then clears and presents it every frame for a number of seconds and prints
// what that cost as one JSON line: the time from the start of the process to its first presented frame, the CPU of the
// whole process (every thread, the renderer's workers included) per second and per frame, and the peak memory.
// scripts/measure-floor.sh runs it beside the game; CI runs each drawing for no time.
// Two more drawings price what a frame of the game could cost at least: "quads:N" clears and then
// blends N window-sized quads of a texture (scaled and filtered, as the game's backgrounds are),
// "retained" draws nothing new into a window-sized target texture and copies it to the window,
// as a renderer that keeps the last frame and redraws only what changed would every frame.
// "game:PWxPH:N:C" draws as much as a frame of the game: it holds an atlas page of PW x PH pixels
// (as the game's, every pixel written) and blends N quads of it a frame, filtered, covering C
// windows in all, in three draw calls; scripts/measure-floor.sh reads those figures from the
// game's log.
#include "backends/sdl/FramePacer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/resource.h>
#include <thread>
#include <vector>

namespace {

struct Drawing {
    int quads = 0;
    bool retained = false;
    // The game's frame: an atlas page of this size, `quads` small quads of it covering `cover`.
    SDL_Point page{};
    double cover = 0;
};

bool parseDrawing(const char* text, Drawing& drawing) {
    if (std::strcmp(text, "clear") == 0) return true;
    if (std::strcmp(text, "retained") == 0) return drawing.retained = true;
    char end = 0;
    if (std::sscanf(text, "game:%dx%d:%d:%lf%c", &drawing.page.x, &drawing.page.y, &drawing.quads, &drawing.cover,
                    &end) == 4)
        return drawing.page.x > 0 && drawing.page.y > 0 && drawing.page.x <= 16384 && drawing.page.y <= 16384 &&
               drawing.quads > 0 && drawing.cover > 0;
    drawing.page = {};
    return std::sscanf(text, "quads:%d%c", &drawing.quads, &end) == 1 && drawing.quads > 0;
}

// A texture of half-transparent noise, so that sampling and blending it cannot be skipped.
SDL_Texture* noiseTexture(SDL_Renderer* renderer) {
    constexpr int kSize = 512;
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kSize, kSize);
    if (!texture) return nullptr;
    std::vector<Uint32> pixels(kSize * kSize);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = 0x80000000u | ((static_cast<Uint32>(i) * 2654435761u) & 0xFFFFFF);
    SDL_UpdateTexture(texture, nullptr, pixels.data(), kSize * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

// An atlas page as the game's: static, blended, filtered, every pixel written (here in strips, so
// no page-sized buffer is added to the peak memory).
SDL_Texture* atlasPage(SDL_Renderer* renderer, SDL_Point size) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, size.x, size.y);
    if (!texture) return nullptr;
    constexpr int kStrip = 64;
    std::vector<Uint32> pixels(static_cast<size_t>(size.x) * kStrip);
    for (int y = 0; y < size.y; y += kStrip) {
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] =
                0x80000000u | ((static_cast<Uint32>(i + static_cast<size_t>(y) * size.x) * 2654435761u) & 0xFFFFFF);
        SDL_Rect strip{0, y, size.x, std::min(kStrip, size.y - y)};
        SDL_UpdateTexture(texture, &strip, pixels.data(), size.x * 4);
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

// The game's frame: quads of equal size covering `cover` windows, row after row from a place
// that moves each frame and starting over at the top, each sampling its own picture of the page
// at about one texel a pixel (as the game's sprites, drawn near their size); three draw calls, as
// the game's battle screen makes.
void drawLikeTheGame(SDL_Renderer* renderer, SDL_Texture* page, const Drawing& drawing, int width, int height,
                     long frame) {
    float side = static_cast<float>(std::sqrt(drawing.cover * width * height / drawing.quads));
    int columns = std::max(1, static_cast<int>(width / side));
    const float texels = std::min({side, static_cast<float>(drawing.page.x), static_cast<float>(drawing.page.y)});
    int pictures =
        std::max(1, static_cast<int>(drawing.page.x / texels)) * std::max(1, static_cast<int>(drawing.page.y / texels));
    int perRow = std::max(1, static_cast<int>(drawing.page.x / texels));
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    auto flush = [&] {
        if (!indices.empty())
            SDL_RenderGeometry(renderer, page, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                               static_cast<int>(indices.size()));
        vertices.clear();
        indices.clear();
    };
    float rowsFit = std::max(1.f, std::floor(height / side));
    for (int i = 0; i < drawing.quads; ++i) {
        int cell = i + static_cast<int>(frame % columns);
        float x = (cell % columns) * side;
        float y = std::fmod((cell / columns) * side, rowsFit * side);
        int picture = (i * 7) % pictures;
        float u = (picture % perRow) * texels / drawing.page.x, v = (picture / perRow) * texels / drawing.page.y;
        float du = texels / drawing.page.x, dv = texels / drawing.page.y;
        SDL_Color white{255, 255, 255, 255};
        int first = static_cast<int>(vertices.size());
        vertices.push_back({{x, y}, white, {u, v}});
        vertices.push_back({{x + side, y}, white, {u + du, v}});
        vertices.push_back({{x + side, y + side}, white, {u + du, v + dv}});
        vertices.push_back({{x, y + side}, white, {u, v + dv}});
        for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(first + k);
        if ((i + 1) % ((drawing.quads + 2) / 3) == 0) flush();
    }
    flush();
}

void clear(SDL_Renderer* renderer) {
    SDL_SetRenderDrawColor(renderer, 20, 23, 31, 255);
    SDL_RenderClear(renderer);
}

double cpuSeconds(const rusage& usage) {
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

} // namespace

int main(int argc, char** argv) {
    auto processStart = std::chrono::steady_clock::now();
    double seconds = argc > 1 ? std::atof(argv[1]) : 10;
    int width = 540, height = 960;
    Drawing drawing;
    if ((argc > 2 && std::sscanf(argv[2], "%dx%d", &width, &height) != 2) ||
        (argc > 3 && !parseDrawing(argv[3], drawing))) {
        std::fprintf(stderr, "usage: fb_floor [SECONDS] [WxH] [clear|quads:N|retained|game:PWxPH:N:C]\n");
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "fb_floor: SDL cannot start its video: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "fb_floor: cannot open a window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }

    bool likeTheGame = drawing.page.x > 0;
    SDL_Texture* noise = likeTheGame         ? atlasPage(renderer, drawing.page)
                         : drawing.quads > 0 ? noiseTexture(renderer)
                                             : nullptr;
    SDL_Texture* target = drawing.retained ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                               SDL_TEXTUREACCESS_TARGET, width, height)
                                           : nullptr;
    if ((drawing.quads > 0 && !noise) || (drawing.retained && !target)) {
        std::fprintf(stderr, "fb_floor: cannot create a texture: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    if (target) {
        SDL_SetTextureBlendMode(target, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(target, SDL_ScaleModeNearest);
        SDL_SetRenderTarget(renderer, target);
        clear(renderer);
        SDL_SetRenderTarget(renderer, nullptr);
    }

    double firstFrame = -1;
    long frames = 0;
    rusage before{};
    SDL_DisplayMode mode{};
    fb::FramePacer pacer(SDL_GetWindowDisplayMode(window, &mode) == 0 ? mode.refresh_rate : 0, false);
    auto loopStart = std::chrono::steady_clock::now();
    for (;;) {
        auto frameStart = std::chrono::steady_clock::now();
        for (SDL_Event e; SDL_PollEvent(&e);)
            if (e.type == SDL_QUIT) seconds = 0;
        if (target)
            SDL_RenderCopy(renderer, target, nullptr, nullptr);
        else
            clear(renderer);
        if (likeTheGame)
            drawLikeTheGame(renderer, noise, drawing, width, height, frames);
        else
            for (int i = 0; i < drawing.quads; ++i) SDL_RenderCopy(renderer, noise, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        ++frames;
        auto now = std::chrono::steady_clock::now();
        if (firstFrame < 0) {
            firstFrame = std::chrono::duration<double>(now - processStart).count();
            getrusage(RUSAGE_SELF, &before); // the steady state starts after the first frame
            loopStart = now;
        }
        if (std::chrono::duration<double>(now - loopStart).count() >= seconds) break;
        std::this_thread::sleep_until(pacer.nextFrame(frameStart, now));
    }
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - loopStart).count();
    double cpu = cpuSeconds(after) - cpuSeconds(before);
    long steady = frames - 1;
    std::printf("{\"first_frame_ms\": %.1f, \"seconds\": %.2f, \"frames\": %ld, \"cpu_per_second\": %.3f, "
                "\"cpu_ms_per_frame\": %.3f, \"peak_rss_mb\": %.1f}\n",
                firstFrame * 1000, wall, steady, wall > 0 ? cpu / wall : 0, steady > 0 ? cpu / steady * 1000 : 0,
                after.ru_maxrss / 1024.0);
    if (noise) SDL_DestroyTexture(noise);
    if (target) SDL_DestroyTexture(target);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

// The floor of the SDL measurements: the least a window of the game's size costs on this
// machine. It opens a window as the game does (same renderer and vsync), then clears and presents
// it every frame for a number of seconds and prints what that cost as one JSON line: the time from
// the start of the process to its first presented frame, the CPU of the whole process (every
// thread, the renderer's workers included) per second and per frame, and the peak memory.
// scripts/measure-floor.sh runs it beside the game; CI runs each drawing for no time.
// Two more drawings price what a frame of the game could cost at least: "quads:N" clears and then
// blends N window-sized quads of a texture (scaled and filtered, as the game's backgrounds are),
// "retained" draws nothing new into a window-sized target texture and copies it to the window,
// as a renderer that keeps the last frame and redraws only what changed would every frame.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/resource.h>
#include <vector>

namespace {

struct Drawing {
    int quads = 0;
    bool retained = false;
};

bool parseDrawing(const char* text, Drawing& drawing) {
    if (std::strcmp(text, "clear") == 0) return true;
    if (std::strcmp(text, "retained") == 0) return drawing.retained = true;
    char end = 0;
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
        std::fprintf(stderr, "usage: fb_floor [SECONDS] [WxH] [clear|quads:N|retained]\n");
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

    SDL_Texture* noise = drawing.quads > 0 ? noiseTexture(renderer) : nullptr;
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
    auto loopStart = std::chrono::steady_clock::now();
    for (;;) {
        for (SDL_Event e; SDL_PollEvent(&e);)
            if (e.type == SDL_QUIT) seconds = 0;
        if (target)
            SDL_RenderCopy(renderer, target, nullptr, nullptr);
        else
            clear(renderer);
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

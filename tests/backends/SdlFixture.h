// A shared offscreen SDL window for the backend tests: SDL's offscreen video driver and dummy
// audio driver (so the tests run without a display or sound card), a renderer drawing into a
// target texture, and an SdlRenderer on the game's data. Both are made once per test program and
// kept to its end: reading the icon set takes a while, and closing the last GL window unloads
// Mesa's driver, whose process-lifetime allocations LeakSanitizer could then no longer name and
// suppress (lsan.supp).
#pragma once

#include "backends/sdl/SdlRenderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace sdltest {

inline void useTestDrivers() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

class Window {
public:
    Window(int width, int height) : width_(width), height_(height) {
        useTestDrivers();
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) throw std::runtime_error(SDL_GetError());
        window_ = SDL_CreateWindow("test", 0, 0, width, height, SDL_WINDOW_HIDDEN);
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_TARGETTEXTURE);
        if (!renderer_) throw std::runtime_error(SDL_GetError());
        resize(width, height);
    }
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    // Draws into a new target of this size (the letterbox follows it).
    void resize(int width, int height) {
        if (target_) SDL_DestroyTexture(target_);
        width_ = width;
        height_ = height;
        target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
        SDL_SetRenderTarget(renderer_, target_);
    }
    SDL_Renderer* renderer() const { return renderer_; }
    SDL_Window* window() const { return window_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Every pixel of the last frame, RGBA, row by row.
    std::vector<SDL_Color> pixels() const {
        std::vector<SDL_Color> out(static_cast<size_t>(width_) * height_);
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), width_ * 4);
        return out;
    }
    SDL_Color pixel(int x, int y) const {
        SDL_Color c{};
        SDL_Rect one{x, y, 1, 1};
        SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_RGBA32, &c, 4);
        return c;
    }

private:
    int width_, height_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* target_ = nullptr;
};

// The window of the test program, drawing into a 360 x 640 target at the start of each test.
inline Window& sharedWindow() {
    static Window* window = new Window(360, 640);
    window->resize(360, 640);
    return *window;
}

// Warnings of the shared renderer, cleared by each test.
inline std::vector<std::string>& rendererWarnings() {
    static std::vector<std::string> lines;
    return lines;
}

// The renderer of the game's sprites and fonts on the shared window.
inline fb::SdlRenderer& sharedRenderer() {
    static fb::SdlRenderer* renderer =
        new fb::SdlRenderer(sharedWindow().renderer(), FB_SOURCE_DIR "/data",
                            [](const std::string& line) { rendererWarnings().push_back(line); });
    return *renderer;
}

class RendererTest : public ::testing::Test {
protected:
    void SetUp() override { rendererWarnings().clear(); }
    static std::vector<std::string>& warnings() { return rendererWarnings(); }
    Window* window_ = &sharedWindow();
    fb::SdlRenderer* renderer_ = &sharedRenderer();
};

} // namespace sdltest

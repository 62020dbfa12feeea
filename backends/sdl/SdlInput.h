// Turns SDL events into the engine's input: the left mouse button and touch fingers into pointer
// down, move and up at canvas positions (undoing the letterbox), the wheel into scrolling, Escape and the Android back
// key into the back key of the frame, minimising or losing focus into the application's pause (and coming back into its
// resume), closing the window into quit. The SDL front end feeds it every event before each frame; F3 is remembered for
// the frame-time overlay.
#pragma once

#include "backends/sdl/Letterbox.h"

#include <SDL.h>

#include <map>

namespace fb {

class Engine;

class SdlInput {
public:
    explicit SdlInput(Engine& engine) : engine_(engine) {}

    // The window's size in points (what mouse events use) and the renderer's output in pixels
    // (what the canvas is letterboxed into); they differ on high-density screens.
    void setView(int windowWidth, int windowHeight, int outputWidth, int outputHeight);
    // Starts a frame's input: the back key counts for one frame only.
    void beginFrame();
    void handle(const SDL_Event& event);
    // Whether F3 was pressed since the last call.
    bool takeOverlayToggle();

    // Canvas position of a point in window points.
    Vec2 windowToCanvas(Vec2 windowPoint) const;
    // Mouse uses pointer id 0; each finger down takes the lowest free id from 1.
    static constexpr int kMousePointer = 0;

private:
    int fingerPointer(SDL_FingerID finger);
    void setPaused(bool paused);

    Engine& engine_;
    Letterbox letterbox_;
    Vec2 window_{1, 1}, output_{1, 1};
    std::map<SDL_FingerID, int> fingers_;
    bool overlayToggle_ = false;
};

} // namespace fb

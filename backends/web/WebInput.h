// Turns the page's events into the engine's input through Emscripten's html5 API: touches (each
// finger a pointer from 1 up) and the left mouse button (pointer 0) into pointer down, move and up
// at layout positions (undoing the letterbox), the wheel into scrolling, Escape (the back key of a
// phone's browser arrives as it) into the back key of the frame, and the page going hidden or
// being left into the application's pause, which saves. The web front end creates one for the
// page's whole life and tells it the canvas placement every frame.
#pragma once

#include "backends/sdl/Letterbox.h"
#include "platform/Math.h"

#include <map>

struct EmscriptenTouchEvent;
struct EmscriptenMouseEvent;
struct EmscriptenWheelEvent;
struct EmscriptenKeyboardEvent;
struct EmscriptenVisibilityChangeEvent;

namespace fb {

class Engine;

class WebInput {
public:
    // Listens on the canvas (presses) and the window (moves, releases and keys, so a drag that
    // leaves the canvas still ends).
    explicit WebInput(Engine& engine);
    ~WebInput();
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    // Where the layout sits in the canvas's device pixels, and device pixels per CSS pixel.
    void setView(const Letterbox& letterbox, double pixelRatio);
    // Starts a frame's input: a back key pressed since the last frame is down in this one only.
    void beginFrame();
    // Layout position of a point in CSS pixels of the page (the canvas fills it).
    Vec2 pageToCanvas(double x, double y) const;
    // CSS pixels of the page at a layout position (the test driver aims its touches with it).
    Vec2 canvasToPage(Vec2 canvasPoint) const;
    static constexpr int kMousePointer = 0;

private:
    static int onTouch(int type, const EmscriptenTouchEvent* e, void* self);
    static int onMouse(int type, const EmscriptenMouseEvent* e, void* self);
    static int onWheel(int type, const EmscriptenWheelEvent* e, void* self);
    static int onKey(int type, const EmscriptenKeyboardEvent* e, void* self);
    static int onVisibility(int type, const EmscriptenVisibilityChangeEvent* e, void* self);
    static const char* onLeave(int type, const void* reserved, void* self);
    int fingerPointer(long identifier);
    void setPaused(bool paused);

    Engine& engine_;
    Letterbox letterbox_;
    double pixelRatio_ = 1;
    std::map<long, int> fingers_;
    bool mouseDown_ = false;
    bool backPressed_ = false; // since the last frame
};

} // namespace fb

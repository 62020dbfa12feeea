/*
 * Registers static handlers with the browser, each of which gets this object back through its user
 * pointer. Presses, moves and releases are converted by pageToCanvas and go straight to the
 * engine's event system as they arrive, while the back key is kept in backPressed_ until
 * beginFrame hands it over. Positions depend on the latest setView, so that has to be kept
 * current. Hiding or leaving the page goes through setPaused.
 */
#include "backends/web/WebInput.h"

#include "platform/Engine.h"
#include "platform/EventSystem.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace fb {

namespace {

constexpr const char* kCanvas = "#canvas";

} // namespace

WebInput::WebInput(Engine& engine) : engine_(engine) {
    // Returning true from a handler keeps the browser from also scrolling, zooming or sending the
    // mouse events it makes up for a touch.
    emscripten_set_touchstart_callback(kCanvas, this, true, onTouch);
    emscripten_set_touchmove_callback(kCanvas, this, true, onTouch);
    emscripten_set_touchend_callback(kCanvas, this, true, onTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, true, onTouch);
    emscripten_set_mousedown_callback(kCanvas, this, true, onMouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, onMouse);
    emscripten_set_wheel_callback(kCanvas, this, true, onWheel);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, onKey);
    emscripten_set_visibilitychange_callback(this, true, onVisibility);
    emscripten_set_beforeunload_callback(this, onLeave);
}

// Removes all listeners registered through the html5 API, not just this object's, so a second
// WebInput would lose its own too.
WebInput::~WebInput() { emscripten_html5_remove_all_event_listeners(); }

void WebInput::setView(const Letterbox& letterbox, double pixelRatio) {
    letterbox_ = letterbox;
    // canvasToPage divides by the ratio, so zero or a negative value becomes 1.
    pixelRatio_ = pixelRatio > 0 ? pixelRatio : 1;
}

// Reads and clears the flag in one step; several presses between two frames count as one.
void WebInput::beginFrame() { engine_.setBackKeyDown(std::exchange(backPressed_, false)); }

Vec2 WebInput::pageToCanvas(double x, double y) const {
    // CSS pixels become device pixels first, as the letterbox is measured in those: at a ratio of
    // 2, page point (100, 50) is device point (200, 100).
    return letterbox_.toCanvas({static_cast<float>(x * pixelRatio_), static_cast<float>(y * pixelRatio_)});
}

Vec2 WebInput::canvasToPage(Vec2 p) const {
    Vec2 device = letterbox_.toOutput(p);
    return {static_cast<float>(device.x / pixelRatio_), static_cast<float>(device.y / pixelRatio_)};
}

int WebInput::fingerPointer(long identifier) {
    if (auto it = fingers_.find(identifier); it != fingers_.end()) return it->second;
    // Takes the lowest number from 1 up that no finger holds, whatever identifier the browser
    // gave. With fingers 1 and 2 down, lifting the first frees 1, and the next touch gets 1 again.
    int id = 1;
    while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.second == id; })) ++id;
    return fingers_[identifier] = id;
}

void WebInput::setPaused(bool paused) {
    // Leaving a page can report both a hidden page and an unload; the second finds the state
    // already set and does nothing.
    if (paused == engine_.isApplicationPaused()) return;
    // A drag cannot survive the page going away: the finger may be lifted elsewhere.
    if (paused) engine_.events().cancelDrags();
    engine_.setApplicationPaused(paused);
}

int WebInput::onTouch(int type, const EmscriptenTouchEvent* e, void* self) {
    auto& in = *static_cast<WebInput*>(self);
    EventSystem& events = in.engine_.events();
    if (type == EMSCRIPTEN_EVENT_TOUCHCANCEL) {
        // The browser took the touch over (a system gesture): no release, no click.
        events.cancelDrags();
        // One cancelled touch ends them all. Fingers still down are no longer in the map, so their
        // later moves and releases are ignored until they touch anew.
        in.fingers_.clear();
        return true;
    }
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The event also lists fingers that did not change; passing those on would repeat their
        // press or move.
        if (!t.isChanged) continue;
        Vec2 at = in.pageToCanvas(t.clientX, t.clientY);
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            events.pointerDown(in.fingerPointer(t.identifier), at);
        } else if (auto it = in.fingers_.find(t.identifier); it != in.fingers_.end()) {
            if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
                events.pointerMove(it->second, at);
            } else {
                events.pointerUp(it->second, at);
                // The number is free for another finger only after its release was delivered.
                in.fingers_.erase(it);
            }
        }
    }
    return true;
}

int WebInput::onMouse(int type, const EmscriptenMouseEvent* e, void* self) {
    auto& in = *static_cast<WebInput*>(self);
    EventSystem& events = in.engine_.events();
    Vec2 at = in.pageToCanvas(e->clientX, e->clientY);
    switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
        if (e->button != 0) return false;
        in.mouseDown_ = true;
        events.pointerDown(kMousePointer, at);
        return true;
    // Sent with or without a button held. False leaves the browser's own handling alone, since the
    // listener covers the whole window.
    case EMSCRIPTEN_EVENT_MOUSEMOVE: events.pointerMove(kMousePointer, at); return false;
    case EMSCRIPTEN_EVENT_MOUSEUP:
        // Releases are heard all over the window, so one whose press did not start on the canvas
        // is left to the page.
        if (e->button != 0 || !in.mouseDown_) return false;
        in.mouseDown_ = false;
        events.pointerUp(kMousePointer, at);
        return true;
    default: return false;
    }
}

int WebInput::onWheel(int, const EmscriptenWheelEvent* e, void* self) {
    auto& in = *static_cast<WebInput*>(self);
    // Browsers give the wheel in pixels (about 100 a notch) or in lines (3 a notch), down positive.
    double notches = e->deltaMode == DOM_DELTA_PIXEL  ? e->deltaY / 100.0
                     : e->deltaMode == DOM_DELTA_LINE ? e->deltaY / 3.0
                                                      : e->deltaY;
    if (notches != 0)
        in.engine_.events().wheel(in.pageToCanvas(e->mouse.clientX, e->mouse.clientY), static_cast<float>(-notches));
    return true;
}

int WebInput::onKey(int, const EmscriptenKeyboardEvent* e, void* self) {
    auto& in = *static_cast<WebInput*>(self);
    // A held key repeats its event; only the first press counts, so holding it does not go back
    // again and again.
    if (e->repeat) return false;
    if (std::strcmp(e->key, "Escape") == 0 || std::strcmp(e->key, "GoBack") == 0 ||
        std::strcmp(e->key, "BrowserBack") == 0) {
        // Keys arrive between frames: the next frame sees it.
        in.backPressed_ = true;
        return true;
    }
    return false;
}

int WebInput::onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* self) {
    static_cast<WebInput*>(self)->setPaused(e->hidden);
    return false;
}

const char* WebInput::onLeave(int, const void*, void* self) {
    // Closing the tab or going to another page pauses, and so saves, while there is still time.
    static_cast<WebInput*>(self)->setPaused(true);
    // Null lets the page go without the browser asking the player to confirm.
    return nullptr;
}

} // namespace fb

/*
 * Feeds SDL events one at a time into the engine and its EventSystem. Mouse and finger positions
 * are converted with the sizes that setView stores, so it must run before the first event and
 * again after each size change. beginFrame clears the back key and so belongs before the frame's
 * events, or it would wipe a press just recorded. Finger ids live from finger down to finger up,
 * and an F3 press is kept until takeOverlayToggle collects it.
 */
#include "backends/sdl/SdlInput.h"

#include "platform/Engine.h"
#include "platform/EventSystem.h"

#include <algorithm>

namespace fb {

void SdlInput::setView(int windowWidth, int windowHeight, int outputWidth, int outputHeight) {
    // At least 1, because windowToCanvas divides by these sizes.
    window_ = {static_cast<float>(std::max(windowWidth, 1)), static_cast<float>(std::max(windowHeight, 1))};
    output_ = {static_cast<float>(std::max(outputWidth, 1)), static_cast<float>(std::max(outputHeight, 1))};
    letterbox_ = Letterbox(outputWidth, outputHeight);
}

void SdlInput::beginFrame() { engine_.setBackKeyDown(false); }

bool SdlInput::takeOverlayToggle() { return std::exchange(overlayToggle_, false); }

Vec2 SdlInput::windowToCanvas(Vec2 p) const {
    // With a 360 x 640 point window and a 720 x 1280 pixel output, a click at (180, 320) becomes
    // output pixel (360, 640) before the letterbox is undone.
    return letterbox_.toCanvas({p.x * output_.x / window_.x, p.y * output_.y / window_.y});
}

int SdlInput::fingerPointer(SDL_FingerID finger) {
    if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
    // Counting starts above the mouse's id. With ids 1 and 3 taken, the next finger gets 2.
    int id = 1;
    while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.second == id; })) ++id;
    return fingers_[finger] = id;
}

void SdlInput::setPaused(bool paused) {
    // Minimising can also bring a focus loss, so a repeated state is dropped here and drags are
    // cancelled once.
    if (paused == engine_.isApplicationPaused()) return;
    // A drag cannot survive the window going away: the button may be released elsewhere.
    if (paused) engine_.events().cancelDrags();
    engine_.setApplicationPaused(paused);
}

void SdlInput::handle(const SDL_Event& e) {
    EventSystem& events = engine_.events();
    auto mouseAt = [&](int x, int y) { return windowToCanvas({static_cast<float>(x), static_cast<float>(y)}); };
    // Touch positions are fractions of the window.
    auto fingerAt = [&](float x, float y) { return letterbox_.toCanvas({x * output_.x, y * output_.y}); };
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // SDL also reports touches as mouse events; the finger events below handle those.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
        if (e.type == SDL_MOUSEBUTTONDOWN)
            events.pointerDown(kMousePointer, mouseAt(e.button.x, e.button.y));
        else
            events.pointerUp(kMousePointer, mouseAt(e.button.x, e.button.y));
        return;
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID) events.pointerMove(kMousePointer, mouseAt(e.motion.x, e.motion.y));
        return;
    case SDL_MOUSEWHEEL: {
        float notches = e.wheel.preciseY * (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f);
        // Sideways scrolling leaves preciseY at 0 and is ignored.
        if (notches != 0) events.wheel(mouseAt(e.wheel.mouseX, e.wheel.mouseY), notches);
        return;
    }
    case SDL_FINGERDOWN:
        events.pointerDown(fingerPointer(e.tfinger.fingerId), fingerAt(e.tfinger.x, e.tfinger.y));
        return;
    case SDL_FINGERMOTION:
        // Without this check, operator[] would insert an unknown finger with id 0, which is the
        // mouse's.
        if (fingers_.contains(e.tfinger.fingerId))
            events.pointerMove(fingers_[e.tfinger.fingerId], fingerAt(e.tfinger.x, e.tfinger.y));
        return;
    case SDL_FINGERUP:
        if (auto it = fingers_.find(e.tfinger.fingerId); it != fingers_.end()) {
            events.pointerUp(it->second, fingerAt(e.tfinger.x, e.tfinger.y));
            // Erased only after pointerUp has used the id, which is then free for the next finger.
            fingers_.erase(it);
        }
        return;
    case SDL_KEYDOWN:
        // A held key counts as one press, not as a new back key or toggle for every repeat.
        if (e.key.repeat) return;
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) engine_.setBackKeyDown(true);
        if (e.key.keysym.sym == SDLK_F3) overlayToggle_ = true;
        return;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_FOCUS_LOST: setPaused(true); return;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_FOCUS_GAINED: setPaused(false); return;
        case SDL_WINDOWEVENT_CLOSE: engine_.quit(); return;
        default: return;
        }
    case SDL_APP_WILLENTERBACKGROUND: setPaused(true); return;
    case SDL_APP_DIDENTERFOREGROUND: setPaused(false); return;
    case SDL_QUIT: engine_.quit(); return;
    default: return;
    }
}

} // namespace fb

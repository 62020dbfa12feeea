// The frame the SDL front end keeps between presents: a texture of the window's size that holds
// the last frame, so a frame draws again only the rectangles whose pixels change
// (SdlRenderer::takeFrame) and is then copied whole to the window, whose own pixels are lost at
// every present. A battle on a software renderer changes a small part of the window in a frame,
// and redrawing all of it cost most of the process's CPU. A frame that changes most of the window
// (the first, a new screen) is drawn straight into the window, and into the texture only when a
// smaller change follows; where the renderer cannot draw into a texture, every changed frame is
// drawn whole into the window.
#pragma once

#include "backends/sdl/SdlRenderer.h"
#include "platform/DrawList.h"

#include <SDL.h>

namespace fb {

class KeptFrame {
public:
    explicit KeptFrame(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~KeptFrame();
    KeptFrame(const KeptFrame&) = delete;
    KeptFrame& operator=(const KeptFrame&) = delete;

    // Brings the frame up to `list` with `drawer`; false, with nothing drawn, when no pixel
    // changes. The renderer's target is the window afterwards.
    bool update(SdlRenderer& drawer, DrawList list);
    // Puts the frame in the window, to be drawn over and presented.
    void show(SdlRenderer& drawer);
    // The kept pixels are lost (the renderer's targets were reset): the next update draws all.
    void forget() { lost_ = true; }

private:
    // The texture of the window's size, made when first needed; nullptr where none can be made.
    SDL_Texture* texture();

    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    SDL_Point size_{};
    bool unavailable_ = false; // the renderer cannot draw into textures
    bool lost_ = false;
    bool stale_ = true;     // the texture does not hold the last frame
    bool inWindow_ = false; // the last frame was drawn into the window, not yet presented
};

} // namespace fb

// The frame the SDL front end keeps between presents: a texture of the window's size that holds
// the last frame drawn, so a frame draws again only the rectangles whose pixels change
// (SdlRenderer::renderChanges) and is then copied whole to the window, whose own pixels are lost
// at every present. A battle on a software renderer changes a small part of the window in a
// frame, and redrawing all of it cost most of the process's CPU. Where the renderer cannot draw
// into a texture, every changed frame is drawn whole into the window.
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

    // Brings the kept frame up to `list` with `drawer`; false, with nothing drawn, when no pixel
    // changes. The renderer's target is the window again afterwards.
    bool update(SdlRenderer& drawer, DrawList list);
    // Puts the kept frame in the window, to be drawn over and presented.
    void show(SdlRenderer& drawer);
    // The kept pixels are lost (the renderer's targets were reset): the next update draws all.
    void forget() { lost_ = true; }

private:
    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    SDL_Point size_{};
    bool lost_ = false;
    bool unavailable_ = false; // the renderer has no target textures: frames go to the window
    DrawList shown_;           // what the window shows then
    bool inWindow_ = false;    // and whether it is there since the last present
};

} // namespace fb

#include "backends/sdl/KeptFrame.h"

namespace fb {

KeptFrame::~KeptFrame() {
    if (texture_) SDL_DestroyTexture(texture_);
}

bool KeptFrame::update(SdlRenderer& drawer, DrawList list) {
    SDL_Point size{};
    SDL_GetRendererOutputSize(renderer_, &size.x, &size.y);
    if (!unavailable_ && (!texture_ || size.x != size_.x || size.y != size_.y)) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, size.x, size.y);
        unavailable_ = !texture_;
        if (texture_) {
            // Copied pixel for pixel: no blending, no filtering.
            SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
            SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
        }
        size_ = size;
        lost_ = true;
    }
    if (unavailable_) {
        if (!lost_ && list == shown_) return false;
        drawer.render(list);
        shown_ = std::move(list);
        lost_ = false;
        inWindow_ = true;
        return true;
    }
    if (lost_) drawer.forget();
    lost_ = false;
    if (SDL_SetRenderTarget(renderer_, texture_) != 0) {
        // A target that cannot be drawn into now is drawn whole next time.
        lost_ = true;
        return false;
    }
    bool changed = drawer.renderChanges(std::move(list));
    SDL_SetRenderTarget(renderer_, nullptr);
    return changed;
}

void KeptFrame::show(SdlRenderer& drawer) {
    if (unavailable_) {
        // A present loses the window's pixels: a frame shown again is drawn again.
        if (!inWindow_) drawer.render(shown_);
        inWindow_ = false;
        return;
    }
    if (!texture_) return;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
}

} // namespace fb

#include "backends/sdl/KeptFrame.h"

namespace fb {

KeptFrame::~KeptFrame() {
    if (texture_) SDL_DestroyTexture(texture_);
}

SDL_Texture* KeptFrame::texture() {
    SDL_Point size{};
    SDL_GetRendererOutputSize(renderer_, &size.x, &size.y);
    if (texture_ && size.x == size_.x && size.y == size_.y) return texture_;
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    stale_ = true;
    if (unavailable_) return nullptr;
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, size.x, size.y);
    unavailable_ = !texture_;
    size_ = size;
    if (texture_) {
        // Copied pixel for pixel: no blending, no filtering.
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    }
    return texture_;
}

bool KeptFrame::update(SdlRenderer& drawer, DrawList list) {
    if (lost_) {
        drawer.forget();
        stale_ = true;
        lost_ = false;
    }
    if (!drawer.takeFrame(std::move(list))) return false;
    SDL_Texture* target = drawer.takenWhole() ? nullptr : texture();
    if (!target || SDL_SetRenderTarget(renderer_, target) != 0) {
        drawer.drawTaken(true);
        stale_ = true;
        inWindow_ = true;
        return true;
    }
    drawer.drawTaken(stale_);
    SDL_SetRenderTarget(renderer_, nullptr);
    stale_ = false;
    inWindow_ = false;
    return true;
}

void KeptFrame::show(SdlRenderer& drawer) {
    if (inWindow_) {
        inWindow_ = false;
        return;
    }
    // A present loses the window's pixels: a frame shown again comes from the texture, or is
    // drawn again where the texture does not hold it.
    if (stale_) return drawer.renderTaken();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
}

} // namespace fb

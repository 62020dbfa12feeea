/*
 * Packs many pictures into a few large textures, the pages, each with its own ShelfPacker that
 * tracks free room. A slot from allocate() is filled by upload() and later returned by release(),
 * which frees the room but leaves the pixels. Slots describe the bare picture while the packers
 * deal in framed boxes, so these methods must all convert with the same kFrame. openPageFor() has
 * an effect only before the first page exists.
 */
#include "backends/sdl/TextureAtlas.h"

#include <algorithm>
#include <cstring>

namespace fb {

namespace {

// Width of the frame around each picture. Bilinear filtering reads at most one texel past the
// edge of what it draws; the second keeps rounding of texture coordinates clear of neighbours.
constexpr int kFrame = 2;

} // namespace

TextureAtlas::TextureAtlas(SDL_Renderer* renderer, int pageWidth, int pageHeight)
    : renderer_(renderer), pageWidth_(pageWidth), pageHeight_(pageHeight) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        maxWidth_ = info.max_texture_width;
        maxHeight_ = info.max_texture_height;
    }
    // A limit of 0 means none is known, and the requested page size then stands.
    if (maxWidth_ > 0) pageWidth_ = std::min(pageWidth_, maxWidth_);
    if (maxHeight_ > 0) pageHeight_ = std::min(pageHeight_, maxHeight_);
}

TextureAtlas::~TextureAtlas() {
    for (Page& page : pages_) SDL_DestroyTexture(page.texture);
}

std::optional<TextureAtlas::Slot> TextureAtlas::allocate(int w, int h, bool mayAddPage) {
    int framedW = w + 2 * kFrame, framedH = h + 2 * kFrame;
    for (size_t i = 0; i < pages_.size(); ++i)
        if (auto box = pages_[i].packer.allocate(framedW, framedH))
            return Slot{static_cast<int>(i), {box->x + kFrame, box->y + kFrame, w, h}};
    // A picture larger than the usual page gets a page of its own framed size, unless that exceeds
    // the renderer's limits.
    if (!mayAddPage || !addPage(std::max(pageWidth_, framedW), std::max(pageHeight_, framedH))) return std::nullopt;
    auto box = pages_.back().packer.allocate(framedW, framedH);
    if (!box) return std::nullopt;
    return Slot{static_cast<int>(pages_.size() - 1), {box->x + kFrame, box->y + kFrame, w, h}};
}

void TextureAtlas::openPageFor(const std::vector<SDL_Point>& sizes) {
    if (!pages_.empty()) return;
    int width = pageWidth_;
    for (const SDL_Point& s : sizes) width = std::max(width, s.x + 2 * kFrame);
    // A trial packing on an endless page: the real page, as tall as what the trial used, packs
    // the same pictures at the same places.
    ShelfPacker trial(width, 1 << 20);
    int bottom = 0;
    for (const SDL_Point& s : sizes) {
        auto box = trial.allocate(s.x + 2 * kFrame, s.y + 2 * kFrame);
        if (!box) return;
        bottom = std::max(bottom, box->y + box->h);
    }
    // The extra page height leaves room for pictures that come later. If the sum exceeds the
    // renderer's limit no page is opened here, and allocate() adds pages as needed.
    addPage(width, bottom + pageHeight_);
}

void TextureAtlas::release(const Slot& slot) {
    if (slot.page < 0 || static_cast<size_t>(slot.page) >= pages_.size()) return;
    const SDL_Rect& a = slot.area;
    // The packer must get back the box it handed out: a 10 x 10 picture in the box at (0, 0) has
    // its slot at (2, 2), and this restores (0, 0, 14, 14).
    pages_[static_cast<size_t>(slot.page)].packer.release(
        {a.x - kFrame, a.y - kFrame, a.w + 2 * kFrame, a.h + 2 * kFrame});
}

bool TextureAtlas::upload(const Slot& slot, SDL_Surface* picture) {
    int w = slot.area.w, h = slot.area.h;
    // The copying below takes its row length and row count from the slot, so a picture of another
    // size is refused.
    if (picture->w != w || picture->h != h) return false;
    SDL_Surface* argb = picture->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? picture
                            : SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return false;
    int framedW = w + 2 * kFrame, framedH = h + 2 * kFrame;
    framed_.resize(static_cast<size_t>(framedW) * framedH);
    // For a picture 10 rows high, y = 0 to 2 read row 0 and y = 11 to 13 read row 9.
    for (int y = 0; y < framedH; ++y) {
        // Rows and columns of the frame repeat the nearest edge pixel of the picture.
        int from = std::clamp(y - kFrame, 0, h - 1);
        const auto* src =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + from * argb->pitch);
        uint32_t* dst = framed_.data() + static_cast<size_t>(y) * framedW;
        std::fill(dst, dst + kFrame, src[0]);
        std::memcpy(dst + kFrame, src, static_cast<size_t>(w) * 4);
        std::fill(dst + kFrame + w, dst + framedW, src[w - 1]);
    }
    // Only the converted copy is freed; the picture itself stays the caller's.
    if (argb != picture) SDL_FreeSurface(argb);
    SDL_Rect framedArea{slot.area.x - kFrame, slot.area.y - kFrame, framedW, framedH};
    return SDL_UpdateTexture(texture(slot.page), &framedArea, framed_.data(), framedW * 4) == 0;
}

bool TextureAtlas::addPage(int width, int height) {
    if ((maxWidth_ > 0 && width > maxWidth_) || (maxHeight_ > 0 && height > maxHeight_)) return false;
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture) return false;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    // Slots name their page by its index, so a new page goes at the end and the earlier slots stay
    // valid.
    pages_.push_back({texture, {width, height}, ShelfPacker(width, height)});
    return true;
}

} // namespace fb

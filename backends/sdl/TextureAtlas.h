// Pictures of many sprites and texts on a few large textures, so that the renderer can draw long
// runs of them in one call. Each picture gets a slot on a page, framed by a copy of its own edge
// pixels: linear filtering at the edge of a picture then sees the picture's colour, as it would
// on a texture of its own, and never its neighbour. SpriteLibrary places the sprites once at
// start-up, on a first page sized to them; TextCache places texts and gives their slots back when they leave the
// screen.
#pragma once

#include "backends/sdl/QuadBatch.h"
#include "backends/sdl/ShelfPacker.h"

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace fb {

class TextureAtlas {
public:
    struct Slot {
        int page = -1;
        SDL_Rect area{}; // the picture in page pixels; its frame lies around it
    };

    // Pages are `pageWidth` x `pageHeight` pixels (less where the renderer allows less).
    TextureAtlas(SDL_Renderer* renderer, int pageWidth, int pageHeight);
    ~TextureAtlas();
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;

    // A slot for a w x h picture on the first page with room; when none has room and
    // `mayAddPage`, on a new page (larger than usual for a picture that needs it). nullopt when
    // there is no room or no new texture.
    std::optional<Slot> allocate(int w, int h, bool mayAddPage);
    // Before anything is placed: opens the first page just tall enough for pictures of these
    // sizes, allocated in this order, with a usual page's height to spare for what comes after
    // (texts). Afterwards, or when such a page cannot be made, pages open as allocate needs them.
    void openPageFor(const std::vector<SDL_Point>& sizes);
    // Gives a slot back to its page.
    void release(const Slot& slot);
    // Copies a picture of the slot's size into the slot and its edges into the frame.
    bool upload(const Slot& slot, SDL_Surface* picture);

    SDL_Texture* texture(int page) const { return pages_[static_cast<size_t>(page)].texture; }
    // Width and height of a page, to turn page pixels into texture coordinates.
    SDL_Point pageSize(int page) const { return pages_[static_cast<size_t>(page)].size; }
    // A slot as the renderer's quads name it.
    AtlasPicture picture(const Slot& slot) const {
        SDL_Point size = pageSize(slot.page);
        return {slot.page, slot.area.x, slot.area.y, slot.area.w, slot.area.h, size.x, size.y};
    }
    // Pages made so far: the textures this atlas has created.
    size_t pageCount() const { return pages_.size(); }

private:
    struct Page {
        SDL_Texture* texture;
        SDL_Point size;
        ShelfPacker packer;
    };
    bool addPage(int width, int height);

    SDL_Renderer* renderer_;
    int pageWidth_, pageHeight_;
    int maxWidth_ = 0, maxHeight_ = 0; // of one texture; 0 when the renderer has no limit
    std::vector<Page> pages_;
    std::vector<uint32_t> framed_; // the picture with its frame, reused between uploads
};

} // namespace fb

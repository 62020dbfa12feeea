/*
 * Binds the sprite's scene field names to its members.
 */
#include "platform/SpriteRenderer.h"

namespace fb {

void SpriteRenderer::fields(Fields& f) {
    f("sprite", sprite_)("color", color_)("size", size_)("sortingOrder", sortingOrder_)("flipX", flipX_);
}

} // namespace fb

/*
 * Lists an image's stored fields and holds the fill amount within 0 to 1, whether it comes from a
 * file or the setter.
 */
#include "platform/Image.h"

#include "platform/EnumField.h"

#include <algorithm>

namespace fb {

void Image::fields(Fields& f) {
    f("sprite", sprite_)("color", color_);
    enumField(f, "fillMethod", fillMethod_, 4);
    f("fillAmount", fillAmount_);
    f("fillOrigin", fillOrigin_)("raycastTarget", raycastTarget_)("preserveAspect", preserveAspect_);
    // A stored 1.5 becomes 1 without an error.
    fillAmount_ = std::clamp(fillAmount_, 0.f, 1.f);
}

void Image::setFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.f, 1.f); }

} // namespace fb

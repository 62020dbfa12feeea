/*
 * Keeps a percentage and passes it to an Image as a 0..1 fill amount; while no Image resolves, a
 * new value is only stored.
 */
#include "platform/Bar.h"

#include "platform/Engine.h"
#include "platform/Image.h"

#include <algorithm>

namespace fb {

void Bar::fields(Fields& f) {
    f("fill", fill_)("value", value_);
    // Loading bypasses setValue, so the range is enforced here as well; the Image itself first
    // sees the value in awake.
    value_ = std::clamp(value_, 0.f, 100.f);
}

void Bar::awake() {
    if (Object* named = object().find("Fill"); fill_.empty() && named)
        if (Image* image = named->getComponent<Image>()) fill_ = image->refAs<Image>();
    if (fill_.empty()) {
        for (Object* child : object().children())
            if (Image* image = child->getComponentInChildren<Image>(true)) {
                fill_ = image->refAs<Image>();
                break;
            }
    }
    if (!fill()) engine().log().error("Bar on '" + object().path() + "' has no Image below it to fill");
    // Pushes the loaded value to the Image chosen above: 25 becomes a fill amount of 0.25.
    setValue(value_);
}

Image* Bar::fill() const { return engine().get(fill_); }

void Bar::setValue(float percent) {
    value_ = std::clamp(percent, 0.f, 100.f);
    if (Image* image = fill()) image->setFillAmount(value_ / 100.f);
}

Color Bar::fillColor() const {
    Image* image = fill();
    return image ? image->color() : Color{};
}

void Bar::setFillColor(Color color) {
    if (Image* image = fill()) image->setColor(color);
}

} // namespace fb

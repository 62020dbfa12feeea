// A component that draws something with a colour: images, texts and world sprites. Fades and
// tints go through it.
#pragma once

#include "platform/Math.h"

namespace fb {

class UiGraphic;

class Graphic {
public:
    virtual ~Graphic() = default;
    virtual Color color() const = 0;
    virtual void setColor(Color color) = 0;
    // This graphic as a canvas widget, or nullptr (world sprites and texts).
    virtual UiGraphic* uiGraphic() { return nullptr; }
    float alpha() const { return color().a; }
    void setAlpha(float a) {
        Color c = color();
        c.a = a;
        setColor(c);
    }
};

} // namespace fb

// What the canvas widgets that draw (Image, Text) share beyond a colour: whether they catch
// pointer rays, and a tint that widgets such as Button lay over the colour without touching it,
// so game code may set the colour of a button's image while the button shows its disabled look.
#pragma once

#include "platform/Graphic.h"

namespace fb {

class UiGraphic : public Graphic {
public:
    UiGraphic* uiGraphic() override { return this; }
    // Whether the event system may hit this graphic (inside objects that block raycasts).
    virtual bool raycastTarget() const = 0;
    virtual void setRaycastTarget(bool target) = 0;
    Color tint() const { return tint_; }
    void setTint(Color tint) { tint_ = tint; }
    // The colour drawn: the colour times the tint.
    Color drawColor() const {
        Color c = color();
        return {c.r * tint_.r, c.g * tint_.g, c.b * tint_.b, c.a * tint_.a};
    }

private:
    Color tint_;
};

} // namespace fb

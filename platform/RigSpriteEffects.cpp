/*
 * Remembers which effects are on and draws a single glow on the "Glow" child. The part's sprite
 * and size are copied only when setOn() runs, so a later change to the part reaches the glow at
 * the next call.
 */
#include "platform/RigSpriteEffects.h"

#include "platform/Object.h"
#include "platform/SpriteRenderer.h"

namespace fb {

void RigSpriteEffects::fields(fb::Fields& f) { f("colors", colors)("glowScale", glowScale); }

void RigSpriteEffects::reset() {
    on_ = {};
    showGlow(nullptr);
}

void RigSpriteEffects::setOn(SpriteEffect effect) {
    on_[static_cast<size_t>(effect)] = true;
    showGlow(&colors[static_cast<size_t>(effect)]);
}

bool RigSpriteEffects::anyOn() const {
    for (bool on : on_)
        if (on) return true;
    return false;
}

void RigSpriteEffects::showGlow(const fb::Color* color) {
    fb::Object* glow = object().find("Glow");
    auto* glowRenderer = glow ? glow->getComponent<fb::SpriteRenderer>() : nullptr;
    if (!glowRenderer) return;
    auto* part = object().getComponent<fb::SpriteRenderer>();
    // A hidden or missing part hides its glow too.
    glowRenderer->setEnabled(color && part && part->enabled());
    if (!color || !part) return;
    glowRenderer->setSprite(part->sprite());
    // At the default scale of 1.2, a part 2 units wide gets a glow 2.4 wide.
    glowRenderer->setSize(part->size() * glowScale);
    glowRenderer->setColor(*color);
}

} // namespace fb

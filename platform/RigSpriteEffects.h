// The glows a rig part can show: ice, lightning, fire and a colour tint, drawn as a slightly
// larger copy of the part's sprite on the child "Glow" in the effect's colour. The hero's weapon
// glow cycle switches them on the weapon parts.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

#include <array>

namespace fb {

enum class SpriteEffect { ICE = 0, LIGHTNING = 1, FIRE = 2, TINT = 3 };

class RigSpriteEffects : public fb::ComponentOf<RigSpriteEffects> {
public:
    static constexpr const char* kTypeName = "RigSpriteEffects";

    void fields(fb::Fields& f) override;
    // Parts start without a glow.
    void awake() override { reset(); }

    // Switches every effect off.
    void reset();
    // Switches one effect on; the glow shows the last one switched on.
    void setOn(SpriteEffect effect);
    bool isOn(SpriteEffect effect) const { return on_[static_cast<size_t>(effect)]; }
    bool anyOn() const;

private:
    void showGlow(const fb::Color* color);

    std::array<fb::Color, 4> colors{
        {{0.55f, 0.85f, 1, 0.8f}, {1, 1, 0.45f, 0.8f}, {1, 0.45f, 0.1f, 0.8f}, {0.45f, 1, 0.35f, 0.8f}}};
    float glowScale = 1.2f;
    std::array<bool, 4> on_{};
};

} // namespace fb

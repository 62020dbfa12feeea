// The scrolling ground that makes the standing hero look as if it runs: while the hero is in
// RUN, the ground's texture offset advances with the time, the running-speed boost and the
// shop's speed bonus; while it fights, the ground stands still. The texture repeat is drawn by
// the object's sprite children laid side by side one tile apart, so an offset of f moves every
// tile left by f tiles (wrapping at a whole tile).
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

#include <vector>

namespace forgebound {

class mergeBattleBackground : public fb::ComponentOf<mergeBattleBackground> {
public:
    static constexpr const char* kTypeName = "mergeBattleBackground";
    static constexpr const char* TEX_OFFSET_PROPERTY = "_MainTex";

    float timeCounter = 0; // seconds run
    float m_speed = 0.1f;  // tiles per second before boosts
    fb::Vec2 m_offset;     // texture offset, x in [0, 1)
    float tileWidth = 8;   // world units of one texture repeat

    mergeBattleBackground() { setUpdates(true); }
    void fields(fb::Fields& f) override;
    void start() override;
    void update() override;

private:
    void applyOffset();

    std::vector<float> restX_; // tiles' local x at offset 0
};

} // namespace forgebound

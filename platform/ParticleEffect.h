// A short burst of small coloured squares flying out of its object in the battle world (hit
// sparks, blood), for `duration` seconds of game time, falling and fading. Game code and scene
// bindings call play and stop (also registered by name); the draw list builder draws the squares.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

#include <cstdint>
#include <vector>

namespace fb {

class ParticleEffect final : public ComponentOf<ParticleEffect> {
public:
    static constexpr const char* kTypeName = "ParticleEffect";
    ParticleEffect();
    void fields(Fields& f) override;
    void onEnable() override;
    void onDisable() override { stop(); }
    void update() override;

    // Starts a new burst (restarting one that runs).
    void play();
    void stop();
    bool isPlaying() const { return playing_; }
    int sortingOrder() const { return sortingOrder_; }

    struct Square {
        Vec3 position; // world units
        float size;    // world units
        Color color;
    };
    // The squares of the running burst, where they are now; empty when not playing.
    void squares(std::vector<Square>& out) const;

private:
    struct Particle {
        Vec2 velocity;
        float size;
    };

    float duration_ = 0.5f;
    int count_ = 12;
    float speed_ = 3;    // world units per second, at most
    float size_ = 0.1f;  // world units
    float gravity_ = -6; // world units per second squared
    Color color_{1, 0.85f, 0.3f, 1};
    int sortingOrder_ = 10;
    bool playOnEnable_ = false;

    bool playing_ = false;
    float elapsed_ = 0;
    uint32_t bursts_ = 0;
    std::vector<Particle> particles_;
};

} // namespace fb

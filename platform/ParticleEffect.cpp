/*
 * Computes a burst of particles from a formula instead of moving them step by step. play picks a
 * velocity and size for each particle, update only advances the clock, and squares derives the
 * positions from that clock, so the paths do not depend on the frame rate.
 */
#include "platform/ParticleEffect.h"

#include "platform/Engine.h"
#include "platform/Random.h"

#include <algorithm>
#include <cmath>

namespace fb {

ParticleEffect::ParticleEffect() {
    method("play", &ParticleEffect::play);
    method("stop", &ParticleEffect::stop);
    setUpdates(true);
}

void ParticleEffect::fields(Fields& f) {
    f("duration", duration_)("count", count_)("speed", speed_)("size", size_)("gravity", gravity_)("color", color_)(
        "sortingOrder", sortingOrder_)("playOnEnable", playOnEnable_);
    // squares divides by the duration, and the count becomes the size of the particle list.
    if (f.reading() && (duration_ <= 0 || count_ < 0))
        f.addError(f.path(), "a particle effect needs a positive duration and a count of at least 0");
}

void ParticleEffect::onEnable() {
    if (playOnEnable_) play();
}

void ParticleEffect::play() {
    // Its own numbers, so sparks never shift the game's random draws; seeded per component and
    // burst, so a run repeats exactly.
    Random random(id() * 7919u + ++bursts_);
    // Playing again during a burst overwrites its particles and restarts the clock, so bursts do
    // not overlap.
    particles_.resize(static_cast<size_t>(std::max(count_, 0)));
    for (Particle& p : particles_) {
        float angle = random.range(0.f, 6.2831853f);
        float speed = random.range(0.3f, 1.f) * speed_;
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.size = size_ * random.range(0.6f, 1.f);
    }
    elapsed_ = 0;
    playing_ = true;
}

void ParticleEffect::stop() {
    playing_ = false;
    particles_.clear();
}

void ParticleEffect::update() {
    if (!playing_) return;
    elapsed_ += engine().time().deltaTime;
    if (elapsed_ >= duration_) stop();
}

void ParticleEffect::squares(std::vector<Square>& out) const {
    if (!playing_) return;
    Vec3 origin = object().worldPosition();
    float t = elapsed_;
    // Falls from 1 towards 0, as update ends the burst once the duration is reached. At 0.5 of 2
    // seconds it is 0.75, which turns an alpha of 0.8 into 0.6.
    float left = 1 - t / duration_;
    for (const Particle& p : particles_) {
        // Motion under constant acceleration: only y bends, and a positive gravity_ pulls towards
        // larger y.
        Vec3 at{origin.x + p.velocity.x * t, origin.y + p.velocity.y * t + 0.5f * gravity_ * t * t, origin.z};
        Color c = color_;
        c.a *= left;
        out.push_back({at, p.size, c});
    }
}

} // namespace fb

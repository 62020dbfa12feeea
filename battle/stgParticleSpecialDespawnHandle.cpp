/*
 * Showing and hiding the object drive its particle effect directly; without one, only timerCount
 * is reset.
 */
#include "battle/stgParticleSpecialDespawnHandle.h"

#include "platform/Object.h"
#include "platform/ParticleEffect.h"

namespace forgebound {

void stgParticleSpecialDespawnHandle::onEnable() {
    timerCount = 0;
    if (auto* particles = object().getComponent<fb::ParticleEffect>()) {
        // A burst still running is stopped first, so play() begins a new one.
        if (particles->isPlaying()) particles->stop();
        particles->play();
    }
}

void stgParticleSpecialDespawnHandle::onDisable() {
    timerCount = 0;
    if (auto* particles = object().getComponent<fb::ParticleEffect>(); particles && particles->isPlaying())
        particles->stop();
}

} // namespace forgebound

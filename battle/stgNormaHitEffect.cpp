/*
 * Showing the object starts one of two effects, and isHitTxt wins if both flags are set. A hit
 * text goes back to the pool from its fade's completion callback, while update() counts down only
 * for objects with isParticle.
 */
#include "battle/stgNormaHitEffect.h"

#include "platform/Engine.h"
#include "platform/Graphic.h"
#include "platform/ParticleEffect.h"
#include "platform/Pool.h"

namespace forgebound {

void stgNormaHitEffect::onEnable() {
    timerCount = 0;
    if (isHitTxt) {
        for (auto& c : object().components())
            if (auto* graphic = dynamic_cast<fb::Graphic*>(c.get())) graphic->setAlpha(1);
        fb::Tweens& tweens = engine().tweens();
        rise_ = tweens.moveBy(object(), {0, 0.5f, 0}, moveTime).ease(fb::Ease::Linear);
        fb::Engine& e = engine();
        fb::ObjectRef self = object().ref();
        fb::Tween rise = rise_;
        // The callback holds a reference, not the object, so an object gone by then is skipped.
        // The rise is killed first so it cannot move a pooled object.
        tweens.fade(object(), 0.3f, moveTime).onComplete([&e, self, rise] {
            e.tweens().kill(rise);
            if (fb::Object* o = e.get(self)) e.pool().despawn(*o);
        });
    } else if (isParticle) {
        if (auto* particles = object().getComponent<fb::ParticleEffect>()) {
            if (particles->isPlaying()) particles->stop();
            particles->play();
        }
    }
}

void stgNormaHitEffect::update() {
    if (!isParticle) return;
    timerCount += engine().time().deltaTime;
    if (timerCount <= moveTime) return;
    if (isHitTxt) engine().tweens().kill(rise_);
    engine().pool().despawn(object());
}

} // namespace forgebound

#include "ui/ScreenEffect.h"

#include "platform/Engine.h"
#include "platform/Graphic.h"
#include "platform/Tweens.h"

namespace forgebound {

ScreenEffect::ScreenEffect() { method("finishEffect", &ScreenEffect::finishEffect); }

void ScreenEffect::fields(fb::Fields& f) {
    f("duration", duration)("peakAlpha", peakAlpha)("hideWhenDone", hideWhenDone)("onFinished", onFinished_.entries());
}

void ScreenEffect::validate() const { onFinished_.check(*this, "onFinished"); }

void ScreenEffect::onEnable() {
    // Showing it again while it plays starts it over, so its end is always `duration` after the
    // last show.
    cancelInvoke("finishEffect");
    invoke("finishEffect", duration);
    fb::Tweens& tweens = engine().tweens();
    tweens.kill(object());
    for (auto& c : object().components())
        if (auto* graphic = dynamic_cast<fb::Graphic*>(c.get())) graphic->setAlpha(0);
    // An effect that hides itself fades out again; one that stays (the failure flash) stays lit.
    if (hideWhenDone)
        tweens.fade(object(), peakAlpha, duration / 2).loops(2, fb::LoopType::Yoyo);
    else
        tweens.fade(object(), peakAlpha, duration);
}

void ScreenEffect::onDisable() {
    cancelInvoke("finishEffect");
    engine().tweens().kill(object());
}

void ScreenEffect::finishEffect() {
    if (hideWhenDone) object().setActive(false);
    onFinished_.call(*this, "onFinished");
}

} // namespace forgebound

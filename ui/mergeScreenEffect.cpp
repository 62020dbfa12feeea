#include "ui/mergeScreenEffect.h"

#include "platform/Engine.h"
#include "platform/Graphic.h"
#include "platform/Tweens.h"

namespace forgebound {

mergeScreenEffect::mergeScreenEffect() { method("finishEffect", &mergeScreenEffect::finishEffect); }

void mergeScreenEffect::fields(fb::Fields& f) {
    f("duration", duration)("peakAlpha", peakAlpha)("hideWhenDone", hideWhenDone)("onFinished", onFinished_.entries());
}

void mergeScreenEffect::validate() const { onFinished_.check(*this, "onFinished"); }

void mergeScreenEffect::onEnable() {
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

void mergeScreenEffect::onDisable() {
    cancelInvoke("finishEffect");
    engine().tweens().kill(object());
}

void mergeScreenEffect::finishEffect() {
    if (hideWhenDone) object().setActive(false);
    onFinished_.call(*this, "onFinished");
}

} // namespace forgebound

#include "core/HeroCoins.h"

#include "core/GameView.h"
#include "core/mergeGameController.h"

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Invoker.h"
#include "platform/Pool.h"
#include "platform/Tweens.h"

namespace forgebound {

HeroCoins::HeroCoins() { method("flyToCoinUI", &HeroCoins::flyToCoinUI); }

void HeroCoins::fields(fb::Fields& f) { f("currCoinValue", currCoinValue)("isDiamond", isDiamond); }

void HeroCoins::startDelayFly() {
    flight_ = Flight::Waiting;
    invoke("flyToCoinUI", engine().random().range(0.f, kMaxStartDelay));
}

void HeroCoins::startInstantFly() {
    flight_ = Flight::Waiting;
    invoke("flyToCoinUI", 0);
}

void HeroCoins::flyToCoinUI() {
    flight_ = Flight::Flying;
    fb::Object& coin = object();
    coin.setLocalRotation(engine().random().range(0.f, 360.f));
    fb::Engine& e = engine();
    engine().tweens().move(coin, iconPosition(), kFlightSeconds).onComplete([&e, ref = refAs<HeroCoins>()] {
        if (HeroCoins* self = e.get(ref)) self->despownCoin();
    });
}

void HeroCoins::despownCoin() {
    // A flight completed early and its tween's own completion both end here; book once.
    if (flight_ == Flight::Idle) return;
    flight_ = Flight::Idle;
    if (auto* game = engine().singleton<mergeGameController>()) game->gameAddMoney(currCoinValue, isDiamond, reason);
    if (!object().isDestroyed()) engine().pool().despawn(object());
}

void HeroCoins::onDisable() {
    if (flight_ == Flight::Waiting) {
        cancelInvoke("flyToCoinUI");
        despownCoin();
    }
    // Completing runs the arrival of a flight that is cut short; nothing of it may stay behind.
    engine().tweens().complete(object());
    engine().tweens().kill(object());
}

fb::Vec3 HeroCoins::iconPosition() const {
    const fb::Object& coin = object();
    auto* game = engine().singleton<mergeGameController>();
    GameView* u = game ? game->view() : nullptr;
    fb::Object* icon = u ? engine().get(u->pickupTarget(isDiamond)) : nullptr;
    if (!icon) return coin.worldPosition();
    fb::Vec3 onCanvas = icon->worldPosition();
    if (coin.isUi()) return {onCanvas.x, onCanvas.y, coin.worldPosition().z};
    // A coin of the battle world flies to the world point under the icon.
    fb::Camera* camera = fb::Camera::main(engine());
    if (!camera) return coin.worldPosition();
    fb::Vec3 world = camera->canvasToWorld(onCanvas.xy());
    return {world.x, world.y, coin.worldPosition().z};
}

} // namespace forgebound

/*
 * Moves a torn-off limb through its body's velocity, since nothing else makes it fall. The push in
 * start is added once, update then adds gravity each frame, and touching the ground clears the
 * velocity and starts the wait for stopPhy. The two flags only ever go from false to true: landed_
 * ends the fall, stopped_ ends everything.
 */
#include "battle/mergeMonsterDropPartsController.h"

#include "battle/mergeMonsterController.h"

#include "core/mergeGameController.h"

#include "platform/Body.h"
#include "platform/Collider.h"
#include "platform/Engine.h"

namespace forgebound {

mergeMonsterDropPartsController::mergeMonsterDropPartsController() {
    setUpdates(true);
    // The wait after landing is started and cancelled by this name, so the string must match the
    // one used there.
    method("stopPhy", &mergeMonsterDropPartsController::stopPhy);
}

void mergeMonsterDropPartsController::start() {
    phyDuration = 1.5f;
    mergeGameController* g = engine().singleton<mergeGameController>();
    // A weapon ID of 3 gives up to 30 either way on each axis, which pushScale turns into at most
    // 0.6 units per second. Without a save the limb just drops.
    float m = g && g->hasSaveData() ? static_cast<float>(g->wornItems().weaponCurrUse.ID) * 10.f : 0.f;
    fb::Random& random = engine().random();
    fb::Vec2 force{random.range(-m, m), random.range(-m, m)};
    if (auto* body = object().getComponent<fb::Body>()) body->setVelocity(body->velocity() + force * pushScale);
}

void mergeMonsterDropPartsController::update() {
    if (landed_ || stopped_) return;
    // Bodies only move by their velocity, so the fall is added here.
    if (auto* body = object().getComponent<fb::Body>(); body && body->simulated()) {
        fb::Vec2 v = body->velocity();
        v.y += gravity * engine().time().deltaTime;
        body->setVelocity(v);
    }
}

void mergeMonsterDropPartsController::onTriggerEnter(fb::Collider& other) {
    if (!other.object().compareTag("ground") || stopped_) return;
    // Triggers do not push back: the limb comes to rest where it touched the ground.
    landed_ = true;
    if (auto* body = object().getComponent<fb::Body>()) body->setVelocity({});
    // Touching another ground object while waiting starts the wait afresh.
    cancelInvoke("stopPhy");
    invoke("stopPhy", phyDuration);
}

void mergeMonsterDropPartsController::stopPhy() {
    stopped_ = true;
    if (auto* body = object().getComponent<fb::Body>()) {
        body->setVelocity({});
        body->setSimulated(false);
    }
    // The limb is already at rest here, so a missing monster or effect costs only the blood.
    mergeGameController* g = engine().singleton<mergeGameController>();
    auto* monster = g ? g->component<mergeMonsterController>(g->currMonster) : nullptr;
    fb::Object* blood = monster ? engine().get(monster->partBloodEffect) : nullptr;
    if (!blood) return;
    fb::Object& copy = engine().instantiate(*blood, &object());
    copy.setLocalPosition({});
    copy.setLocalRotation(0);
}

} // namespace forgebound

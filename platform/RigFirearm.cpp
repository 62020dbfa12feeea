/*
 * Turns a held trigger into timed, pooled bullets and dresses the weapon's parts in sprites. The
 * trigger methods only set flags; update() runs the cooldown down by frame time and calls fire(),
 * which spawns the prefab at the fire point and gives its velocity to RigProjectile. setSprites()
 * shows or hides the part renderers, and hasMagazine() and hasSlide() read that state back.
 */
#include "platform/RigFirearm.h"

#include "platform/RigProjectile.h"

#include "platform/Engine.h"
#include "platform/Pool.h"
#include "platform/SpriteRenderer.h"

#include <cmath>

namespace fb {

void RigFirearm::fields(fb::Fields& f) {
    f("bulletPrefab", bulletPrefab)("firePoint", firePoint)("rifle", rifle)("magazine", magazine)("slide", slide)(
        "fireRateInMinute", fireRateInMinute)("bulletSpeed", bulletSpeed);
}

void RigFirearm::holdTrigger() {
    triggerDown = true;
    triggerHeld = true;
    triggerUp = false;
}

void RigFirearm::releaseTrigger() {
    triggerDown = false;
    triggerHeld = false;
    triggerUp = true;
}

void RigFirearm::update() {
    float dt = engine().time().deltaTime;
    // Counts down with the trigger up too, so quick taps cannot beat the fire rate.
    cooldown_ = std::max(0.f, cooldown_ - dt);
    // A negative rate would give a negative interval, and the loop below would never end.
    if (!triggerHeld || fireRateInMinute <= 0) return;
    float interval = 60.f / fireRateInMinute;
    // A long frame may owe several shots; the remainder carries over so the rate holds.
    while (cooldown_ <= 0) {
        fire();
        cooldown_ += interval;
    }
}

void RigFirearm::fire() {
    // Counted before the checks, so a shot without a prefab or fire point still raises
    // shotsFired().
    ++shots_;
    fb::Object* prefab = engine().get(bulletPrefab);
    fb::Object* point = firePointObject();
    if (!prefab || !point) return;
    float rotation = point->worldRotation();
    fb::Object& bullet = engine().pool().spawn(*prefab, point->worldPosition(), rotation);
    // A rig turned round by a negative x scale shoots the other way.
    float facing = point->worldScale().x < 0 ? -1.f : 1.f;
    // The rotation is in degrees: at 0 with speed 14 the bullet gets (14, 0), or (-14, 0) when
    // facing is -1.
    float radians = rotation * 3.14159265f / 180.f;
    if (auto* projectile = bullet.getComponent<RigProjectile>())
        projectile->launch({std::cos(radians) * bulletSpeed * facing, std::sin(radians) * bulletSpeed * facing});
}

void RigFirearm::awake() {
    fb::Object* point = object().find(firePoint);
    firePoint_ = point ? point->ref() : fb::ObjectRef{};
}

fb::Object* RigFirearm::firePointObject() const {
    // Searches by path again when the cached reference gives no object, as before awake() has run.
    if (fb::Object* cached = engine().get(firePoint_)) return cached;
    return object().find(firePoint);
}

void RigFirearm::setSprites(const RigSpriteEntry& entry) {
    // This order must match the order of entry.Sprites. With two sprites listed the slide gets
    // none and is hidden; with an empty list, Sprite goes to the body alone.
    const std::string* paths[] = {&rifle, &magazine, &slide};
    for (size_t i = 0; i < 3; ++i) {
        fb::Object* part = object().find(*paths[i]);
        auto* r = part ? part->getComponent<fb::SpriteRenderer>() : nullptr;
        if (!r) continue;
        std::string sprite = entry.Sprites.empty() ? (i == 0 ? entry.Sprite : std::string())
                                                   : (i < entry.Sprites.size() ? entry.Sprites[i] : std::string());
        r->setSprite(sprite);
        r->setColor(entry.Color);
        r->setEnabled(!sprite.empty());
    }
}

bool RigFirearm::hasMagazine() const {
    fb::Object* part = object().find(magazine);
    auto* r = part ? part->getComponent<fb::SpriteRenderer>() : nullptr;
    return r && r->enabled() && !r->sprite().empty();
}

bool RigFirearm::hasSlide() const {
    fb::Object* part = object().find(slide);
    auto* r = part ? part->getComponent<fb::SpriteRenderer>() : nullptr;
    return r && r->enabled() && !r->sprite().empty();
}

} // namespace fb

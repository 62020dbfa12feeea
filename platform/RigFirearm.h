// The firearm of a rig: while its trigger is held it fires by itself at the rate of its
// parameters, spawning bullets (pooled, tagged for the monster's hit path) at its fire point.
// The hero controller holds and releases the trigger; CharacterRig::equipFirearm shows it with
// the sprites of a collection entry and the rate of fire of the worn item's firearm parameters.
#pragma once

#include "platform/RigSpriteCollection.h"

#include "platform/Component.h"

#include <string>
#include <vector>

namespace fb {

class RigFirearm final : public fb::ComponentOf<RigFirearm> {
public:
    static constexpr const char* kTypeName = "RigFirearm";

    RigFirearm() { setUpdates(true); }
    void fields(fb::Fields& f) override;
    void awake() override;
    void update() override;

    // The three trigger flags the shooter sets; only a held trigger fires.
    bool triggerDown = false;
    bool triggerHeld = false;
    bool triggerUp = false;

    // Trigger down and held: the first shot leaves in this frame's update.
    void holdTrigger();
    // Trigger up: firing stops.
    void releaseTrigger();
    // Shots per minute while the trigger is held.
    void setFireRate(float shotsPerMinute) { fireRateInMinute = shotsPerMinute; }
    float fireRate() const { return fireRateInMinute; }
    // Body, magazine and slide sprites from an entry (Sprites in that order, or Sprite alone).
    void setSprites(const RigSpriteEntry& entry);
    // Whether the magazine and the slide have a sprite (the weapon glow covers them too).
    bool hasMagazine() const;
    bool hasSlide() const;
    // Where bullets leave, or nullptr.
    fb::Object* firePointObject() const;
    // Shots fired since creation.
    uint64_t shotsFired() const { return shots_; }

private:
    void fire();

    fb::ObjectRef bulletPrefab; // pooled bullet template, tagged "HeroBullet"
    std::string firePoint = "FirePoint";
    std::string rifle = "Rifle";
    std::string magazine = "MagazineTransform/Magazine";
    std::string slide = "SlideTransform/Slide";
    float fireRateInMinute = 60;
    float bulletSpeed = 14; // world units per second

    fb::ObjectRef firePoint_; // found at awake
    float cooldown_ = 0;
    uint64_t shots_ = 0;
};

} // namespace fb

/*
 * Translates a weapon kind into animator states, animator integers and trigger calls on a rig. The
 * functions keep no state, so the hero and its clone can share them; what persists between calls
 * lives in the rig's animator and firearm. A rig may lack either of these, and each use is guarded
 * by a null check.
 */
#include "battle/HeroPoses.h"

#include "platform/Animator.h"
#include "platform/CharacterRig.h"
#include "platform/RigFirearm.h"

namespace forgebound::heroPoses {

bool isMelee(EQUIPMENT_SPRITE_TYPE t) {
    return t == EQUIPMENT_SPRITE_TYPE::MELEE_WEAPON_1H || t == EQUIPMENT_SPRITE_TYPE::MELEE_WEAPON_2H;
}
bool isFirearm(EQUIPMENT_SPRITE_TYPE t) {
    return t == EQUIPMENT_SPRITE_TYPE::FIREARM_WEAPON_1H || t == EQUIPMENT_SPRITE_TYPE::FIREARM_WEAPON_2H;
}

void readyPose(fb::CharacterRig& rig, EQUIPMENT_SPRITE_TYPE weapon) {
    fb::Animator* anim = rig.animator();
    if (!anim) return;
    switch (weapon) {
    case EQUIPMENT_SPRITE_TYPE::MELEE_WEAPON_1H:
        anim->setInteger("WeaponType", 0);
        anim->play("ReadyMelee1H");
        break;
    case EQUIPMENT_SPRITE_TYPE::MELEE_WEAPON_2H:
        anim->setInteger("WeaponType", 1);
        anim->play("ReadyMelee2H");
        break;
    case EQUIPMENT_SPRITE_TYPE::FIREARM_WEAPON_1H:
        anim->play("ReadyRightHandOnly");
        if (fb::RigFirearm* gun = rig.firearm()) gun->releaseTrigger();
        break;
    case EQUIPMENT_SPRITE_TYPE::FIREARM_WEAPON_2H:
        anim->play("ReadyLeftHandOnForestock");
        if (fb::RigFirearm* gun = rig.firearm()) gun->releaseTrigger();
        break;
    // Any other equipment type leaves the rig as it was.
    default: break;
    }
}

void swing(fb::CharacterRig& rig, EQUIPMENT_SPRITE_TYPE weapon, uint64_t frame) {
    // The ready pose comes first so that the swing starts from the state and WeaponType of this
    // weapon.
    readyPose(rig, weapon);
    // Alternating by frame parity needs no stored state: frame 7 gives Jab, frame 8 gives Slash.
    if (fb::Animator* anim = rig.animator()) anim->setTrigger(frame % 2 == 1 ? "Jab" : "Slash");
}

void holdFire(fb::CharacterRig& rig, EQUIPMENT_SPRITE_TYPE weapon) {
    if (!isFirearm(weapon)) return;
    // The trigger is held before the animator is checked, so a rig without an animator still holds
    // it.
    if (fb::RigFirearm* gun = rig.firearm()) gun->holdTrigger();
    fb::Animator* anim = rig.animator();
    if (!anim) return;
    if (weapon == EQUIPMENT_SPRITE_TYPE::FIREARM_WEAPON_2H) {
        anim->play("ReadyLeftHandOnForestock");
        anim->setInteger("HoldType", 1);
    } else {
        anim->play("ReadyRightHandOnly");
        anim->setInteger("HoldType", 0);
    }
}

} // namespace forgebound::heroPoses

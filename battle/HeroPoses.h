// The poses of a hero rig by weapon kind, shared by the hero and its shadow clone: the ready
// pose (firearms with the trigger released), the melee swing and holding a firearm's trigger.
#pragma once

#include "core/gameEnums.h"

#include <cstdint>

namespace fb {
class CharacterRig;
}

namespace forgebound {

namespace heroPoses {

bool isMelee(EQUIPMENT_SPRITE_TYPE t);
bool isFirearm(EQUIPMENT_SPRITE_TYPE t);
// "WeaponType" and the ready state of the weapon; a firearm's trigger is released.
void readyPose(fb::CharacterRig& rig, EQUIPMENT_SPRITE_TYPE weapon);
// The ready pose, then "Jab" on odd frames and "Slash" on even ones.
void swing(fb::CharacterRig& rig, EQUIPMENT_SPRITE_TYPE weapon, uint64_t frame);
// Holds a firearm's trigger in its holding pose (nothing for a melee weapon).
void holdFire(fb::CharacterRig& rig, EQUIPMENT_SPRITE_TYPE weapon);

} // namespace heroPoses

} // namespace forgebound

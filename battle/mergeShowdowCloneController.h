// The shadow clone of the SHADOW ability: a smaller copy of the hero that fights beside it for the
// ability's duration. The hero creates it (startShadowHero) by copying its own object and adding
// this controller, forwards its runs, fights and stops to it, and destroys it when its time is up.
// The clone keeps the copied look and weapon; melee swings hit the monster with the hero's attack,
// a firearm fires bullets that the monster scores like the hero's.
#pragma once

#include "core/gameSaveData.h"

#include "platform/Component.h"
#include "platform/Handles.h"

namespace fb {
class CharacterRig;
}

namespace forgebound {

class mergeShowdowCloneController : public fb::ComponentOf<mergeShowdowCloneController> {
public:
    static constexpr const char* kTypeName = "mergeShowdowCloneController";

    gameSaveData::heroAttribute heroAttri; // its own record: only the weapon type is the hero's
    fb::ObjectRef ArmR;                    // the arm that holds and aims the weapon

    mergeShowdowCloneController();
    void start() override;
    void update() override;

    // Runs with the hero.
    void heroStart();
    // Fights with the hero: swings out of step with it, or holds its firearm's trigger.
    void startWithHeroAtkMonster();
    void stopAttackMonster();
    void startShotMonster();
    // One swing ("startAttackMonster", repeating every second while fighting).
    void startAttackMonster();
    // The swing's hit moment: one hit on the current monster with the hero's attack.
    void onHitAttackMonster();

    fb::CharacterRig* heroCharacter() const;

private:
    EQUIPMENT_SPRITE_TYPE weapon() const { return heroAttri.heroEquipment.weaponCurrUse.type; }
    void swing();
};

} // namespace forgebound

// The revived monster of the TRANSFOR_MONSTER ability: a slain monster that rises on the hero's
// side and fights the next monsters for the ability's duration. The monster creates it
// (startReviveMonster) by copying its own object and adding this controller, and destroys it when
// its time is up or the battle scene changes; the hero forwards its runs, fights and stops to it.
// Each swing hits the current monster through the extra-hit path with the hero's attack times the
// ability's effect, doubled for a risen boss.
#pragma once

#include "platform/Component.h"
#include "platform/Handles.h"

namespace fb {
class CharacterRig;
}

namespace forgebound {

class mergeMonsterRevieCloneController : public fb::ComponentOf<mergeMonsterRevieCloneController> {
public:
    static constexpr const char* kTypeName = "mergeMonsterRevieCloneController";

    bool isBossRvive = false; // risen from a boss: its hits count twice
    fb::ObjectRef ears, head, legL, ArmR;

    mergeMonsterRevieCloneController();
    void start() override;

    // Walks with the running hero.
    void monsterStart();
    // Fights with the hero: a swing now and every 1.5 s.
    void startWithHeroAtkMonster();
    // One swing ("attackMonster", repeating while fighting).
    void attackMonster();
    void stopReviveAtk();
    // The swing's hit moment: one extra hit on the current monster.
    void onHitAttackMonster();

    fb::CharacterRig* monsterCharacter() const;
};

} // namespace forgebound

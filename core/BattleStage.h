// The battle as the game controller's levels, equipment and start-up code drive it: the hero
// (HeroStage, implemented by the hero controller on the currHero object) and the monster
// (MonsterStage, implemented by the monster controller on the currMonster object). The game
// controller finds them through those references (hero(), monster()).
#pragma once

#include "core/gameEnums.h"

#include "platform/Handles.h"

#include <cstdint>

namespace fb {
class CharacterRig;
}

namespace forgebound {

class HeroStage {
public:
    virtual ~HeroStage() = default;

    virtual HERO_STATUS getHeroStatus() const = 0;
    virtual void setHeroStatus(HERO_STATUS status) = 0;
    // The hero's rig, or nullptr.
    virtual fb::CharacterRig* heroRig() const = 0;
    // 0 male, 1 female: the skin and the voice.
    virtual void setHeroSex(int32_t sex) = 0;
    // The hero runs towards the next monster.
    virtual void heroStart() = 0;
    // The hero meets the monster and starts fighting it.
    virtual void collideMonster() = 0;
    virtual void stopAttackMonster() = 0;
    // A firearm was put on while fighting: it starts shooting.
    virtual void startShotMonster() = 0;
};

class MonsterStage {
public:
    virtual ~MonsterStage() = default;

    // The monster of the next sub-level: a boss or a normal monster of that level.
    virtual void reBornMonster(bool isBoss, int32_t level) = 0;
    // Prepares the monster's looks before its first birth.
    virtual void initMonsterData() = 0;
    // The monster leaves with the scene.
    virtual void hideMonster() = 0;
    virtual bool isMonsterFreezed() const = 0;
    virtual bool isMonsterAlive() const = 0;
    // The full life of the monster now in the battle.
    virtual double maxCurrLife() const = 0;
    // The pooled gold coin that kills (and offline gold) spawn; none when the scene has none.
    virtual fb::ObjectRef goldCoinTemplate() const { return {}; }
    // Full life of the monster on the field (the base of gold worth offers); 0 when none is.
    virtual double monsterMaxLife() const { return 0; }
};

} // namespace forgebound

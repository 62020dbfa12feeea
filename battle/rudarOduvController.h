// The hero's side of the endless fight, on the hero's scene object "oldman" (with its Animator,
// CharacterRig, box trigger and running sound). The hero runs in place while the ground scrolls
// until a live monster touches its trigger, then stands and attacks with the worn weapon: melee
// swings whose hit frame (the animator event "onHitAttackMonster") hurts the monster, or a
// firearm that keeps firing while its trigger is held. When the monster dies it runs again. It
// also dresses the hero's face by sex, cycles the elemental glow on the weapon, aims the firearm
// arm, throws grenades and mines and calls the shadow clone when those abilities fire, and plays
// the victory pose after a boss.
//
// Callers: the monster (death: heroStart, heroVictoryAction, startShadowHero, the throws), the
// game controller (load and new game: setHeroSex, heroStart; equipment: setHeroSex,
// startShotMonster; levels: stopAttackMonster, heroStatus, heroStart and collideMonster on
// revival; all through HeroStage), and the animator events named below.
#pragma once

#include "core/AbilityHero.h"
#include "core/BattleStage.h"
#include "core/SummarySource.h"
#include "core/gameEnums.h"
#include "core/gameSaveData.h"

#include "platform/Component.h"
#include "platform/Math.h"

#include <memory>
#include <vector>

namespace fb {
class CharacterRig;
class RigSpriteCollection;
} // namespace fb

namespace forgebound {

class mergeDroneController;
class mergeGameController;
class mergeMonsterController;
class mergeMonsterRevieCloneController;
class mergeShowdowCloneController;

class rudarOduvController final : public fb::ComponentOf<rudarOduvController>,
                                  public HeroStage,
                                  public AbilityHero,
                                  public SummarySource {
public:
    static constexpr const char* kTypeName = "rudarOduvController";

    HERO_STATUS heroStatus = HERO_STATUS::RUN;
    fb::ObjectRef ArmL, ArmR;                            // rig arms; ArmR throws, holds the weapon and is aimed
    fb::Vec2 heroBoundingMeleeSize, heroBoundingGunSize; // box trigger sizes by weapon kind
    int32_t weaponEffectChangeIndex = 0;
    // The unlocked elemental abilities whose glow the weapon cycles through, in order.
    std::vector<ABILITY_TYPE> weaponEffectChangeList;
    fb::ObjectRef droneAidObj;
    fb::ObjectRef grenadeAbilityPrefab, mineAbilityPrefab; // pooled templates
    fb::ObjectRef heroShadowClone;                         // the live shadow clone, or empty
    fb::ObjectRef monsterShadowClone;
    fb::Vec3 mineThrowTarget{0.8f, 2.066f, 140}; // world point a mine is thrown to

    rudarOduvController();
    void fields(fb::Fields& f) override;
    void awake() override;
    void start() override;
    void update() override;
    void onTriggerEnter(fb::Collider& other) override;

    // Enter RUN: face, running pose, ready pose and trigger size of the worn weapon.
    void heroStart() override;
    // Enter FIGHT with the current monster and start the attack cycle.
    void collideMonster() override;
    void findMonsterFight() { collideMonster(); }
    // Stops the attack cycle (trigger released, swings cancelled) without changing heroStatus.
    void stopAttackMonster() override;
    // One melee swing ("startAttackMonster", repeating every second while fighting).
    void startAttackMonster();
    // The swing's hit frame: one melee hit on the current monster.
    void onHitAttackMonster();
    // Holds the firearm's trigger (nothing for a melee weapon).
    void startShotMonster() override;
    // Victory pose, expression and voice after a boss.
    void heroVictoryAction();
    void heroRunAction();
    void startThrowGrenade();
    // The throw's animation event: the grenade leaves the hand.
    void onThrowMonster();
    void startThrowMine();
    // The throw's animation event: the mine leaves the hand.
    void onThrowMineToMonster();
    void startShadowHero();
    void finishShadowHero();
    // Face and hair of the sex (non-zero: female).
    void setHeroSex(int32_t sex) override;
    // Turns `arm` so that `weapon` points at `target`, within [angleMin, angleMax] degrees of the
    // weapon's offset from the arm.
    static void RotateArm(fb::Object& arm, const fb::Object& weapon, fb::Vec3 target, float angleMin, float angleMax);
    // One tick of the weapon glow cycle ("changeWeaponEffect", every 2 s).
    void changeWeaponEffect();
    // Appends an elemental weapon ability to the glow cycle once.
    void addWeaponEffect(ABILITY_TYPE type) override;
    void showDroneAid(bool shown) override;
    // "allies": the shadow clone, the revived monster and the drone on screen.
    void writeSummary(fb::Json& game) const override;

    fb::CharacterRig* rig() const;
    mergeMonsterController* currentMonster() const;
    // The live allies, or nullptr.
    mergeShowdowCloneController* shadowClone() const;
    mergeMonsterRevieCloneController* revivedMonster() const;
    mergeDroneController* drone() const;

    HERO_STATUS getHeroStatus() const override { return heroStatus; }
    void setHeroStatus(HERO_STATUS status) override { heroStatus = status; }
    fb::CharacterRig* heroRig() const override { return rig(); }

private:
    void initWeaponEffectChangeStatus();
    // The ready pose of the worn weapon; firearms release their trigger.
    void readyPose();
    void swing();
    // After a throw: back to swinging or shooting while fighting.
    void resumeAttack();
    void setTriggerSize();
    fb::Object* spawnThrown(fb::ObjectRef prefab, double atk);
    EQUIPMENT_SPRITE_TYPE weaponType() const;
    mergeGameController& game() const;

    std::shared_ptr<const fb::RigSpriteCollection> heroParts_;
};

} // namespace forgebound

/*
 * Makes a copied hero object fight as the hero's companion. In start() it switches off parts of
 * the copy, notes the type of the worn weapon and joins in what the hero is doing; later the hero
 * forwards its runs, fights and stops. A melee swing schedules its own delayed hit, which looks up
 * the current monster when it lands, while a firearm is held on fire and aimed by update(). The
 * weapon type is read once, so the methods that branch on it depend on start() having run.
 */
#include "battle/mergeShowdowCloneController.h"

#include "battle/HeroPoses.h"
#include "battle/mergeMonsterController.h"
#include "battle/rudarOduvController.h"

#include "core/mergeGameController.h"

#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/BoxCollider.h"
#include "platform/CharacterRig.h"
#include "platform/Engine.h"
#include "platform/RigFirearm.h"
#include "platform/Tweens.h"

namespace forgebound {
namespace {

// Where the clone stands, relative to the hero: a step behind it, smaller, so both stay visible.
constexpr fb::Vec3 kStandOffset{-1.1f, 0.05f, 0};
constexpr float kScale = 0.7f;
// Seconds from a swing's start to its hit, the moment the hero's swing animations hit.
constexpr float kSwingHitDelay = 0.2f;

} // namespace

// The timers find these methods by name, so a changed string must also change in the invoke and
// cancelInvoke calls.
mergeShowdowCloneController::mergeShowdowCloneController() {
    setUpdates(true);
    method("startAttackMonster", &mergeShowdowCloneController::startAttackMonster);
    method("onHitAttackMonster", &mergeShowdowCloneController::onHitAttackMonster);
}

fb::CharacterRig* mergeShowdowCloneController::heroCharacter() const {
    return object().getComponent<fb::CharacterRig>();
}

void mergeShowdowCloneController::start() {
    fb::Object& self = object();
    if (fb::Object* arm = self.find("ArmR")) ArmR = arm->ref();
    if (auto* box = self.getComponent<fb::BoxCollider>()) box->setEnabled(false);
    if (auto* sound = self.getComponent<fb::AudioSource>()) sound->setEnabled(false);
    if (fb::Object* trail = self.find("ArmR/ForearmR/HandR/MeleeTrail")) trail->setActive(false);
    for (const char* group : {"skillEffectGroup", "droneAidGroup"})
        if (fb::Object* o = self.find(group)) o->setActive(false);

    mergeGameController* g = engine().singleton<mergeGameController>();
    if (!g || !g->hasSaveData()) return;
    // The record is emptied and just the weapon type filled in; a weapon the hero puts on later
    // does not reach this clone.
    heroAttri = {};
    heroAttri.heroEquipment.weaponCurrUse.type = g->wornItems().weaponCurrUse.type;
    rudarOduvController* hero = g->component<rudarOduvController>(g->currHero);
    if (!hero) return;
    // The hero may have begun its run or fight before this clone existed, so the clone catches up
    // with that state here.
    if (hero->heroStatus == HERO_STATUS::RUN)
        heroStart();
    else if (hero->heroStatus == HERO_STATUS::FIGHT)
        startWithHeroAtkMonster();

    fb::Object& h = hero->object();
    // Both targets are fixed from the hero's present values: a hero at x 2 with scale 1 gives x
    // 0.9 and scale 0.7.
    engine().tweens().moveLocal(self, h.localPosition() + kStandOffset, 1);
    engine().tweens().scale(self, h.localScale() * kScale, 1);
}

void mergeShowdowCloneController::heroStart() {
    cancelInvoke("startAttackMonster");
    // A hit still pending from the last swing would otherwise land on whatever monster is current
    // by then.
    cancelInvoke("onHitAttackMonster");
    fb::CharacterRig* r = heroCharacter();
    if (!r) return;
    r->setExpression("Default");
    if (fb::Animator* anim = r->animator()) {
        anim->resetTrigger("DieBack");
        anim->resetTrigger("DieFront");
        anim->setBool("Run", true);
    }
    heroPoses::readyPose(*r, weapon());
}

void mergeShowdowCloneController::startWithHeroAtkMonster() {
    fb::CharacterRig* r = heroCharacter();
    if (!r) return;
    if (fb::Animator* anim = r->animator()) anim->setBool("Run", false);
    if (heroPoses::isMelee(weapon())) {
        swing();
        // A random first delay keeps its swings out of step with the hero's.
        cancelInvoke("startAttackMonster");
        // A draw of 0.8 puts the swings at 0, 0.8, 1.8 and 2.8 seconds; the cancel before it keeps
        // a repeated call from stacking a second series.
        invokeRepeating("startAttackMonster", engine().random().range(0.5f, 1.5f), 1);
    } else if (heroPoses::isFirearm(weapon())) {
        startShotMonster();
    }
}

// Ends the attack but leaves a hit that swing() has already scheduled; heroStart() cancels that
// one.
void mergeShowdowCloneController::stopAttackMonster() {
    if (heroPoses::isMelee(weapon())) {
        cancelInvoke("startAttackMonster");
    } else if (heroPoses::isFirearm(weapon())) {
        fb::CharacterRig* r = heroCharacter();
        if (fb::RigFirearm* gun = r ? r->firearm() : nullptr) gun->releaseTrigger();
    }
}

void mergeShowdowCloneController::startShotMonster() {
    if (fb::CharacterRig* r = heroCharacter()) heroPoses::holdFire(*r, weapon());
}

void mergeShowdowCloneController::startAttackMonster() { swing(); }

void mergeShowdowCloneController::swing() {
    fb::CharacterRig* r = heroCharacter();
    if (!r) return;
    heroPoses::swing(*r, weapon(), engine().time().frameCount);
    // The copied animator's hit events reach the copy's switched-off hero controller first, so the
    // clone times its own hit.
    invoke("onHitAttackMonster", kSwingHitDelay);
}

void mergeShowdowCloneController::onHitAttackMonster() {
    mergeGameController* g = engine().singleton<mergeGameController>();
    if (!g || !g->hasSaveData()) return;
    if (auto* monster = g->component<mergeMonsterController>(g->currMonster)) monster->monsterGetHit(g->heroAttack());
}

void mergeShowdowCloneController::update() {
    mergeGameController* g = engine().singleton<mergeGameController>();
    rudarOduvController* hero = g ? g->component<rudarOduvController>(g->currHero) : nullptr;
    if (!hero || hero->heroStatus != HERO_STATUS::FIGHT || !heroPoses::isFirearm(weapon())) return;
    fb::Object* arm = engine().get(ArmR);
    fb::CharacterRig* r = heroCharacter();
    fb::RigFirearm* gun = r ? r->firearm() : nullptr;
    fb::Object* point = gun ? gun->firePointObject() : nullptr;
    if (!arm || !point) return;
    // A point 1000 units to the right of the arm makes the aim practically level, whatever the
    // monster's height.
    rudarOduvController::RotateArm(*arm, *point, arm->worldPosition() + fb::Vec3{1000, 0, 0}, -40, 40);
}

} // namespace forgebound

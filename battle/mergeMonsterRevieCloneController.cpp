/*
 * Turns a copied monster body into a fighter for the hero. On start the body is repaired, takes up
 * the hero's current run or fight, and slides to its place behind the hero. From then on it is
 * switched between walking, swinging and stopping from outside. A swing takes two timers: the
 * repeating attackMonster plays the animation and schedules onHitAttackMonster, which deals the
 * damage. Both go by the names registered in the constructor, and they are cancelled together when
 * the fight ends.
 */
#include "battle/mergeMonsterRevieCloneController.h"

#include "battle/BattleContext.h"
#include "battle/mergeMonsterController.h"
#include "battle/rudarOduvController.h"

#include "core/mergeGameController.h"

#include "platform/Animator.h"
#include "platform/BoxCollider.h"
#include "platform/CharacterRig.h"
#include "platform/Engine.h"
#include "platform/Tweens.h"

#include <cmath>

namespace forgebound {
namespace {

// Where the ally stands, relative to the hero in world space: behind it, turned to face the
// monsters, smaller than a monster.
constexpr fb::Vec3 kStandOffset{-1.9f, 0, 0};
constexpr float kScale = 0.7f;
constexpr float kSwingInterval = 1.5f;
// Seconds from a swing's start to its hit.
constexpr float kSwingHitDelay = 0.2f;

} // namespace

mergeMonsterRevieCloneController::mergeMonsterRevieCloneController() {
    method("attackMonster", &mergeMonsterRevieCloneController::attackMonster);
    method("onHitAttackMonster", &mergeMonsterRevieCloneController::onHitAttackMonster);
}

fb::CharacterRig* mergeMonsterRevieCloneController::monsterCharacter() const {
    return object().getComponent<fb::CharacterRig>();
}

void mergeMonsterRevieCloneController::start() {
    fb::Object& self = object();
    auto limb = [&](const char* path, fb::ObjectRef& ref) {
        if (fb::Object* o = self.find(path)) {
            ref = o->ref();
            // Limbs the dead monster had lost grow back.
            o->setActive(true);
        }
    };
    limb("Model/Head/Ears", ears);
    limb("Model/ArmR", ArmR);
    limb("Model/Head", head);
    limb("Model/LegL", legL);
    for (const char* path : {"Model/ArmL", "Model/Head/Eyes"})
        if (fb::Object* o = self.find(path)) o->setActive(true);
    // The copy brings the monster's collider along; left on, it could still take part in triggers
    // meant for the living monster.
    if (auto* box = self.getComponent<fb::BoxCollider>()) box->setEnabled(false);
    // The body is copied from a monster that was just being hit, so effects may still be switched
    // on.
    for (const char* group : {"hitEffect", "criticalHitEffect", "tripleHitEffect", "headShotEffect", "lightingEffect",
                              "fireEffect", "deadEffect", "iceEffect", "poisonEffect"})
        if (fb::Object* o = self.find(group)) o->setActive(false);
    // This has to come before the move and scale below, or leftover tweens would pull at the same
    // position and size.
    engine().tweens().kill(self);
    fb::CharacterRig* r = monsterCharacter();
    if (fb::Animator* anim = r ? r->animator() : nullptr) anim->play("ReadyMelee1H");

    mergeGameController* g = engine().singleton<mergeGameController>();
    rudarOduvController* hero = g ? g->component<rudarOduvController>(g->currHero) : nullptr;
    if (!hero) return;
    if (hero->heroStatus == HERO_STATUS::RUN)
        monsterStart();
    else if (hero->heroStatus == HERO_STATUS::FIGHT)
        startWithHeroAtkMonster();
    fb::Object* parent = self.parent();
    // The place is worked out in world space and then turned into a local one by taking off the
    // parent's x and y, which holds for a parent without scale or rotation. With the hero at x 0
    // and the parent at x 2, the target is -1.9 - 2 = -3.9. The ally's own depth is kept.
    fb::Vec3 stand = hero->object().worldPosition() + kStandOffset;
    if (parent) stand = stand + fb::Vec3{-parent->worldPosition().x, -parent->worldPosition().y, 0};
    engine().tweens().moveLocal(self, {stand.x, stand.y, self.localPosition().z}, 1);
    // The absolute value makes the result negative whichever way the copy faced: x scales of 1 and
    // -1 both end at -0.7.
    fb::Vec3 s = self.localScale();
    // Monsters face left; the ally turns round to face them.
    engine().tweens().scale(self, {-std::fabs(s.x) * kScale, s.y * kScale, s.z}, 1);
}

void mergeMonsterRevieCloneController::monsterStart() {
    // The pending hit is dropped along with the swings, so a blow begun just before the run does
    // not land during it.
    cancelInvoke("attackMonster");
    cancelInvoke("onHitAttackMonster");
    fb::CharacterRig* r = monsterCharacter();
    fb::Animator* anim = r ? r->animator() : nullptr;
    if (!anim) return;
    // A death trigger left set on the animator could send the walking ally into its dying
    // animation.
    anim->resetTrigger("DieBack");
    anim->resetTrigger("DieFront");
    anim->setBool("Walk", true);
    anim->play("ReadyMelee1H");
}

void mergeMonsterRevieCloneController::startWithHeroAtkMonster() {
    fb::CharacterRig* r = monsterCharacter();
    if (fb::Animator* anim = r ? r->animator() : nullptr) anim->setBool("Walk", false);
    attackMonster();
    // The first swing has just been made, so the repeating timer starts one full interval later.
    // Cancelling first keeps a second call during the same fight from leaving two timers running.
    cancelInvoke("attackMonster");
    invokeRepeating("attackMonster", kSwingInterval, kSwingInterval);
}

void mergeMonsterRevieCloneController::attackMonster() {
    fb::CharacterRig* r = monsterCharacter();
    if (fb::Animator* anim = r ? r->animator() : nullptr)
        anim->setTrigger(engine().time().frameCount % 2 == 1 ? "Jab" : "Slash");
    // The hit delay of 0.2 s is well below the 1.5 s between swings, so each hit lands before the
    // next swing begins.
    invoke("onHitAttackMonster", kSwingHitDelay);
}

void mergeMonsterRevieCloneController::stopReviveAtk() {
    cancelInvoke("attackMonster");
    cancelInvoke("onHitAttackMonster");
}

void mergeMonsterRevieCloneController::onHitAttackMonster() {
    mergeGameController* g = engine().singleton<mergeGameController>();
    if (!g || !g->hasSaveData()) return;
    auto* monster = g->component<mergeMonsterController>(g->currMonster);
    if (!monster) return;
    // A hero attack of 100 and an effect of 0.5 give 50, or 100 for a risen boss. The extra hit
    // then adds the scene bonus and ignores a monster that is already dead.
    double m = isBossRvive ? 2 : 1;
    monster->monsterGetExtraHit(m * g->heroAttack() * double{BattleContext(*g).effect(ABILITY_TYPE::TRANSFOR_MONSTER)});
}

} // namespace forgebound

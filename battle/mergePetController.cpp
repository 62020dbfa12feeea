/*
 * Drives one pet: its animations, its moves between two places and its attack loop. A rush ends in
 * petStart, which reads the hero's state and, in a fight, enters the loop: startPetAtk plays an
 * attack and petStartFire sets the timer for the next one. The damage is read from the manager's
 * table only when a projectile or strike is spawned, so new values count from the next shot.
 * Starting, rushing and rescheduling each cancel the waiting attack first, which keeps a single
 * loop running.
 */
#include "battle/mergePetController.h"

#include "battle/BattleContext.h"
#include "battle/mergeNormalBullet.h"
#include "battle/mergePetManager.h"

#include "core/BattleStage.h"
#include "core/mergeGameController.h"

#include "platform/Animator.h"
#include "platform/BoxCollider.h"
#include "platform/CharacterRig.h"
#include "platform/Engine.h"
#include "platform/Pool.h"
#include "platform/RigProjectile.h"
#include "platform/Tweens.h"

#include <string_view>

namespace forgebound {
namespace {

// The normal attack animation of each pet type, indexed by PET_TYPE.
constexpr std::string_view kNormalAttack[] = {"ThrowSupply", "JabMelee1H", "ReadyBowShot", "ThrowSupply",
                                              "SlashMeleePaired"};

// How long a skill strike stays on the monster before it goes back to the pool.
constexpr float kSkillShowTime = 0.6f;

} // namespace

mergePetController::mergePetController() {
    method("petStart", &mergePetController::petStart);
    method("startPetAtk", &mergePetController::startPetAtk);
    method("firePetNomalBullet", &mergePetController::firePetNomalBullet);
    method("firePetSkillAtk", &mergePetController::firePetSkillAtk);
    method("finishPetFury", &mergePetController::finishPetFury);
}

void mergePetController::fields(fb::Fields& f) {
    f("petType", petType)("supplyTrowPoint", supplyTrowPoint)("oriPos", oriPos)("fightPos", fightPos)("isFury", isFury)(
        "bulletSpeed", bulletSpeed);
}

// The game controller has to exist before this is called, since the result is dereferenced
// unchecked.
mergeGameController& mergePetController::game() const { return *engine().singleton<mergeGameController>(); }

mergePetManager* mergePetController::manager() const {
    mergeGameController& g = game();
    return g.component<mergePetManager>(g.petManager);
}

void mergePetController::awake() {
    setRun(true);
    isFury = false;
}

void mergePetController::setRun(bool run) {
    fb::CharacterRig* rig = object().getComponent<fb::CharacterRig>();
    if (fb::Animator* anim = rig ? rig->animator() : nullptr) anim->setBool("Run", run);
}

void mergePetController::play(std::string_view state) {
    fb::CharacterRig* rig = object().getComponent<fb::CharacterRig>();
    if (fb::Animator* anim = rig ? rig->animator() : nullptr) anim->play(state);
}

// xSign is 1 or -1. Taking the size without its sign first makes repeated calls harmless: an x
// scale of -2 becomes 2 with face(1) and stays 2 after that.
void mergePetController::face(float xSign) {
    fb::Vec3 s = object().localScale();
    float x = s.x < 0 ? -s.x : s.x;
    object().setLocalScale({xSign * x, s.y, s.z});
}

// ---------------------------------------------------------------- moving with the hero

void mergePetController::petStart() {
    // In a state other than running or fighting, the pet is left with no attack waiting.
    cancelInvoke("startPetAtk");
    face(1);
    HeroStage* hero = game().heroStage();
    if (!hero) return;
    switch (hero->getHeroStatus()) {
    case HERO_STATUS::RUN: setRun(true); break;
    case HERO_STATUS::FIGHT:
        setRun(false);
        play("ReadyMelee1H");
        // The first attack comes at once; the random wait applies only from the second one on.
        startPetAtk();
        break;
    default: break;
    }
}

void mergePetController::petRush(bool dir) {
    cancelInvoke("startPetAtk");
    fb::Engine& e = engine();
    // An unfinished move has to end first, or two tweens would pull the pet to different places.
    e.tweens().kill(object());
    if (dir) {
        HeroStage* hero = game().heroStage();
        // Only a dead hero makes the retreat switch to running; otherwise the pet keeps its
        // current animation. It faces backwards until petStart turns it round again.
        if (hero && hero->getHeroStatus() == HERO_STATUS::DEAD) setRun(true);
        face(-1);
        e.tweens().moveLocal(object(), oriPos, 1);
        return;
    }
    setRun(true);
    // The pet may be destroyed during the half second of the rush, so the callback looks it up by
    // reference and does nothing if it is gone.
    fb::ComponentRef<mergePetController> self = refAs<mergePetController>();
    e.tweens().moveLocal(object(), fightPos, 0.5f).onComplete([self, &e] {
        if (auto* pet = e.get(self)) pet->petStart();
    });
}

// ---------------------------------------------------------------- attacks

void mergePetController::startPetAtk() {
    // A current rate of 0.2 makes about one attack in five a skill. If the table has no entry for
    // this type, the method returns before petStartFire and the loop ends.
    float r = engine().random().value();
    mergePetManager* pets = manager();
    const mergePetManager::petAttrib* entry = pets ? pets->entryOfType(petType) : nullptr;
    if (!entry) return;
    if (r <= entry->useSkillCurrRate)
        startPetSkill();
    else
        play(kNormalAttack[static_cast<size_t>(petType)]);
    petStartFire();
}

void mergePetController::startPetSkill() { play("Cast1H"); }

void mergePetController::petStartFire() {
    cancelInvoke("startPetAtk");
    mergePetManager* pets = manager();
    if (!pets) return;
    float t = engine().random().range(pets->petAtkIntervalBaseMin, pets->petAtkIntervalBaseMax);
    BattleContext context(game());
    float f = 1;
    // A fury without a strength would stop the pet; it keeps its plain pace instead.
    float fury = context.effect(ABILITY_TYPE::PET_FURY);
    // Fury and the speed ability shorten the wait together. With a wait of 2 s, a fury effect of 2
    // and a speed bonus of 0.2, f is 0.5 * 0.8 = 0.4 and the next attack comes after 0.8 s. Fury
    // is read only here, so a wait already running keeps its length when fury begins or ends.
    if (isFury && fury > 0) f = 1 / fury;
    if (context.unlocked(ABILITY_TYPE::PET_ATK_SPEED_BONUS)) f *= 1 - context.effect(ABILITY_TYPE::PET_ATK_SPEED_BONUS);
    invoke("startPetAtk", double{t} * double{f});
}

void mergePetController::firePetNomalBullet() {
    mergePetManager* pets = manager();
    const mergePetManager::petAttrib* entry = pets ? pets->entryOfType(petType) : nullptr;
    fb::Object* prefab = entry ? engine().get(entry->bulletPrefab) : nullptr;
    fb::Object* from = engine().get(supplyTrowPoint);
    if (!prefab) return;
    // Without a throw point the projectile starts at the pet itself. The depth comes from the
    // template, so it does not depend on where the pet stands. A found prefab also proves that
    // entry is not null, which the damage line below relies on.
    fb::Vec3 at = from ? from->worldPosition() : object().worldPosition();
    at.z = prefab->worldPosition().z;
    fb::Object& bullet = engine().pool().spawn(*prefab, at, prefab->worldRotation());
    if (auto* record = bullet.getComponent<mergeNormalBullet>()) record->atk = entry->normalAtkValue;
    if (auto* flight = bullet.getComponent<fb::RigProjectile>()) flight->launch({bulletSpeed, 0});
}

void mergePetController::firePetSkillAtk() {
    mergeGameController& g = game();
    mergePetManager* pets = manager();
    const mergePetManager::petAttrib* entry = pets ? pets->entryOfType(petType) : nullptr;
    fb::Object* prefab = entry ? engine().get(entry->skillPrefab) : nullptr;
    fb::Object* monster = g.object(g.currMonster);
    if (!prefab || !monster) return;
    fb::Engine& e = engine();
    fb::Object& strike = e.pool().spawn(*prefab, monster->worldPosition(), prefab->worldRotation());
    if (auto* record = strike.getComponent<mergeNormalBullet>()) record->atk = entry->skillAtkValue;
    // The box is switched on at each use, because a strike from the pool may come back with it
    // off.
    if (auto* box = strike.getComponent<fb::BoxCollider>()) box->setEnabled(true);
    // The strike may be gone before the tween ends, so only its reference is kept for the
    // callback.
    fb::ObjectRef ref = strike.ref();
    // A reused strike was left at full size by its last tween; setting it back to 0.4 lets it grow
    // again. OutBack overshoots full size a little before it settles.
    strike.setLocalScale({0.4f, 0.4f, 1});
    e.tweens().scale(strike, {1, 1, 1}, kSkillShowTime).ease(fb::Ease::OutBack).onComplete([ref, &e] {
        if (fb::Object* o = e.get(ref)) e.pool().despawn(*o);
    });
}

// ---------------------------------------------------------------- fury

void mergePetController::startPetFury() {
    // A new fury drops the old end, so its full duration counts from the latest call: one of 5 s
    // renewed after 3 s lasts 8 s in all.
    cancelInvoke("finishPetFury");
    isFury = true;
    invoke("finishPetFury", BattleContext(game()).duration(ABILITY_TYPE::PET_FURY));
    if (fb::Object* fury = object().find("fury")) fury->setActive(true);
}

void mergePetController::finishPetFury() {
    isFury = false;
    if (fb::Object* fury = object().find("fury")) fury->setActive(false);
}

} // namespace forgebound

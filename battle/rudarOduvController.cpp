/*
 * Runs the hero's side of a battle as a switch between running and fighting, and passes the switch
 * on to the drone, the pets, the shadow clone and the revived monster. heroStart() begins a run;
 * touching the monster while it lives leads to collideMonster(), which starts timed swings or
 * holds the firearm's trigger. A throw stops the attack, plays its animation, and its onThrow
 * method then spawns the projectile and resumes the attack if heroStatus is still FIGHT. The
 * weapon type is read from the worn items at each use, so these steps follow a weapon change
 * without being told. Separate from this, a timer cycles the elemental glow of the weapon, and
 * update() keeps a firearm aimed.
 */
#include "battle/rudarOduvController.h"

#include "battle/BattleContext.h"
#include "battle/HeroPoses.h"
#include "battle/mergeDroneController.h"
#include "battle/mergeMonsterController.h"
#include "battle/mergeMonsterRevieCloneController.h"
#include "battle/mergeNormalBullet.h"
#include "battle/mergeShowdowCloneController.h"
#include "platform/CharacterRig.h"
#include "platform/RigFirearm.h"
#include "platform/RigSpriteEffects.h"

#include "core/mergeGameController.h"

#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/BoxCollider.h"
#include "platform/Engine.h"
#include "platform/Pool.h"
#include "platform/Tweens.h"

#include <algorithm>
#include <cmath>

namespace forgebound {
namespace {

constexpr float kRadToDeg = 57.29578f;

using heroPoses::isFirearm;
using heroPoses::isMelee;

// Degrees in (-180, 180].
float wrapDegrees(float a) {
    // fmod keeps the sign and leaves a value between -360 and 360, so one correction is enough:
    // 270 becomes -90, and -180 becomes 180.
    a = std::fmod(a, 360.f);
    if (a > 180) a -= 360;
    if (a <= -180) a += 360;
    return a;
}

// A world point in an object's local space (inverse of its world rotation and scale).
fb::Vec2 toLocal(const fb::Object& o, fb::Vec3 world) {
    fb::Vec3 origin = o.worldPosition();
    // Undoes the rotation first and the scale last. For an object at the origin, turned 90 degrees
    // with scale 2, the world point (0, 2) becomes (2, 0) and then (1, 0). An axis with zero scale
    // gives 0 instead of a division by zero.
    float r = -o.worldRotation() / kRadToDeg;
    float dx = world.x - origin.x, dy = world.y - origin.y;
    fb::Vec2 v{dx * std::cos(r) - dy * std::sin(r), dx * std::sin(r) + dy * std::cos(r)};
    fb::Vec3 s = o.worldScale();
    return {s.x != 0 ? v.x / s.x : 0.f, s.y != 0 ? v.y / s.y : 0.f};
}

// The glow of the weapon parts for an elemental ability; false for another ability.
bool effectOf(ABILITY_TYPE type, fb::SpriteEffect& effect) {
    switch (type) {
    case ABILITY_TYPE::ICE_WEAPON: effect = fb::SpriteEffect::ICE; return true;
    case ABILITY_TYPE::LIGHTING_WEAPON: effect = fb::SpriteEffect::LIGHTNING; return true;
    case ABILITY_TYPE::FIRE_WEAPON: effect = fb::SpriteEffect::FIRE; return true;
    case ABILITY_TYPE::POISON_WEAPON: effect = fb::SpriteEffect::TINT; return true;
    // The output is left untouched here, so a caller has to test the result before it uses the
    // effect.
    default: return false;
    }
}

void glow(fb::Object* arm, const char* path, fb::SpriteEffect effect) {
    fb::Object* part = arm ? arm->find(path) : nullptr;
    auto* effects = part ? part->getComponent<fb::RigSpriteEffects>() : nullptr;
    if (!effects) return;
    // Clears the previous element first, so that glows do not add up as the cycle moves on.
    effects->reset();
    effects->setOn(effect);
}

} // namespace

// Timers reach these methods by the registered strings, so each name has to match the one used in
// invoke, invokeRepeating and cancelInvoke.
rudarOduvController::rudarOduvController() {
    setUpdates(true);
    method("startAttackMonster", &rudarOduvController::startAttackMonster);
    method("changeWeaponEffect", &rudarOduvController::changeWeaponEffect);
    method("finishShadowHero", &rudarOduvController::finishShadowHero);
    method("onHitAttackMonster", &rudarOduvController::onHitAttackMonster);
    method("onThrowMonster", &rudarOduvController::onThrowMonster);
    method("onThrowMineToMonster", &rudarOduvController::onThrowMineToMonster);
    method("findMonsterFight", &rudarOduvController::findMonsterFight);
    method("heroRunAction", &rudarOduvController::heroRunAction);
}

void rudarOduvController::fields(fb::Fields& f) {
    f("heroStatus", heroStatus)("ArmL", ArmL)("ArmR", ArmR)("heroBoundingMeleeSize", heroBoundingMeleeSize)(
        "heroBoundingGunSize", heroBoundingGunSize)("weaponEffectChangeIndex", weaponEffectChangeIndex)(
        "droneAidObj", droneAidObj)("grenadeAbilityPrefab", grenadeAbilityPrefab)(
        "mineAbilityPrefab", mineAbilityPrefab)("heroShadowClone", heroShadowClone)(
        "monsterShadowClone", monsterShadowClone)("mineThrowTarget", mineThrowTarget);
}

// Dereferences the singleton unchecked: callers need a game controller to exist. currentMonster()
// does its own lookup and copes without one.
mergeGameController& rudarOduvController::game() const { return *engine().singleton<mergeGameController>(); }

fb::CharacterRig* rudarOduvController::rig() const { return object().getComponent<fb::CharacterRig>(); }

mergeMonsterController* rudarOduvController::currentMonster() const {
    mergeGameController* g = engine().singleton<mergeGameController>();
    return g ? g->component<mergeMonsterController>(g->currMonster) : nullptr;
}

EQUIPMENT_SPRITE_TYPE rudarOduvController::weaponType() const {
    mergeGameController& g = game();
    // Without save data the hero counts as holding a one-handed melee weapon, so the pose and
    // attack code still has a valid type to branch on.
    if (!g.hasSaveData()) return EQUIPMENT_SPRITE_TYPE::MELEE_WEAPON_1H;
    return g.wornItems().weaponCurrUse.type;
}

void rudarOduvController::awake() {
    if (auto* box = object().getComponent<fb::BoxCollider>()) {
        // The box keeps its own height and just the width depends on the weapon. The wider firearm
        // box touches the monster from further away, so a shooting hero stops at a distance.
        float h = box->size().y;
        heroBoundingMeleeSize = {1, h};
        heroBoundingGunSize = {2.706009f, h};
    }
}

void rudarOduvController::start() {
    // initWeaponEffectChangeStatus() appends without looking for duplicates, so the list has to be
    // empty before it runs.
    weaponEffectChangeList.clear();
    initWeaponEffectChangeStatus();
    // The first glow comes without delay, the following steps at intervals of 2 seconds.
    invokeRepeating("changeWeaponEffect", 0, 2);
}

void rudarOduvController::initWeaponEffectChangeStatus() {
    BattleContext abilities(game());
    for (ABILITY_TYPE t : {ABILITY_TYPE::ICE_WEAPON, ABILITY_TYPE::LIGHTING_WEAPON, ABILITY_TYPE::FIRE_WEAPON,
                           ABILITY_TYPE::POISON_WEAPON})
        if (abilities.unlocked(t)) weaponEffectChangeList.push_back(t);
    if (fb::Object* drone = engine().get(droneAidObj)) drone->setActive(abilities.unlocked(ABILITY_TYPE::DRONE_AID));
}

void rudarOduvController::showDroneAid(bool shown) {
    if (fb::Object* d = engine().get(droneAidObj)) d->setActive(shown);
}

mergeShowdowCloneController* rudarOduvController::shadowClone() const {
    fb::Object* clone = engine().get(heroShadowClone);
    return clone ? clone->getComponent<mergeShowdowCloneController>() : nullptr;
}

mergeMonsterRevieCloneController* rudarOduvController::revivedMonster() const {
    mergeMonsterController* monster = currentMonster();
    // The revived monster is reached through the current monster, so it counts as absent while
    // there is no current monster.
    fb::Object* clone = monster ? engine().get(monster->monsterReviveClone) : nullptr;
    return clone ? clone->getComponent<mergeMonsterRevieCloneController>() : nullptr;
}

mergeDroneController* rudarOduvController::drone() const {
    fb::Object* d = engine().get(droneAidObj);
    // A hidden drone counts as absent, so the run and fight orders skip it and the summary reports
    // false.
    return d && d->activeInHierarchy() ? d->getComponent<mergeDroneController>() : nullptr;
}

void rudarOduvController::writeSummary(fb::Json& out) const {
    // The shadow clone carries a switched-off copy of this controller; only the hero reports.
    if (!enabled()) return;
    out["allies"] = {{"shadowClone", shadowClone() != nullptr},
                     {"revivedMonster", revivedMonster() != nullptr},
                     {"drone", drone() != nullptr}};
}

void rudarOduvController::addWeaponEffect(ABILITY_TYPE type) {
    // An ability already listed is not added again; a second entry would give its glow two turns
    // in the cycle.
    if (std::find(weaponEffectChangeList.begin(), weaponEffectChangeList.end(), type) == weaponEffectChangeList.end())
        weaponEffectChangeList.push_back(type);
}

// ---------------------------------------------------------------- poses

void rudarOduvController::readyPose() {
    if (fb::CharacterRig* r = rig()) heroPoses::readyPose(*r, weaponType());
}

void rudarOduvController::swing() {
    if (fb::CharacterRig* r = rig()) heroPoses::swing(*r, weaponType(), engine().time().frameCount);
}

// A weapon that is neither melee nor firearm leaves the box as it was. The size is applied when a
// run starts, before the next contact with a monster.
void rudarOduvController::setTriggerSize() {
    auto* box = object().getComponent<fb::BoxCollider>();
    if (!box) return;
    EQUIPMENT_SPRITE_TYPE t = weaponType();
    if (isMelee(t))
        box->setSize(heroBoundingMeleeSize);
    else if (isFirearm(t))
        box->setSize(heroBoundingGunSize);
}

// ---------------------------------------------------------------- states

void rudarOduvController::heroStart() {
    // Ends the swings of the last fight; collideMonster() starts a new series without cancelling,
    // so a series left running would double the swings.
    cancelInvoke("startAttackMonster");
    // Set before the allies are told, and it also stops update() from aiming the arm during the
    // run.
    heroStatus = HERO_STATUS::RUN;
    mergeGameController& g = game();
    if (g.hasSaveData()) setHeroSex(g.heroValues().sex ? 1 : 0);
    fb::CharacterRig* r = rig();
    if (fb::Animator* anim = r ? r->animator() : nullptr) {
        // A trigger stays set until the animator consumes it, so a leftover death trigger could
        // make the hero fall as the run begins.
        anim->resetTrigger("DieBack");
        anim->resetTrigger("DieFront");
        anim->setBool("Run", true);
    }
    // The sound source on the hero is on while running and switched off again by collideMonster().
    if (auto* sound = object().getComponent<fb::AudioSource>()) sound->setEnabled(true);
    BattleContext context(g);
    if (context.unlocked(ABILITY_TYPE::DRONE_AID))
        if (mergeDroneController* d = drone()) d->stopAtk();
    // An ability can be unlocked while its ally is not on the field, so both the unlock and the
    // lookup have to succeed before the call.
    if (context.unlocked(ABILITY_TYPE::SHADOW))
        if (mergeShowdowCloneController* c = shadowClone()) c->heroStart();
    if (context.unlocked(ABILITY_TYPE::TRANSFOR_MONSTER))
        if (mergeMonsterRevieCloneController* c = revivedMonster()) c->monsterStart();
    context.petsStart();
    readyPose();
    setTriggerSize();
}

void rudarOduvController::onTriggerEnter(fb::Collider& other) {
    if (!other.object().compareTag("Monster")) return;
    mergeMonsterController* monster = currentMonster();
    // The life tested is that of the current monster, not of the collider that was touched; a
    // contact after its death does not start a fight.
    if (monster && monster->monsterAttri.life > 0) collideMonster();
}

void rudarOduvController::collideMonster() {
    fb::CharacterRig* r = rig();
    if (fb::Animator* anim = r ? r->animator() : nullptr) anim->setBool("Run", false);
    if (auto* sound = object().getComponent<fb::AudioSource>()) sound->setEnabled(false);
    // From here on update() aims a firearm, and a clone created during the fight joins it, because
    // both look at this status.
    heroStatus = HERO_STATUS::FIGHT;
    mergeGameController& g = game();
    BattleContext context(g);
    if (context.unlocked(ABILITY_TYPE::DRONE_AID))
        if (mergeDroneController* d = drone()) d->attackMonster();
    context.petsStart();
    // Every contact with a boss starts its timer, so a revived hero restarts it.
    mergeMonsterController* monster = currentMonster();
    if (monster && monster->monsterAttri.isBoss) context.startKillBoss();
    EQUIPMENT_SPRITE_TYPE t = weaponType();
    if (isMelee(t)) {
        swing();
        // With the swing above, the attacks fall at 0, 1, 2 and so on seconds after contact.
        invokeRepeating("startAttackMonster", 1, 1);
    } else if (isFirearm(t)) {
        startShotMonster();
    }
    if (context.unlocked(ABILITY_TYPE::SHADOW))
        if (mergeShowdowCloneController* c = shadowClone()) c->startWithHeroAtkMonster();
    if (context.unlocked(ABILITY_TYPE::TRANSFOR_MONSTER))
        if (mergeMonsterRevieCloneController* c = revivedMonster()) c->startWithHeroAtkMonster();
}

// heroStatus is left alone on purpose of the throws: they stop the attack through this method, and
// onThrowMonster() and onThrowMineToMonster() still find FIGHT and resume it.
void rudarOduvController::stopAttackMonster() {
    EQUIPMENT_SPRITE_TYPE t = weaponType();
    fb::CharacterRig* r = rig();
    if (isFirearm(t)) {
        if (fb::RigFirearm* gun = r ? r->firearm() : nullptr) gun->releaseTrigger();
    } else if (isMelee(t)) {
        cancelInvoke("startAttackMonster");
    }
    BattleContext context(game());
    if (context.unlocked(ABILITY_TYPE::SHADOW))
        if (mergeShowdowCloneController* c = shadowClone()) c->stopAttackMonster();
    if (context.unlocked(ABILITY_TYPE::TRANSFOR_MONSTER))
        if (mergeMonsterRevieCloneController* c = revivedMonster()) c->stopReviveAtk();
}

void rudarOduvController::startAttackMonster() {
    // The repeating timer is started for melee weapons, so this branch matters when a firearm is
    // in hand while it runs: an odd frame number plays Jab, an even one Slash.
    if (isFirearm(weaponType())) {
        fb::CharacterRig* r = rig();
        if (fb::Animator* anim = r ? r->animator() : nullptr)
            anim->setTrigger(engine().time().frameCount % 2 == 1 ? "Jab" : "Slash");
        return;
    }
    swing();
}

void rudarOduvController::onHitAttackMonster() {
    // The shadow clone is a copy of the hero with this controller switched off; its swings are
    // scored by its own controller.
    if (!enabled()) return;
    mergeGameController& g = game();
    if (!g.hasSaveData()) return;
    const gameSaveData::heroAttribute& hero = g.heroValues();
    int32_t id = hero.heroEquipment.weaponCurrUse.ID;
    // The weapon's ID picks one of two hit sounds. It plays even when there is no monster left to
    // take the hit.
    g.playSoundEffect(id == 3 || id == 4 || id == 6 ? g.SoundMeleeKnifeWeapon : g.SoundMeleeWeapon);
    if (mergeMonsterController* monster = currentMonster()) monster->monsterGetHit(hero.heroNormalAttack);
}

void rudarOduvController::startShotMonster() {
    if (fb::CharacterRig* r = rig()) heroPoses::holdFire(*r, weaponType());
}

void rudarOduvController::heroVictoryAction() {
    fb::CharacterRig* r = rig();
    if (!r) return;
    if (fb::Animator* anim = r->animator()) anim->play("Victory");
    r->setExpression("Victory");
    if (isFirearm(weaponType()))
        if (fb::RigFirearm* gun = r->firearm()) gun->triggerUp = false;
    mergeGameController& g = game();
    // Without save data the male voice is used.
    bool female = g.hasSaveData() && g.heroValues().sex;
    g.playSoundEffect(female ? g.girlVictoryVoice : g.manVictoryVoice);
}

// Restores the look of running alone: heroStatus, the trigger box and the allies stay as they are,
// unlike in heroStart().
void rudarOduvController::heroRunAction() {
    fb::CharacterRig* r = rig();
    if (!r) return;
    r->setExpression("Default");
    if (fb::Animator* anim = r->animator()) anim->setBool("Run", true);
    readyPose();
}

// ---------------------------------------------------------------- throws

void rudarOduvController::startThrowGrenade() {
    // The attack stops before the animation starts, so that the next timed swing does not break
    // into the throw. startThrowMine() keeps the same order.
    stopAttackMonster();
    fb::CharacterRig* r = rig();
    if (fb::Animator* anim = r ? r->animator() : nullptr) anim->play("ThrowSupply");
}

void rudarOduvController::startThrowMine() {
    stopAttackMonster();
    fb::CharacterRig* r = rig();
    if (fb::Animator* anim = r ? r->animator() : nullptr) anim->play("UseSupply");
}

// Places the object at the arm in x and y but keeps the template's own z: an arm at (3, 1) and a
// template at z -2 give (3, 1, -2). Returns nullptr when the template or the arm is missing.
fb::Object* rudarOduvController::spawnThrown(fb::ObjectRef prefabRef, double atk) {
    fb::Object* prefab = engine().get(prefabRef);
    fb::Object* arm = engine().get(ArmR);
    if (!prefab || !arm) return nullptr;
    fb::Vec3 at = arm->worldPosition();
    fb::Object& thrown =
        engine().pool().spawn(*prefab, {at.x, at.y, prefab->worldPosition().z}, prefab->worldRotation());
    // Pooled objects are used again, so the damage is written on each spawn; otherwise a value
    // from an earlier throw could remain.
    if (auto* bullet = thrown.getComponent<mergeNormalBullet>()) bullet->atk = atk;
    return &thrown;
}

void rudarOduvController::resumeAttack() {
    EQUIPMENT_SPRITE_TYPE t = weaponType();
    if (isMelee(t)) {
        swing();
        // Cancelling before starting again keeps a single series, also when the attack was never
        // stopped. The next timed swing comes 1 second after this one.
        cancelInvoke("startAttackMonster");
        invokeRepeating("startAttackMonster", 1, 1);
    } else if (isFirearm(t)) {
        startShotMonster();
    }
}

void rudarOduvController::onThrowMonster() {
    mergeGameController& g = game();
    if (!enabled() || !g.hasSaveData()) return;
    // The ability's effect is a factor on the hero's attack: an attack of 200 with an effect of 3
    // gives a grenade of 600.
    double atk = g.heroAttack() * BattleContext(g).effect(ABILITY_TYPE::GRENADE_THROW);
    if (fb::Object* grenade = spawnThrown(grenadeAbilityPrefab, atk))
        // Its own flight carries it to the monster and arms its trigger there.
        if (auto* box = grenade->getComponent<fb::BoxCollider>()) box->setEnabled(false);
    // The fight may have ended while the throw was playing; then no attack is started.
    if (heroStatus == HERO_STATUS::FIGHT) resumeAttack();
}

void rudarOduvController::onThrowMineToMonster() {
    mergeGameController& g = game();
    if (!enabled() || !g.hasSaveData()) return;
    double atk = g.heroAttack() * BattleContext(g).effect(ABILITY_TYPE::MINE_SET);
    if (fb::Object* mine = spawnThrown(mineAbilityPrefab, atk)) {
        // A tween left on the pooled object from its last use would pull against the jump below.
        engine().tweens().kill(*mine);
        // This also replaces the z that spawnThrown() took from the template with that of the arm.
        if (fb::Object* arm = engine().get(ArmR)) mine->setWorldPosition(arm->worldPosition());
        engine().tweens().jump(*mine, mineThrowTarget, 0.5f, 1, 0.4f);
    }
    // A mine can be thrown during a run too; the hero then goes back to holding its weapon ready
    // instead of attacking.
    if (heroStatus == HERO_STATUS::FIGHT)
        resumeAttack();
    else
        readyPose();
}

// ---------------------------------------------------------------- shadow clone

void rudarOduvController::startShadowHero() {
    // Using the ability again while the clone is alive keeps that clone and restarts its time:
    // with a duration of 10 seconds, uses at 0 and 6 end it at 16.
    cancelInvoke("finishShadowHero");
    if (!engine().get(heroShadowClone)) {
        mergeGameController& g = game();
        fb::Object* group = g.object(g.heroGroup);
        fb::Object& clone = engine().instantiate(object(), group);
        // The copy starts exactly on the hero; its own controller then moves it to its place
        // behind.
        clone.setLocalPosition(object().localPosition());
        clone.setLocalRotation(object().localRotation());
        // The copy must not act as a second hero, nor stop the monster as one before its first
        // frame; its own clone controller drives it.
        if (auto* copy = clone.getComponent<rudarOduvController>()) copy->setEnabled(false);
        if (auto* box = clone.getComponent<fb::BoxCollider>()) box->setEnabled(false);
        clone.addComponent<mergeShowdowCloneController>();
        heroShadowClone = clone.ref();
    }
    invoke("finishShadowHero", BattleContext(game()).duration(ABILITY_TYPE::SHADOW));
}

void rudarOduvController::finishShadowHero() {
    if (fb::Object* clone = engine().get(heroShadowClone)) engine().destroy(*clone);
    // With the reference emptied, shadowClone() returns nullptr and the next startShadowHero()
    // makes a new copy. Calling this without a clone does no harm.
    heroShadowClone = {};
}

// ---------------------------------------------------------------- looks

void rudarOduvController::setHeroSex(int32_t sex) {
    fb::CharacterRig* r = rig();
    mergeGameController& g = game();
    if (!r || g.HeroSpriteCollection.empty()) return;
    // Loaded on first use and kept, so a collection name changed later in the game controller has
    // no effect on this hero.
    if (!heroParts_) heroParts_ = fb::RigSpriteCollection::load(engine(), g.HeroSpriteCollection);
    const fb::RigSpriteCollection& c = *heroParts_;
    bool female = sex != 0;
    const fb::RigSpriteEntry* head = female ? c.find("Head", "Head", "Basic") : c.find("Head", "HeadScar", "Basic");
    const fb::RigSpriteEntry* eyes = female ? c.find("Eyes", "Female", "Basic") : c.find("Eyes", "Eyes3", "Bonus");
    const fb::RigSpriteEntry* eyebrows =
        female ? c.find("Eyebrows", "Normal3", "Basic") : c.find("Eyebrows", "Angry", "Basic");
    const fb::RigSpriteEntry* hair =
        female ? c.find("Hair", "Rocky", "Style [Preview] [NoPaint]") : c.find("Hair", "PushedBack", "Basic");
    const fb::RigSpriteEntry* beard = female ? nullptr : c.find("Beard", "Beard", "Basic");
    const fb::RigSpriteEntry* mouth = female ? c.find("Mouth", "Happy", "Emoji") : c.find("Mouth", "Smirk", "Basic");
    const fb::RigSpriteEntry* glasses = female ? c.find("Glasses", "PinkStar", "Pro") : nullptr;
    // The beard is nullptr for a female hero and the glasses are nullptr for a male one. The skin
    // color is handed over in both cases, with the last argument telling which sex it is.
    r->setSexParts(head, hair, beard, eyes, eyebrows, mouth, glasses, g.femaleSkinColor, female ? 1 : 0);
}

void rudarOduvController::changeWeaponEffect() {
    // Going past the end costs a step of its own. With two elements the first glows at 0 seconds,
    // the second at 2, the step at 4 just resets the index, and the first returns at 6, so the
    // last one glows for two intervals. An empty list ends here each time.
    if (weaponEffectChangeIndex < 0 || weaponEffectChangeIndex >= static_cast<int32_t>(weaponEffectChangeList.size())) {
        weaponEffectChangeIndex = 0;
        return;
    }
    fb::SpriteEffect effect;
    if (!effectOf(weaponEffectChangeList[static_cast<size_t>(weaponEffectChangeIndex)], effect)) {
        ++weaponEffectChangeIndex;
        return;
    }
    fb::Object* arm = engine().get(ArmR);
    fb::CharacterRig* r = rig();
    if (isFirearm(weaponType())) {
        glow(arm, "ForearmR/HandR/Firearm/Rifle", effect);
        fb::RigFirearm* gun = r ? r->firearm() : nullptr;
        // The slide and the magazine are separate sprites that some firearms lack, so each is
        // asked for before it is lit along with the body.
        if (gun && gun->hasSlide()) glow(arm, "ForearmR/HandR/Firearm/SlideTransform/Slide", effect);
        if (gun && gun->hasMagazine()) glow(arm, "ForearmR/HandR/Firearm/MagazineTransform/Magazine", effect);
    } else {
        glow(arm, "ForearmR/HandR/MeleeWeapon", effect);
    }
    ++weaponEffectChangeIndex;
}

// ---------------------------------------------------------------- aiming

void rudarOduvController::update() {
    if (heroStatus != HERO_STATUS::FIGHT || !isFirearm(weaponType())) return;
    fb::Object* arm = engine().get(ArmR);
    fb::CharacterRig* r = rig();
    fb::RigFirearm* gun = r ? r->firearm() : nullptr;
    fb::Object* point = gun ? gun->firePointObject() : nullptr;
    if (!arm || !point) return;
    // The target lies 1000 units to the right of the arm, so the barrel is aimed practically level
    // and not at the monster itself.
    RotateArm(*arm, *point, arm->worldPosition() + fb::Vec3{1000, 0, 0}, -40, 40);
}

// Turns the arm so that the barrel, not the arm, points at the target. The new angle is the sum of
// the target's direction seen from the arm, the angle between arm and weapon, a correction for a
// barrel line that misses the shoulder, and the arm's present rotation.
void rudarOduvController::RotateArm(fb::Object& arm, const fb::Object& weapon, fb::Vec3 target, float angleMin,
                                    float angleMax) {
    fb::Vec2 v = toLocal(arm, target);
    float length = std::sqrt(v.x * v.x + v.y * v.y);
    // A target exactly on the shoulder has no direction, and the division by length below needs a
    // value above zero.
    if (length <= 0) return;
    float a1 = std::atan2(v.y, v.x) * kRadToDeg;
    // The raw difference can run the long way round: an arm at 350 and a weapon at 10 give 340,
    // which wraps to -20.
    float a2 = wrapDegrees(arm.worldRotation() - weapon.worldRotation());
    // A mirrored weapon turns the opposite way, so its offset changes sign.
    float s = weapon.worldScale().x < 0 ? -1.f : 1.f;
    float a2s = a2 * s;
    // The shoulder's height in weapon space is the sideways offset of the barrel line. The clamp
    // keeps asin defined when the target is nearer than that offset; an offset of 0.5 at length
    // 1000 adds about 0.03 degrees.
    float ratio = std::clamp(toLocal(weapon, arm.worldPosition()).y / length, -1.f, 1.f);
    float a3 = std::asin(ratio) * kRadToDeg;
    float z = arm.localRotation();
    // Brings a rotation such as 350 to -10, so that the sum compares correctly with limits on both
    // sides of zero.
    if (z > 180) z -= 360;
    float angle = a1 + a2s + a3 + z;
    // The limits are shifted by the weapon's offset so that they bound the barrel: with an offset
    // of 5 and limits of -40 and 40 the arm may go from -35 to 45, and a computed 60 ends at 45.
    if (angle > a2s + angleMax)
        angle = a2s + angleMax;
    else if (angle < a2s + angleMin)
        angle = a2s + angleMin;
    arm.setLocalRotation(angle);
}

} // namespace forgebound

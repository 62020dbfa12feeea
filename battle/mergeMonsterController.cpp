/*
 * Runs one monster object through life after life. Setup records the scale, the spawn point and
 * the limb list; a rebirth then refits the same object with new life, reward and look and starts a
 * tween that carries it left. From there trigger contacts drive it: the tag of the touching object
 * decides whether the monster halts and swings, takes a hit, or moves the game on. Setup has to
 * come before the first rebirth, which reads what it recorded. Values from the save data or the
 * scene table have neutral fallbacks, so a missing table changes the numbers but does not stop a
 * rebirth.
 */
#include "battle/mergeMonsterController.h"

#include "battle/BattleContext.h"
#include "battle/mergeNormalBullet.h"
#include "battle/rudarOduvController.h"
#include "platform/CharacterRig.h"

#include "core/BattleView.h"
#include "core/STGDataController.h"

#include "platform/Animator.h"
#include "platform/BoxCollider.h"
#include "platform/Engine.h"
#include "platform/Pool.h"
#include "platform/Tweens.h"

namespace forgebound {

// Timers name their target by string, so a method started with invoke or invokeRepeating must be
// registered here under exactly that string.
mergeMonsterController::mergeMonsterController() {
    method("attackHero", &mergeMonsterController::attackHero);
    method("processPoisonEffect", &mergeMonsterController::processPoisonEffect);
    method("finishIceEffect", &mergeMonsterController::finishIceEffect);
    method("finishDestoryReviveMonster", &mergeMonsterController::finishDestoryReviveMonster);
}

// Running state such as the debuff flags and poisonElapsed is not listed, so whatever f does with
// the fields passes it by.
void mergeMonsterController::fields(fb::Fields& f) {
    f("spawnPos", spawnPos)("monsterAttri", monsterAttri)("monsterRandomColorList", monsterRandomColorList);
    f("hitEffect", hitEffect)("deadEffect", deadEffect)("criticalHitEffect", criticalHitEffect)(
        "tripleHitEffect", tripleHitEffect)("coinCashPrefab", coinCashPrefab)("poisonEffect", poisonEffect);
    f("lightingEffect", lightingEffect)("headShotEffect", headShotEffect)("fireEffect", fireEffect)(
        "iceEffect", iceEffect)("partBloodEffect", partBloodEffect)("hitTxt", hitTxt)("oriScale", oriScale);
    f("monsterDropableParts", monsterDropableParts)("monsterBulletEffectAtribs", monsterBulletEffectAtribs)(
        "randomPartList", randomPartList)("monsterReviveClone", monsterReviveClone);
    // The fallen copies are not scene data, but a clone must point at its own.
    if (f.mode() == fb::Fields::Mode::Remap) f("newPartsList", monsterDropableParts.newPartsList);
}

mergeGameController& mergeMonsterController::game() const { return *engine().singleton<mergeGameController>(); }

fb::CharacterRig* mergeMonsterController::rig() const { return object().getComponent<fb::CharacterRig>(); }

// Looked up again on each call, so a change of currHero takes effect at once. The result can be
// null and callers check it.
rudarOduvController* mergeMonsterController::hero() const {
    mergeGameController& g = game();
    return g.component<rudarOduvController>(g.currHero);
}

// A missing hero matches no status, so it does not count as dead either.
bool mergeMonsterController::heroIs(int status) const {
    rudarOduvController* h = hero();
    return h && static_cast<int>(h->heroStatus) == status;
}

// Null without save data or when the scene index lies outside the table; callers then put in their
// own default, such as level 0 or the zombie type.
const mergeGameController::gameScene* mergeMonsterController::scene() const {
    mergeGameController& g = game();
    if (!g.hasSaveData()) return nullptr;
    int32_t i = g.sceneInPlay();
    return i >= 0 && i < static_cast<int32_t>(g.gameScenes.size()) ? &g.gameScenes[static_cast<size_t>(i)] : nullptr;
}

float mergeMonsterController::sceneAtkBonus() const {
    const mergeGameController::gameScene* s = scene();
    return s ? s->atkBonus : 0.f;
}

// A game without its scene table pays plain gold rather than none.
float mergeMonsterController::sceneCashBonus() const {
    const mergeGameController::gameScene* s = scene();
    return s ? s->cashBonus : 1.f;
}

// The member pointer selects which shop item to read. The fallback of 0 is neutral for callers,
// since they use the value as 1 + item or 1 - item.
float mergeMonsterController::shopItem(
    const gameSaveData::shopAmmunitionItem gameSaveData::shopAmmunition::*item) const {
    mergeGameController& g = game();
    return g.hasSaveData() ? (g.ammunitionBonuses().*item).value : 0.f;
}

float mergeMonsterController::boxHeight() const {
    auto* box = object().getComponent<fb::BoxCollider>();
    return box ? box->worldBounds().h : 0.f;
}

void mergeMonsterController::refreshMonsterBloodUI() const {
    if (BattleView* v = game().battleView()) v->refreshMonsterBloodUI();
}

// ---------------------------------------------------------------- life cycle

void mergeMonsterController::initMonsterData() {
    // Must be read before a boss life enlarges the object. Reading it again after one would
    // compound the factor: 1.2 * 1.2 = 1.44.
    oriScale = object().localScale();
    mergeGameController& g = game();
    auto load = [&](const std::string& name) {
        return name.empty() ? nullptr : fb::RigSpriteCollection::load(engine(), name);
    };
    monsterLookingData.setupRandomMonsterLookList(load(g.mergeMonsterSpriteCollection),
                                                  load(g.mergeMonsterExtraBossSpriteCollection));
    monsterDropableParts.newPartsList.clear();
    const monsterDropParts& d = monsterDropableParts;
    // Five entries, because the limb table of the death code addresses positions 0 to 4 of this
    // list.
    randomPartList = {d.monsterHead, d.monsterArmL, d.monsterArmR, d.monsterEyes, d.monsterLegL};
    // The spawn point is searched under the monster's parent. If it is not found, spawnPos keeps
    // the value it had.
    if (fb::Object* parent = object().parent())
        if (fb::Object* point = parent->find("MonsterSpawnPoint")) spawnPos = point->worldPosition();
    monsterCurrHitAbilityAttribs = ABILITY_TYPE::NORMAL_HIT;
}

// Destroys the fallen copies and draws a new order in which limbs will fall. It does not show the
// hidden limbs again; both callers do that right after.
void mergeMonsterController::resetLimbs() {
    for (fb::ObjectRef part : monsterDropableParts.newPartsList)
        if (fb::Object* o = engine().get(part)) engine().destroy(*o);
    monsterDropableParts.newPartsList.clear();
    fb::Random& random = engine().random();
    // Fisher-Yates shuffle: slot i swaps with a slot from i to the end. With five limbs, i = 1
    // draws from 1 to 4, so the upper bound of range has to be exclusive or j could index past the
    // list.
    for (size_t i = 0; i < randomPartList.size(); ++i) {
        size_t j = static_cast<size_t>(random.range(static_cast<int>(i), static_cast<int>(randomPartList.size())));
        std::swap(randomPartList[i], randomPartList[j]);
    }
}

void mergeMonsterController::reBornMonster(bool isBoss, int32_t currLevel) {
    // Without this the swings of the last life would go on while the new monster is still walking
    // in.
    cancelInvoke("attackHero");
    monsterAttri.isBoss = isBoss;
    resetLimbs();
    for (fb::ObjectRef hole : monsterBulletEffectAtribs.bulletHoles)
        if (fb::Object* o = engine().get(hole)) o->setActive(false);
    if (fb::Object* dead = engine().get(deadEffect)) dead->setActive(false);
    for (fb::ObjectRef limb : randomPartList)
        if (fb::Object* o = engine().get(limb)) o->setActive(true);

    mergeGameController& g = game();
    STGDataController& formulas = g.data();
    const mergeGameController::gameScene* s = scene();
    // The reduction and the upgrade factor were balanced in single precision.
    float reduce = 1.f - shopItem(isBoss ? &gameSaveData::shopAmmunition::reduceBossMonsterLifePercent
                                         : &gameSaveData::shopAmmunition::reduceNomalMonsterLifePercent);
    // A hero unlock level of 60 gives 60 / 120 + 1 = 1.5; without a scene the factor is 1.
    float upgrade = static_cast<float>(s ? s->heroUpgradUnlockLvl : 0) / 120.f + 1.f;
    // With a 10% reduction and an upgrade factor of 1.5, life is the level's HP times the weapon's
    // attack value times 0.9 * 1.5 / 3 = 0.45.
    double life = formulas.MonsterNormalHP(currLevel, isBoss) * double{reduce} *
                  formulas.caculateRudarOduvWeaponOriAttackValue(s ? s->weaponUnlockLvl : 0) * double{upgrade} / 3;
    monsterAttri.maxCurrLife = life;
    monsterAttri.monsterClass = getMonsterClass(isBoss);

    // The old walk or corpse slide has to end before the position is set, or it would keep moving
    // the reborn monster.
    engine().tweens().kill(object());
    object().setWorldPosition(spawnPos);
    fb::CharacterRig* r = rig();
    fb::Animator* anim = r ? r->animator() : nullptr;
    if (anim) {
        // A death trigger not yet consumed would otherwise fire in the new life.
        anim->resetTrigger("DieBack");
        anim->resetTrigger("DieFront");
        anim->setBool("Walk", true);
        anim->play("ReadyMelee1H");
    }
    BattleContext context(g);
    float pace = context.boost(0) * (1 + shopItem(&gameSaveData::shopAmmunition::moveSpeedAdd));
    // Ten units in 10 / pace seconds makes pace a speed in units per second. A boost of 1 and a
    // shop bonus of 0.25 give 1.25, so the walk takes 8 seconds.
    engine().tweens().moveLocalBy(object(), {-10, 0, 0}, 10.f / pace);

    if (r) {
        MonsterLookBuilder::lifeRoll roll{isBoss, monsterAttri.monsterClass, g.levelInPlay()};
        int kind = static_cast<int>(s ? s->monsterType : MONSTER_TYPE::ZOMBIE);
        monsterLookingData.randomMonsterLook(kind, roll, *r, monsterRandomColorList, engine().random());
    }
    // Computed from the remembered scale and not from the current one, so a normal monster after a
    // boss returns to its plain size.
    object().setLocalScale(isBoss ? oriScale * 1.2f : oriScale);

    // The worth comes from the life before the class scales it.
    monsterAttri.totalMoneyValue = formulas.caculateMonsterGoldWorth(
        life, g.levelInPlay(), isBoss, 1 + shopItem(&gameSaveData::shopAmmunition::moneyGetFromDieMonsterAdd), 1, 1);
    const std::vector<STGDataController::MonsterClassAttri>& table =
        isBoss ? formulas.bossMonsterClassConfig : formulas.normalMonsterClassConfig;
    // Entry 0 belongs to rare monsters, 1 to elites, 2 to normal ones.
    size_t entry = 2 - static_cast<size_t>(monsterAttri.monsterClass);
    // A table too short for the class leaves life and worth unscaled. With a life scale of 2 and a
    // money scale of 3, life doubles and the worth triples.
    if (entry < table.size()) {
        monsterAttri.maxCurrLife *= double{table[entry].lifeScale};
        monsterAttri.totalMoneyValue *= double{table[entry].moneyScale};
    }
    // Life is filled only after the class has scaled the maximum, so the monster starts full.
    // After a death, isAlive() stays false up to this line.
    monsterAttri.life = monsterAttri.maxCurrLife;
    // Derived from the worth after class scaling, so a rarer class also changes the value of each
    // coin.
    monsterAttri.coinValue = formulas.caculateMonsterDropGoldValues(monsterAttri.totalMoneyValue, false);

    BattleView* v = g.battleView();
    if (isBoss) {
        // The boss bar shows with the boss warning.
        if (v) v->hideMonsterBloodBar();
    } else {
        refreshMonsterBloodUI();
    }
    if (v) v->setBloodColor();
}

MONSTER_CLASS mergeMonsterController::getMonsterClass(bool isBoss) {
    // Drawn before the early return, so each call takes one number from the shared random source
    // even when the class is fixed.
    float x = engine().random().value();
    mergeGameController& g = game();
    if (!g.hasSaveData() || g.levelInPlay() < 2) return MONSTER_CLASS::NORMAL_M;
    const std::vector<STGDataController::MonsterClassAttri>& t =
        isBoss ? g.data().bossMonsterClassConfig : g.data().normalMonsterClassConfig;
    // The rates are cumulative thresholds.
    if (t.size() > 0 && x <= t[0].rate) return MONSTER_CLASS::RARE_M;
    // With rates 0.05 and 0.2, a draw of 0.1 is elite and a draw of 0.5 stays normal; the elite
    // share is the difference, 0.15.
    if (t.size() > 1 && x <= t[1].rate) return MONSTER_CLASS::ELITE_M;
    return MONSTER_CLASS::NORMAL_M;
}

// Puts the body back in order but gives no new life: life and the swing timer stay as they are
// until reBornMonster resets them.
void mergeMonsterController::hideMonster() {
    // The allies belong to the battle scene being left.
    finishDestoryReviveMonster();
    if (rudarOduvController* h = hero()) h->finishShadowHero();
    resetLimbs();
    if (fb::Object* dead = engine().get(deadEffect)) dead->setActive(false);
    for (fb::ObjectRef limb : randomPartList)
        if (fb::Object* o = engine().get(limb)) o->setActive(true);
    // Stops the tween first, since a running one would pull the monster away from the spawn point
    // again.
    engine().tweens().kill(object());
    object().setWorldPosition(spawnPos);
}

// ---------------------------------------------------------------- meeting the hero

void mergeMonsterController::halt() {
    engine().tweens().kill(object());
    fb::CharacterRig* r = rig();
    fb::Animator* anim = r ? r->animator() : nullptr;
    if (anim) {
        anim->setBool("Walk", false);
        if (!anim->isInState("ReadyMelee1H")) anim->setBool("Ready", true);
    }
    // The first swing comes at once and the timer adds the next after 1.5 seconds. Cancelling
    // before starting keeps a second contact from running two timers side by side.
    attackHero();
    cancelInvoke("attackHero");
    invokeRepeating("attackHero", 1.5, 1.5);
}

// Only sets an animation trigger. The parity of the frame number picks the swing: frame 301 gives
// a jab, frame 302 a slash.
void mergeMonsterController::attackHero() {
    fb::CharacterRig* r = rig();
    if (fb::Animator* anim = r ? r->animator() : nullptr)
        anim->setTrigger(engine().time().frameCount % 2 == 1 ? "Jab" : "Slash");
}

void mergeMonsterController::onTriggerEnter(fb::Collider& other) {
    fb::Object& o = other.object();
    mergeGameController& g = game();
    // Without save data no contact has an effect, not even reaching the area that ends the level.
    if (!g.hasSaveData()) return;
    const double heroAttack = g.heroAttack();
    const double heroAtkAdd = 1 + shopItem(&gameSaveData::shopAmmunition::heroAtkAdd);
    // Checked by the branches for pets, poison and extra attacks; the hero's own bullets and skill
    // go on to their hit methods without it.
    const bool heroDead = heroIs(static_cast<int>(HERO_STATUS::DEAD));
    BattleContext context(g);
    fb::Random& random = engine().random();
    const fb::Vec3 at = object().worldPosition();

    // The alive test keeps a corpse that slides past the hero from halting and swinging.
    if (o.compareTag("Hero") && isAlive()) {
        halt();
    } else if (o.compareTag("DestoryArea")) {
        context.nextLevel();
    } else if (o.compareTag("HeroBullet")) {
        monsterGetHit(heroAttack * heroAtkAdd);
    } else if (o.compareTag("HeroSkill2")) {
        monsterGetSkillHit(heroAttack * heroAtkAdd, 1);
    } else if (o.compareTag("PetBullet")) {
        float dx = random.range(-0.35f, 0.35f), dy = random.range(-0.35f, 0.35f);
        // Returning here leaves the bullet in play, since the despawn comes at the end of the
        // branch.
        if (heroDead) return;
        auto* bullet = o.getComponent<mergeNormalBullet>();
        if (!bullet) return;
        monsterGetPetHit(bullet->atk);
        if (fb::Object* effect = engine().get(bullet->effectPrefab)) {
            fb::Vec3 b = o.worldPosition();
            // The effect takes its x from the monster and its height from the bullet, each
            // scattered by up to 0.35.
            engine().pool().spawn(*effect, {at.x + dx, b.y + dy, b.z}, effect->worldRotation());
        }
        // Comes last because the hit and the effect still read the bullet's attack value and
        // position.
        engine().pool().despawn(o);
    } else if (o.compareTag("PetSkill")) {
        if (heroDead) return;
        if (auto* bullet = o.getComponent<mergeNormalBullet>()) monsterGetPetHit(bullet->atk);
        // A skill strikes once.
        if (auto* box = o.getComponent<fb::BoxCollider>()) box->setEnabled(false);
    } else if (o.compareTag("HeroDotDmg")) {
        if (heroDead) return;
        // Number of intervals in the poison's length, used to split its damage. Five seconds at
        // 0.5 give 10, so with an effect of 2 each tick deals 2 / 10 = 0.2 of the hero's attack.
        float ticks = context.duration(ABILITY_TYPE::POISON_WEAPON) / context.dotDmgInterval();
        // A poison without a length deals no ticks instead of a division by zero.
        if (ticks > 0) monsterGetDotHit(heroAttack * context.effect(ABILITY_TYPE::POISON_WEAPON) / ticks);
        // Has to be hidden after the tick: processPoisonEffect shows it again, and only a fresh
        // appearance raises this trigger once more.
        o.setActive(false);
    } else if (o.compareTag("HeroExtraAtk")) {
        float dx = random.range(-0.2f, 0.2f), dy = random.range(-0.2f, 0.2f);
        if (heroDead) return;
        auto* bullet = o.getComponent<mergeNormalBullet>();
        if (!bullet) return;
        monsterGetExtraHit(bullet->atk);
        if (fb::Object* effect = engine().get(bullet->effectPrefab)) {
            // Half the box height lifts the effect above the monster's origin, 1.5 units for a box
            // 3 high. Without a box nothing is added.
            engine().pool().spawn(*effect, {at.x + dx, at.y + dy + boxHeight() / 2, o.worldPosition().z},
                                  effect->worldRotation());
            engine().pool().despawn(o);
        }
    } else if (o.compareTag("MineTriggerArea")) {
        // The unlock is tested first, so a locked mine ability draws no random number. With a
        // chance of 0.3, a draw of 0.2 throws a mine.
        if (context.unlocked(ABILITY_TYPE::MINE_SET) && random.value() <= context.chance(ABILITY_TYPE::MINE_SET))
            if (rudarOduvController* h = hero()) h->startThrowMine();
    }
}

} // namespace forgebound

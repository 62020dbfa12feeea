// The hit operations of the monster: the hero's main hit with its rolls (miss, on-hit ability,
// triple and critical hits), the other kinds of hits, hit texts and effects, bullet holes and the
// gold some hits pay.
#include "battle/mergeMonsterController.h"

#include "battle/BattleContext.h"
#include "battle/rudarOduvController.h"
#include "platform/CharacterRig.h"

#include "core/HeroCoins.h"
#include "core/STGDataController.h"

#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/ParticleEffect.h"
#include "platform/Pool.h"
#include "platform/WorldText.h"

#include <algorithm>

namespace forgebound {

// A monster without a rig or an animator skips only the animation; callers still go on to damage
// it.
void mergeMonsterController::playHit() {
    fb::CharacterRig* r = rig();
    if (fb::Animator* anim = r ? r->animator() : nullptr) anim->play("Hit", 1);
}

// Life stops at 0: 30 life and 50 damage give 0, not -20. Each call that leaves no life runs
// destroyMonster, so the hit methods check isAlive first. They also go on to use the monster after
// this returns, for texts, effects and the blood bar, so the object must outlast the call.
void mergeMonsterController::takeDamage(double damage) {
    monsterAttri.life -= damage;
    if (monsterAttri.life <= 0) {
        monsterAttri.life = 0;
        destroyMonster();
    }
}

// An empty particles string means that switching the effect on is enough. Otherwise the named
// child's particle system is played as well, which also restarts the show when the effect object
// was already active. A missing effect or child is skipped without harm to the hit.
void mergeMonsterController::showEffect(fb::ObjectRef effectRef, const char* particles) {
    fb::Object* effect = engine().get(effectRef);
    if (!effect) return;
    effect->setActive(true);
    if (!*particles) return;
    if (fb::Object* child = effect->find(particles))
        if (auto* system = child->getComponent<fb::ParticleEffect>()) system->play();
}

// Sums quick hits of one kind into the text already showing instead of spawning one for each. With
// hits of 100 at 0 s and 50 at 0.1 s the first label changes to 150; a hit at 0.3 s gets a new
// text.
void mergeMonsterController::spawnHitText(HIT_TEXT kind, double value) {
    mergeGameController& g = game();
    // Indexed by the value of HIT_TEXT, so the order here must follow the enumerators, and a new
    // kind needs a template here too.
    fb::ObjectRef templates[] = {g.m_normalHitTextPrefab, g.m_criticalHitTextPrefab, g.m_tripleHitTextPrefab,
                                 g.m_missHitTextPrefab, g.m_poisonDotHitTextPrefab};
    fb::Object* prefab = engine().get(templates[static_cast<size_t>(kind)]);
    if (!prefab) return;
    // A quarter of a second: late in the game several bullets, pets and poison ticks land per frame.
    constexpr double kMergeSeconds = 0.25;
    const double now = engine().time().time;
    fb::Object* last = engine().get(hitTxt);
    // Only an active text of the same kind takes the sum. hitTxtTime_ keeps the time of the spawn
    // and is not moved by a merge, so a steady stream of hits still starts a fresh text about
    // every quarter second instead of feeding one forever.
    if (last && last->activeSelf() && kind == hitTxtKind_ && now - hitTxtTime_ < kMergeSeconds) {
        hitTxtValue_ += value;
        if (auto* label = last->getComponent<fb::WorldText>(); label && kind != HIT_TEXT::MISS)
            label->setText(g.data().changeBigNumToGameStr(hitTxtValue_));
        return;
    }
    // The text starts two thirds of the box height above the monster's position: a box 3 high puts
    // it 2 units up.
    fb::Vec3 at = object().worldPosition();
    fb::Object& text =
        engine().pool().spawn(*prefab, {at.x, at.y + boxHeight() * 2 / 3, at.z}, prefab->worldRotation());
    hitTxt = text.ref();
    hitTxtKind_ = kind;
    hitTxtValue_ = value;
    hitTxtTime_ = now;
    if (kind == HIT_TEXT::MISS) return;
    if (auto* label = text.getComponent<fb::WorldText>()) label->setText(g.data().changeBigNumToGameStr(value));
}

void mergeMonsterController::dropCoin(double value, float spread, bool instant) {
    mergeGameController& g = game();
    fb::Object* prefab = engine().get(coinCashPrefab);
    auto* coin = prefab ? prefab->getComponent<HeroCoins>() : nullptr;
    fb::Random& random = engine().random();
    // Both offsets are drawn before the template is checked, so a drop uses two random numbers
    // whether or not a coin can fly.
    float dx = random.range(-spread, spread), dy = random.range(-spread, spread);
    if (!coin) {
        // Without a coin template in the scene the gold is booked on the spot.
        g.gameAddMoney(value, false, MoneyReason::Kill);
        return;
    }
    fb::Vec3 at = object().worldPosition();
    fb::Object& spawned =
        engine().pool().spawn(*prefab, {at.x + dx, at.y + dy, prefab->worldPosition().z}, prefab->worldRotation());
    // The template was found to have HeroCoins above, so its copy has it too and needs no check.
    // Value and reason are set before the flight starts, because a pooled coin may still hold
    // those of its last use.
    auto* flying = spawned.getComponent<HeroCoins>();
    flying->currCoinValue = value;
    flying->reason = MoneyReason::Kill;
    if (instant)
        flying->startInstantFly();
    else
        flying->startDelayFly();
}

void mergeMonsterController::bulletHoles(double damage) {
    const auto& holes = monsterBulletEffectAtribs.bulletHoles;
    const auto& blood = monsterBulletEffectAtribs.bulletBloodEffects;
    // Leaving here on an empty list also protects the draw and the division by n below.
    if (blood.empty()) return;
    size_t n = blood.size();
    size_t i = static_cast<size_t>(engine().random().range(0, static_cast<int>(n)));
    if (fb::Object* b = engine().get(blood[i]); b && !b->activeSelf()) b->setActive(true);
    // One index serves both lists: the blood effect shows on any hit, the hole at the same index
    // only for damage of at least an nth of the full life. With 1000 life and 5 blood effects that
    // is 200. The hole list may be shorter, hence the bounds check.
    if (damage >= monsterAttri.maxCurrLife / static_cast<double>(n) && i < holes.size())
        if (fb::Object* h = engine().get(holes[i]); h && !h->activeSelf()) h->setActive(true);
}

// ---------------------------------------------------------------- the main hit

void mergeMonsterController::monsterGetHit(double attackValue) {
    if (!isAlive() || !heroIs(static_cast<int>(HERO_STATUS::FIGHT))) return;
    mergeGameController& g = game();
    const gameSaveData::heroAttribute& heroValues = g.heroValues();
    const gameSaveData::shopAmmunition& shop = g.ammunitionBonuses();
    BattleContext context(g);
    fb::Random& random = engine().random();

    // A draw above the accuracy misses, so 0.9 misses about one hit in ten. A miss leaves before
    // the ability is picked: no damage, effect or gold comes of it.
    if (random.value() > heroValues.accuracy) {
        spawnHitText(HIT_TEXT::MISS, 0);
        refreshMonsterBloodUI();
        return;
    }
    playHit();
    // The bonuses multiply one another and do not add up. An attack of 100 with a boost of 1, no
    // scene bonus and two unlocked weapons at 0.1 each gives 100 * 1.1 * 1.1 = 121.
    double a = double{context.boost(0)} * attackValue * double{1 + sceneAtkBonus()};
    for (ABILITY_TYPE t : {ABILITY_TYPE::ICE_WEAPON, ABILITY_TYPE::LIGHTING_WEAPON, ABILITY_TYPE::FIRE_WEAPON,
                           ABILITY_TYPE::POISON_WEAPON})
        if (context.unlocked(t)) a *= double{1 + context.baseAtkAdd(t)};
    if (context.unlocked(ABILITY_TYPE::WEAPON_ORI_ATK_BONUS))
        a *= double{1 + context.effect(ABILITY_TYPE::WEAPON_ORI_ATK_BONUS)};

    // At most one ability is acted on per hit. Its changes to the damage are provisional, since a
    // triple or critical roll further down replaces the value of a.
    const ABILITY_TYPE picked = context.pickHitAbility();
    monsterCurrHitAbilityAttribs = picked;
    switch (picked) {
    case ABILITY_TYPE::HEADSHOT:
        // A boss is spared the deadly shot and keeps the damage worked out so far. Other monsters
        // take their full life as damage, whatever life they have left.
        if (!monsterAttri.isBoss) {
            a = monsterAttri.maxCurrLife;
            showEffect(headShotEffect, "");
        }
        break;
    // The coin is worth the damage as it stands here; a later triple or critical roll does not
    // change it.
    case ABILITY_TYPE::DROP_MONEY: dropCoin(a, 0.4f, true); break;
    case ABILITY_TYPE::MISSILE_AID: context.startMissileExtraAid(); break;
    case ABILITY_TYPE::PET_FURY: context.petsFury(); break;
    case ABILITY_TYPE::POISON_WEAPON:
        // A frozen monster cannot be poisoned, and in the ice case below it is not frozen again
        // while the first freeze lasts.
        if (!currMonsterDebuffStatus.isFreezed) startPoison();
        break;
    case ABILITY_TYPE::LIGHTING_WEAPON:
        showEffect(lightingEffect, "");
        // Lightning adds a share of the full life, while fire multiplies the damage. With 1000
        // life and an effect of 0.05 it adds 50, however weak the attack is.
        a += monsterAttri.maxCurrLife * double{context.effect(ABILITY_TYPE::LIGHTING_WEAPON)};
        break;
    case ABILITY_TYPE::FIRE_WEAPON:
        showEffect(fireEffect, "");
        a *= double{context.effect(ABILITY_TYPE::FIRE_WEAPON)};
        break;
    case ABILITY_TYPE::ICE_WEAPON:
        if (!currMonsterDebuffStatus.isFreezed) startFreeze(context);
        break;
    case ABILITY_TYPE::GRENADE_THROW:
        if (rudarOduvController* h = hero()) h->startThrowGrenade();
        break;
    default: break;
    }

    // Both rolls are drawn before the branches, so each hit that lands uses the same two numbers
    // here, whichever branch wins.
    float c = random.value();
    float t = random.value();
    float k = context.unlocked(ABILITY_TYPE::CRITICAL_BONUS) ? 1 + context.effect(ABILITY_TYPE::CRITICAL_BONUS) : 1.f;
    // The triple roll is tested first and wins when both would succeed. A base rate of 0.05 with a
    // shop bonus of 0.2 gives a chance of 0.06.
    if (t <= g.heroBasicSettings.heroTripleAtkRate * (1 + shop.doubleAtkRateAdd.value)) {
        // A triple hit is three plain hits: no boost, bonus or picked effect.
        a = attackValue * 3;
        spawnHitText(HIT_TEXT::TRIPLE, a);
        showEffect(tripleHitEffect, "bloodCritical");
    } else if (c <= context.boost(2) * (k * heroValues.heroCriticalRate) * (1 + shop.criticalRateAdd.value)) {
        // Critical damage starts again from attackValue, so the scene, weapon and picked ability
        // changes to a are dropped. An attack of 100 with a critical boost of 2, a plain boost of
        // 1 and a shop bonus of 0.5 deals 300.
        a = double{heroValues.heroCriticalDamageBoost} * attackValue * double{context.boost(0)} *
            double{1 + shop.criticalDamageAdd.value};
        spawnHitText(HIT_TEXT::CRITICAL, a);
        showEffect(criticalHitEffect, "bloodCritical");
    } else if (picked == ABILITY_TYPE::HEADSHOT || picked == ABILITY_TYPE::LIGHTING_WEAPON ||
               picked == ABILITY_TYPE::FIRE_WEAPON) {
        // These picks borrow the critical text but not the critical effect, since they have
        // effects of their own.
        spawnHitText(HIT_TEXT::CRITICAL, a);
    } else {
        spawnHitText(HIT_TEXT::NORMAL, a);
        showEffect(hitEffect, "blood");
    }

    // The steps after this also run for the killing blow, so the last hit can still tear off limbs
    // and pay gold.
    takeDamage(a);
    const gameSaveData::equipNormalAttribute& weapon = heroValues.heroEquipment.weaponCurrUse;
    if (weapon.type == EQUIPMENT_SPRITE_TYPE::FIREARM_WEAPON_1H ||
        weapon.type == EQUIPMENT_SPRITE_TYPE::FIREARM_WEAPON_2H)
        bulletHoles(a);
    if (weapon.ID >= 6) dismember(a, false);
    // This is separate from the DROP_MONEY pick, so one hit can drop two coins. This one is worth
    // the final damage.
    if (context.hitGetMoney()) dropCoin(a, 0.4f, true);
    refreshMonsterBloodUI();
}

// ---------------------------------------------------------------- the other hits

void mergeMonsterController::monsterGetExtraHit(double attackValue) {
    // Unlike the main hit, this one does not ask whether the hero is fighting, and it rolls
    // neither miss nor critical. Damage below 1 is raised to 1, so a weak source still wears the
    // monster down: 0.3 counts as 1.
    if (!isAlive()) return;
    playHit();
    double v = std::max(attackValue * double{1 + sceneAtkBonus()}, 1.0);
    takeDamage(v);
    spawnHitText(HIT_TEXT::CRITICAL, v);
    if (game().wornItems().weaponCurrUse.ID >= 6) dismember(v, false);
    refreshMonsterBloodUI();
}

// Uses the same formula and floor of 1 as the extra hit, but shows the poison text and never tears
// off limbs.
void mergeMonsterController::monsterGetDotHit(double attackValue) {
    if (!isAlive()) return;
    playHit();
    double v = std::max(attackValue * double{1 + sceneAtkBonus()}, 1.0);
    takeDamage(v);
    spawnHitText(HIT_TEXT::POISON, v);
    refreshMonsterBloodUI();
}

void mergeMonsterController::monsterGetPetHit(double attackValue) {
    if (!isAlive()) return;
    BattleContext context(game());
    playHit();
    // Pet damage takes the hero's boost as well as the scene bonus, and has no floor of 1.
    double v = double{context.boost(0)} * attackValue * double{1 + sceneAtkBonus()};
    takeDamage(v);
    if (context.unlocked(ABILITY_TYPE::PET_HIT_MONEY) &&
        engine().random().value() <= context.chance(ABILITY_TYPE::PET_HIT_MONEY))
        dropCoin(v, 0.4f, true);
    spawnHitText(HIT_TEXT::NORMAL, v);
    showEffect(hitEffect, "blood");
    refreshMonsterBloodUI();
}

// The scene bonus plays no part in skill damage. Skill 1 is scaled by the sum of its base boost
// and the shop's addition: 2 and 0.5 turn 100 into 250. Other indexes keep the attack value, and
// the skill bonus then applies to each of them.
void mergeMonsterController::monsterGetSkillHit(double attackValue, int skillIndex) {
    if (!isAlive() || !heroIs(static_cast<int>(HERO_STATUS::FIGHT))) return;
    mergeGameController& g = game();
    BattleContext context(g);
    // One draw is made and not used, so the stream of numbers stays as the game was balanced.
    engine().random().value();
    playHit();
    double v = attackValue;
    if (skillIndex == 1) v *= double{context.boostBaseValue(1) + g.ammunitionBonuses().airStrikeDamageAdd.value};
    if (context.unlocked(ABILITY_TYPE::SKILL_ATK_BONUS)) v *= double{1 + context.effect(ABILITY_TYPE::SKILL_ATK_BONUS)};
    takeDamage(v);
    spawnHitText(HIT_TEXT::CRITICAL, v);
    showEffect(criticalHitEffect, "bloodCritical");
    dismember(v, true);
    if (context.hitGetMoney()) dropCoin(v, 0.4f, true);
    refreshMonsterBloodUI();
}

} // namespace forgebound

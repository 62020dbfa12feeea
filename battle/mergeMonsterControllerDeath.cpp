// The monster's debuffs (poison ticks, freeze), its limbs falling off under big hits, and its
// death with the rewards of the kill.
#include "battle/mergeMonsterController.h"

#include "battle/BattleContext.h"
#include "battle/mergeMonsterDropPartsController.h"
#include "battle/mergeMonsterRevieCloneController.h"
#include "battle/rudarOduvController.h"
#include "platform/CharacterRig.h"

#include "core/BattleView.h"
#include "core/STGDataController.h"

#include "platform/Animator.h"
#include "platform/Body.h"
#include "platform/BoxCollider.h"
#include "platform/Engine.h"
#include "platform/SpriteRenderer.h"
#include "platform/Tweens.h"

namespace forgebound {
namespace {

// Rows of the limb table: remaining life ratio at most, damage ratio at least, weapon level
// needed (0: any), and the positions in the shuffled limb list that fall. The thresholds are
// single-precision values.
struct limbRow {
    float lifeRatio, damageRatio;
    int32_t weaponID;
    std::vector<size_t> positions;
};
// Order matters: the first row that fits wins, so rows run from the lowest life ratio up. At 5%
// life a hit of 35% fits all four rows, yet only positions 0 and 1 fall. No position appears in
// two rows.
const limbRow kLimbRows[] = {
    {0.1f, 0.3f, 15, {0, 1}},
    {0.3f, 0.25f, 12, {2}},
    {0.5f, 0.2f, 8, {3}},
    {0.7f, 0.15f, 0, {4}},
};

} // namespace

// ---------------------------------------------------------------- poison and freeze

void mergeMonsterController::startPoison() {
    // A new poisoning starts the old one over. Without the cancel, two timers would advance
    // poisonElapsed and end the poison too early.
    cancelInvoke("processPoisonEffect");
    currMonsterDebuffStatus.isPoisoned = true;
    poisonElapsed = 0;
    if (fb::Object* effect = engine().get(poisonEffect)) effect->setActive(true);
    float interval = BattleContext(game()).dotDmgInterval();
    // The interval is also the first delay, so the first tick comes one interval after the hit and
    // not with it.
    invokeRepeating("processPoisonEffect", interval, interval);
}

void mergeMonsterController::processPoisonEffect() {
    BattleContext context(game());
    // Time is counted in whole intervals per call, not measured, so the timer must run at this
    // same interval.
    poisonElapsed += context.dotDmgInterval();
    fb::Object* effect = engine().get(poisonEffect);
    fb::Object* area = effect ? effect->find("atkArea") : nullptr;
    // Tested before the area is shown: the call that reaches the duration only cleans up and deals
    // no damage.
    if (poisonElapsed >= context.duration(ABILITY_TYPE::POISON_WEAPON)) {
        cancelInvoke("processPoisonEffect");
        poisonElapsed = 0;
        if (area) area->setActive(false);
        if (effect) effect->setActive(false);
        currMonsterDebuffStatus.isPoisoned = false;
        return;
    }
    // The area is tagged "HeroDotDmg": appearing inside the monster's trigger deals one tick,
    // and the trigger handler hides it again.
    if (area && !area->activeSelf()) area->setActive(true);
}

void mergeMonsterController::startFreeze(const BattleContext& context) {
    // A second freeze restarts the wait. With a duration of 3 seconds and a new freeze after 2,
    // the monster thaws at 5; the old timer would have thawed it at 3.
    cancelInvoke("finishIceEffect");
    if (fb::Object* effect = engine().get(iceEffect)) effect->setActive(true);
    currMonsterDebuffStatus.isFreezed = true;
    fb::CharacterRig* r = rig();
    // The ability's effect value is used directly as animation speed, so 0.5 plays at half speed
    // and 0 stands still. The movement tween is not touched here.
    if (fb::Animator* anim = r ? r->animator() : nullptr) anim->setSpeed(context.effect(ABILITY_TYPE::ICE_WEAPON));
    invoke("finishIceEffect", context.duration(ABILITY_TYPE::ICE_WEAPON));
}

// Runs from its timer and also directly from destroyMonster, where resetting the speed to 1 keeps
// the death animation from playing at the frozen rate.
void mergeMonsterController::finishIceEffect() {
    if (fb::Object* effect = engine().get(iceEffect)) effect->setActive(false);
    currMonsterDebuffStatus.isFreezed = false;
    fb::CharacterRig* r = rig();
    if (fb::Animator* anim = r ? r->animator() : nullptr) anim->setSpeed(1);
}

// ---------------------------------------------------------------- limbs

void mergeMonsterController::dismember(double damage, bool anyWeapon) {
    // Guards the two divisions below.
    if (monsterAttri.maxCurrLife <= 0) return;
    // Narrowed to float so that values on a threshold compare as equal. With 70 of 100 life left
    // the ratio is exactly 0.7f and fits the last row; as a double, 0.7 is slightly larger than
    // 0.7f and would miss it.
    float r = static_cast<float>(monsterAttri.life / monsterAttri.maxCurrLife);
    // Measured against full life, not against what is left.
    float d = static_cast<float>(damage / monsterAttri.maxCurrLife);
    int32_t weaponID = game().wornItems().weaponCurrUse.ID;
    for (const limbRow& row : kLimbRows) {
        if (!(r <= row.lifeRatio && d >= row.damageRatio)) continue;
        // A weapon too weak for the matching row ends the search instead of trying a later one. At
        // 25% life, a hit of 26% matches the second row; weapon 12 drops position 2, weapon 9
        // drops nothing although the third row would accept it.
        if (!anyWeapon && weaponID < row.weaponID) return;
        for (size_t p : row.positions) dropLimb(p);
        return;
    }
}

void mergeMonsterController::dropLimb(size_t position) {
    if (position >= randomPartList.size()) return;
    fb::Object* limb = engine().get(randomPartList[position]);
    fb::Object* group = engine().get(monsterDropableParts.dropPartsGroup);
    // An inactive limb has already fallen, so the same position cannot drop twice in one life.
    if (!limb || !group || !limb->activeInHierarchy()) return;
    fb::Vec3 at = limb->worldPosition();
    float rotation = limb->worldRotation();
    fb::Vec3 scale = limb->worldScale();
    // Copied while the limb is still active; hiding the limb first would make the copy inactive
    // too.
    fb::Object& copy = engine().instantiate(*limb, group);
    copy.setWorldPosition(at);
    // Turns the world angle into one relative to the group: a limb at 90 degrees under a group at
    // 30 gets 60 and still looks the same.
    copy.setLocalRotation(rotation - group->worldRotation());
    // The world scale is written as a local one, so the size is kept as long as the group itself
    // is unscaled.
    copy.setLocalScale(scale);
    limb->setActive(false);
    auto* sprite = copy.getComponent<fb::SpriteRenderer>();
    copy.addComponent<fb::Body>();
    auto& box = copy.addComponent<fb::BoxCollider>();
    box.setSize(sprite ? sprite->size() : fb::Vec2{0.3f, 0.3f});
    // As a trigger the piece reports contacts without pushing other bodies.
    box.setTrigger(true);
    copy.addComponent<mergeMonsterDropPartsController>();
    // resetLimbs destroys what is in this list; a copy left out would stay in the scene after the
    // next rebirth.
    monsterDropableParts.newPartsList.push_back(copy.ref());
}

// ---------------------------------------------------------------- death

void mergeMonsterController::destroyMonster() {
    mergeGameController& g = game();
    BattleContext context(g);
    // Comes before monstersKilled() is read for the MonsterKilled event below.
    g.countKill();

    // The timers stop before anything else changes, so no tick or swing reaches the corpse and no
    // late thaw runs in the next life.
    cancelInvoke("processPoisonEffect");
    cancelInvoke("finishIceEffect");
    cancelInvoke("attackHero");
    fb::CharacterRig* r = rig();
    fb::Animator* anim = r ? r->animator() : nullptr;
    if (anim) {
        anim->setBool("Walk", false);
        anim->setTrigger(engine().time().frameCount % 2 == 1 ? "DieFront" : "DieBack");
    }
    if (fb::Object* dead = engine().get(deadEffect)) dead->setActive(true);

    payDeathRewards(context);

    if (currMonsterDebuffStatus.isPoisoned) {
        poisonElapsed = 0;
        if (fb::Object* effect = engine().get(poisonEffect)) effect->setActive(false);
        currMonsterDebuffStatus.isPoisoned = false;
    }
    if (currMonsterDebuffStatus.isFreezed) finishIceEffect();

    // The walk tween has to end first, or it would move the body together with the slide.
    engine().tweens().kill(object());
    // Same pace as the walk, but ten units take 15 / pace seconds: at a pace of 1.5 the corpse
    // needs 10 seconds for one slide.
    slideCorpse(context.boost(0) * (1 + shopItem(&gameSaveData::shopAmmunition::moveSpeedAdd)));
    if (anim) anim->play("voidAction", 1);

    rudarOduvController* h = hero();
    if (h) h->heroStart();

    const gameSaveData::shopAmmunition& shop = g.ammunitionBonuses();
    // The box field starts at 0, meaning no box; the boss branch fills it in, which is why the
    // event is published only after that branch.
    MonsterKilled killed{monsterAttri.isBoss, static_cast<int32_t>(monsterAttri.monsterClass), g.monstersKilled(), 0};
    if (monsterAttri.isBoss) {
        float f = context.unlocked(ABILITY_TYPE::DROP_BOX_RATE_BONUS)
                      ? 1 + context.effect(ABILITY_TYPE::DROP_BOX_RATE_BONUS)
                      : 1.f;
        g.events().publish(BossFightEnded{true, g.sceneInPlay(), g.levelInPlay()});
        // The ability scales the shop's rate: an effect of 0.5 and a shop value of 0.2 pass 1.5 *
        // 0.2 = 0.3.
        killed.dropBox = g.data().caculateMergeMonsterBossDropItem(f * shop.bossBoxDropRateAdd.value);
        if (killed.dropBox > 0) {
            // The drop result counts from 1 while the stored list counts from 0, so box 3 is saved
            // as 2. The view and the event get the unshifted number.
            g.bossBoxes().push_back(killed.dropBox - 1);
            if (BattleView* v = g.battleView()) v->showMonsterBossDieBoxDropEffect(killed.dropBox);
        }
        if (h) h->heroVictoryAction();
    }
    g.events().publish(killed);

    // At most one ally exists at a time. While one is still there, this kill makes no new one and
    // the corpse slides on as usual.
    if (context.unlocked(ABILITY_TYPE::TRANSFOR_MONSTER) &&
        engine().random().value() <= context.chance(ABILITY_TYPE::TRANSFOR_MONSTER) &&
        !engine().get(monsterReviveClone)) {
        // The ally copies the monster's present position, so it must be made before the next level
        // sends the monster back to its spawn point.
        startReviveMonster(monsterAttri.isBoss);
        context.nextLevel();
    }
}

void mergeMonsterController::payDeathRewards(const BattleContext& context) {
    mergeGameController& g = game();
    float gold = context.unlocked(ABILITY_TYPE::GOLD_WEAPON) ? 1 + context.effect(ABILITY_TYPE::GOLD_WEAPON) : 1.f;
    const double worth = double{gold} * monsterAttri.totalMoneyValue;
    int32_t coins = g.data().caculateMonsterDieGoldDropNum(worth);
    // The coin count stops at ten, so the golden weapon's bonus also goes into each coin's value;
    // without the bonus this is the life's own coinValue.
    double coinValue = gold == 1.f ? monsterAttri.coinValue : g.data().caculateMonsterDropGoldValues(worth, false);
    // The factors multiply: a coin value of 10, doubled by the surprise and with a scene bonus of
    // 1.5, makes each coin worth 30.
    double each = coinValue * (context.isSurpriseDoubleMonsterMoney() ? 2 : 1) * double{sceneCashBonus()};
    for (int32_t i = 0; i < coins; ++i) dropCoin(each, 0.8f, false);

    if (context.unlocked(ABILITY_TYPE::DIAMOND_DROP) &&
        engine().random().value() <= context.chance(ABILITY_TYPE::DIAMOND_DROP)) {
        fb::Vec3 at = object().worldPosition();
        // The cast cuts off the fraction, so an effect of 2.9 gives 2 gems.
        context.spawnGems(static_cast<int>(context.effect(ABILITY_TYPE::DIAMOND_DROP)), at.x, at.y);
    }
    if (context.unlocked(ABILITY_TYPE::SHADOW) && engine().random().value() <= context.chance(ABILITY_TYPE::SHADOW))
        if (rudarOduvController* h = hero()) h->startShadowHero();
}

void mergeMonsterController::slideCorpse(float pace) {
    // The callback may run after this component is gone, so it holds a reference that can be
    // checked instead of a raw this pointer. The engine is captured by reference and has to
    // outlive the tween.
    fb::ComponentRef<mergeMonsterController> self = refAs<mergeMonsterController>();
    fb::Engine& e = engine();
    engine().tweens().moveLocalBy(object(), {-10, 0, 0}, 15.f / pace).onComplete([self, &e, pace] {
        // A monster killed before it reached the hero (by a pet, the drone, a mine) ends one slide
        // short of "DestoryArea"; its corpse slides on until it gets there. Arriving rebirths the
        // monster, which stops the slide.
        if (auto* m = e.get(self); m && !m->isAlive()) m->slideCorpse(pace);
    });
}

void mergeMonsterController::startReviveMonster(bool isBoss) {
    // Called while an ally exists, the method makes no second one and only starts its remaining
    // time over.
    cancelInvoke("finishDestoryReviveMonster");
    if (!engine().get(monsterReviveClone)) {
        mergeGameController& g = game();
        fb::Object& clone = engine().instantiate(object(), g.object(g.monsterGroup));
        clone.setLocalPosition(object().localPosition());
        clone.setLocalRotation(object().localRotation());
        // The copy must not act as the battle's monster, nor touch the hero as one before its
        // first frame; its own ally controller drives it.
        if (auto* copy = clone.getComponent<mergeMonsterController>()) copy->setEnabled(false);
        if (auto* box = clone.getComponent<fb::BoxCollider>()) box->setEnabled(false);
        // The clone carries no record of which kill it came from, so the boss flag is handed to
        // its new controller here.
        clone.addComponent<mergeMonsterRevieCloneController>().isBossRvive = isBoss;
        if (fb::Object* mark = clone.find("reviveGroup/transformRevive")) mark->setActive(true);
        monsterReviveClone = clone.ref();
    }
    invoke("finishDestoryReviveMonster", BattleContext(game()).duration(ABILITY_TYPE::TRANSFOR_MONSTER));
}

// Serves both the timer and a direct call when the scene is left. Cancelling first keeps a
// leftover timer from destroying a later ally, and with no ally present the call does nothing
// more.
void mergeMonsterController::finishDestoryReviveMonster() {
    cancelInvoke("finishDestoryReviveMonster");
    if (fb::Object* clone = engine().get(monsterReviveClone)) engine().destroy(*clone);
    // Cleared so that the checks in destroyMonster and startReviveMonster see the place as free.
    monsterReviveClone = {};
}

} // namespace forgebound

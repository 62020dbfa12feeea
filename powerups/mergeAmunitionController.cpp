/*
 * Draws a weighted item from an ammunition box and applies it: most items raise a bonus in the
 * save data at once, while gold and gems are queued and appear later as pickups. getAmunitions()
 * is the entry for a box of any kind and runs drawItem(), then applyItem(); buyAmunitionBox()
 * charges gems before it gets there. Money passes through specialToGetMoneyAndDiamond() into
 * payouts_, which payDue() empties as the times come. Removing an opened boss box is a separate
 * step, finishOpenDropBox(). The bonus tables and step() share one index, the item type minus 2,
 * and must stay in the same order.
 */
#include "powerups/mergeAmunitionController.h"

#include "core/BattleStage.h"
#include "core/GameView.h"
#include "core/HeroCoins.h"
#include "core/STGDataController.h"
#include "core/mergeGameController.h"
#include "powerups/rudarOduvSkillController.h"

#include "platform/Engine.h"
#include "platform/Pool.h"
#include "platform/Time.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace forgebound {
namespace {

// The bonus records of the save data in the order of the item types 2 to 15.
constexpr std::array<gameSaveData::shopAmmunitionItem gameSaveData::shopAmmunition::*, kAmmunitionBonusCount>
    kBonusMembers = {
        &gameSaveData::shopAmmunition::violentDurationAdd,
        &gameSaveData::shopAmmunition::airStrikeDamageAdd,
        &gameSaveData::shopAmmunition::furyDurationAdd,
        &gameSaveData::shopAmmunition::criticalRateAdd,
        &gameSaveData::shopAmmunition::criticalDamageAdd,
        &gameSaveData::shopAmmunition::doubleAtkRateAdd,
        &gameSaveData::shopAmmunition::moveSpeedAdd,
        &gameSaveData::shopAmmunition::bossDurationAdd,
        &gameSaveData::shopAmmunition::moneyGetFromDieMonsterAdd,
        &gameSaveData::shopAmmunition::bossBoxDropRateAdd,
        &gameSaveData::shopAmmunition::heroAtkAdd,
        &gameSaveData::shopAmmunition::heroDefenseAdd,
        &gameSaveData::shopAmmunition::reduceNomalMonsterLifePercent,
        &gameSaveData::shopAmmunition::reduceBossMonsterLifePercent,
};

// Entry k must name the member at place k of kBonusMembers; writeSummary() pairs the two by index,
// so a swap would report one bonus under another's name.
constexpr std::array<const char*, kAmmunitionBonusCount> kBonusNames = {"violentDurationAdd",
                                                                        "airStrikeDamageAdd",
                                                                        "furyDurationAdd",
                                                                        "criticalRateAdd",
                                                                        "criticalDamageAdd",
                                                                        "doubleAtkRateAdd",
                                                                        "moveSpeedAdd",
                                                                        "bossDurationAdd",
                                                                        "moneyGetFromDieMonsterAdd",
                                                                        "bossBoxDropRateAdd",
                                                                        "heroAtkAdd",
                                                                        "heroDefenseAdd",
                                                                        "reduceNomalMonsterLifePercent",
                                                                        "reduceBossMonsterLifePercent"};

// Gold multiplier and gem count ranges of the three boss boxes, by kind: [low, high).
constexpr int kGoldFactor[3][2] = {{100, 150}, {150, 230}, {230, 350}};
// The upper bounds are exclusive: the third kind gives 20 to 29 gems.
constexpr int kGems[3][2] = {{6, 10}, {10, 18}, {20, 30}};

// Seconds between the draw and the appearance of the pickups.
constexpr float kPayoutDelay = 2;
// Largest offset of a pickup from the controller's position, on each axis and in both directions.
constexpr float kSpread = 0.8f;

} // namespace

void mergeAmunitionController::shopAmmunitionBaseParm::fields(fb::Fields& f) {
    f("violentDurationAddBase", violentDurationAddBase)("airStrikeDamageAddBase", airStrikeDamageAddBase);
    f("furyDurationAddBase", furyDurationAddBase)("criticalRateAddBase", criticalRateAddBase);
    f("criticalDamageAddBase", criticalDamageAddBase)("doubleAtkRateAddBase", doubleAtkRateAddBase);
    f("moveSpeedAddBase", moveSpeedAddBase)("bossDurationAddBase", bossDurationAddBase);
    f("moneyGetFromDieMonsterAddBase", moneyGetFromDieMonsterAddBase)("bossBoxDropRateAddBase", bossBoxDropRateAddBase);
    f("heroAtkAddBase", heroAtkAddBase)("heroDefenseAddBase", heroDefenseAddBase);
    f("reduceNomalMonsterLifePercentBase", reduceNomalMonsterLifePercentBase)("reduceBossMonsterLifePercentBase",
                                                                              reduceBossMonsterLifePercentBase);
}

float mergeAmunitionController::shopAmmunitionBaseParm::step(int k) const {
    // Same order as kBonusMembers. Item type 5 gives k = 3, which is criticalRateAddBase here and
    // criticalRateAdd in the save data.
    const float steps[kAmmunitionBonusCount] = {violentDurationAddBase,
                                                airStrikeDamageAddBase,
                                                furyDurationAddBase,
                                                criticalRateAddBase,
                                                criticalDamageAddBase,
                                                doubleAtkRateAddBase,
                                                moveSpeedAddBase,
                                                bossDurationAddBase,
                                                moneyGetFromDieMonsterAddBase,
                                                bossBoxDropRateAddBase,
                                                heroAtkAddBase,
                                                heroDefenseAddBase,
                                                reduceNomalMonsterLifePercentBase,
                                                reduceBossMonsterLifePercentBase};
    // An index outside the table adds nothing instead of reading past the array.
    return k >= 0 && k < kAmmunitionBonusCount ? steps[k] : 0;
}

mergeAmunitionController::mergeAmunitionController() {
    // Binds the name that specialToGetMoneyAndDiamond() passes to invoke(). The delayed call
    // therefore runs payDue(), not the method of that name, and the two strings must stay equal.
    method("specialToGetMoneyAndDiamond", &mergeAmunitionController::payDue);
}

void mergeAmunitionController::fields(fb::Fields& f) {
    f("coinCashPrefab", coinCashPrefab)("diamondPrefab", diamondPrefab)("buyOpenBoxValue", buyOpenBoxValue);
    f("openDropBoxDiamondValue", openDropBoxDiamondValue_)("shopAmunitionBasePara", shopAmunitionBasePara);
    f("shopAumunitionBox", shopAumunitionBox)("currOpenBoxSelectIndex", currOpenBoxSelectIndex_);
    if (!f.reading()) return;
    // A box kind without contents cannot be drawn from, and every kind is opened somewhere.
    if (shopAumunitionBox.size() != kAmmunitionBoxKinds)
        f.addError(f.path() + ".shopAumunitionBox", "needs the 4 box kinds (bronze, silver, gold, bought), has " +
                                                        std::to_string(shopAumunitionBox.size()));
    for (size_t k = 0; k < shopAumunitionBox.size(); ++k) {
        std::string at = f.path() + ".shopAumunitionBox[" + std::to_string(k) + "].attri";
        // drawItem() falls back to the first content, so an empty list would leave it nothing to
        // return.
        if (shopAumunitionBox[k].attri.empty()) f.addError(at, "a box needs at least one content");
        for (size_t j = 0; j < shopAumunitionBox[k].attri.size(); ++j) {
            const shopAmmunitionItemAttri& item = shopAumunitionBox[k].attri[j];
            std::string entry = at + "[" + std::to_string(j) + "]";
            int32_t type = static_cast<int32_t>(item.type);
            if (type < 0 || type > 15) f.addError(entry + ".type", "no item type " + std::to_string(type));
            // Written as a negated comparison so that NaN is rejected too; a plain test for less
            // than 0 would let it through and spoil the running total of the draw.
            if (!(item.showRate >= 0)) f.addError(entry + ".showRate", "a weight cannot be negative");
        }
    }
    if (buyOpenBoxValue < 0) f.addError(f.path() + ".buyOpenBoxValue", "a price cannot be negative");
}

// Tells only whether the controller exists. Callers that touch saved values test hasSaveData()
// themselves.
mergeGameController* mergeAmunitionController::game() const { return engine().singleton<mergeGameController>(); }

gameSaveData::shopAmmunitionItem* mergeAmunitionController::bonusOf(gameSaveData::shopAmmunition& bonuses,
                                                                    AMUNITION_BOX_ITEM_TYPE type) {
    // Types 2 to 15 map to 0 to 13. The money types fall below 2, give a negative index and get
    // nullptr, as they have no bonus record.
    int k = static_cast<int>(type) - 2;
    if (k < 0 || k >= kAmmunitionBonusCount) return nullptr;
    // Points into the record passed in, so writing through it changes the caller's bonuses
    // directly.
    return &(bonuses.*kBonusMembers[static_cast<size_t>(k)]);
}

const std::array<const char*, kAmmunitionBonusCount>& mergeAmunitionController::bonusNames() { return kBonusNames; }

// ---------------------------------------------------------------- drawing and giving

AMUNITION_BOX_ITEM_TYPE mergeAmunitionController::drawItem(int32_t boxType) {
    // Needs a valid box kind with at least one content; getAmunitions() checks both before
    // calling.
    const std::vector<shopAmmunitionItemAttri>& list = shopAumunitionBox[static_cast<size_t>(boxType)].attri;
    float remaining = 0;
    for (const shopAmmunitionItemAttri& item : list) remaining += item.showRate;
    fb::Random& random = engine().random();
    for (const shopAmmunitionItemAttri& item : list) {
        // Each item is weighed against what is left. Rates 5, 3 and 2 give the first 5/10, the
        // second half of the time 3/5, so 30% overall, and the last the remaining 20%. Rates need
        // not add up to any fixed sum.
        if (random.range(0.f, remaining) < item.showRate) return item.type;
        remaining -= item.showRate;
    }
    // Catches a draw in which no item won, for example through rounding of the remaining weight.
    return list.front().type;
}

void mergeAmunitionController::getAmunitions(int32_t boxType) {
    mergeGameController* g = game();
    if (!g || !g->hasSaveData() || boxType < 0 || static_cast<size_t>(boxType) >= shopAumunitionBox.size() ||
        shopAumunitionBox[static_cast<size_t>(boxType)].attri.empty())
        return;
    AMUNITION_BOX_ITEM_TYPE type = drawItem(boxType);
    // The serial goes up with each draw, so a reader can tell two equal results in a row apart.
    // The amount is the gold or gems on their way, and 0 for a bonus.
    lastDrawn = {static_cast<int32_t>(type), applyItem(*g, boxType, type), lastDrawn.serial + 1};
    // Comes after the item is applied, so the refreshed display can pick up the new values.
    if (GameView* u = g->view()) u->refreshGameStatusIndicatorUI();
}

double mergeAmunitionController::applyItem(mergeGameController& g, int32_t boxType, AMUNITION_BOX_ITEM_TYPE type) {
    fb::Random& random = engine().random();
    // Only kinds below kBoughtBox have a row in the gold and gem range tables, so this flag also
    // guards those lookups.
    const bool bossBox = boxType < kBoughtBox;
    if (type == AMUNITION_BOX_ITEM_TYPE::GET_MONEY) {
        const MonsterStage* monster = g.monsterStage();
        // Gold is priced by a monster's life: that of the monster stage when there is one,
        // otherwise the normal monster's for the level in play.
        double life = monster ? monster->maxCurrLife() : g.data().MonsterNormalHP(g.levelInPlay(), false);
        double worth = g.data().caculateMonsterGoldWorth(life, g.levelInPlay(), false, 1, 1, 1);
        // The factor is a whole number. For the first kind a worth of 40 and a draw of 120 give
        // 4800 gold, and 149 is the highest factor possible.
        if (bossBox) worth *= random.range(kGoldFactor[boxType][0], kGoldFactor[boxType][1]);
        // The bought box pays the gold its notice shows, as the boss boxes do.
        specialToGetMoneyAndDiamond(0, worth, kPayoutDelay);
        // The amount is only scheduled at this point; it reaches the player once payDue() has run.
        return worth;
    }
    if (type == AMUNITION_BOX_ITEM_TYPE::GET_DIAMOND) {
        int gems = bossBox ? random.range(kGems[boxType][0], kGems[boxType][1]) : 0;
        if (gems > 0) specialToGetMoneyAndDiamond(1, gems, kPayoutDelay);
        return gems;
    }
    gameSaveData::shopAmmunitionItem* bonus = bonusOf(g.ammunitionBonuses(), type);
    if (!bonus) return 0;
    // Steps accumulate in the saved value: with a step of 0.05, three draws give 0.15 and level 3.
    // The total is stored rather than derived from the level, so a changed step affects later
    // draws only.
    bonus->value += shopAmunitionBasePara.step(static_cast<int>(type) - 2);
    bonus->lvl += 1;
    if (type == AMUNITION_BOX_ITEM_TYPE::GET_HERO_DEFENSE) {
        // The hero's defence is a stored result, so it has to be computed again from the worn
        // armour and both bonuses. This must follow the increase above, or the new step would be
        // missing from it.
        gameSaveData::heroAttribute& hero = g.currentHeroAttribute();
        hero.defence = g.data().caculateRudarOduvDefenseValue(hero.heroEquipment.armorCurrUse.ID,
                                                              hero.heroAllAbilityBonus + bonus->value);
    }
    // These two bonuses feed skill durations held by the skill controller, which is told to update
    // them. When that component is absent the bonus is still saved.
    if (type == AMUNITION_BOX_ITEM_TYPE::GET_VIOLENT || type == AMUNITION_BOX_ITEM_TYPE::Get_Fury)
        if (auto* skills = g.component<rudarOduvSkillController>(g.heroSkill))
            skills->updateSkillDurationStateByAmunitionItem();
    return 0;
}

void mergeAmunitionController::finishOpenDropBox() {
    mergeGameController* g = game();
    if (!g || !g->hasSaveData()) return;
    // The selected index must still refer to the box that was opened. getAmunitions() leaves the
    // list alone, so the caller has to finish the opening here.
    removeOpenedBox(g->bossBoxes(), currOpenBoxSelectIndex_);
}

bool mergeAmunitionController::buyAmunitionBox() {
    mergeGameController* g = game();
    if (!g || !g->hasSaveData()) return false;
    // Payment comes first: if the wallet refuses, nothing is drawn, counted or announced.
    const bool bought = g->wallet().spend(Currency::Gems, buyOpenBoxValue, MoneyReason::Ammunition);
    if (bought) {
        ++boxesBought_;
        g->playSoundEffect(g->SoundPurchaseItem);
        getAmunitions(kBoughtBox);
        // Published last, when lastDrawn and the bonuses already reflect this box.
        g->events().publish(AmmunitionBoxBought{static_cast<double>(buyOpenBoxValue)});
    }
    return bought;
}

// ---------------------------------------------------------------- payouts

void mergeAmunitionController::specialToGetMoneyAndDiamond(int32_t type, double num, float delay) {
    // The due time is absolute, and each queued payout gets its own delayed call with the same
    // delay, so a call arrives for each entry.
    payouts_.push_back({engine().time().time + delay, type, num});
    invoke("specialToGetMoneyAndDiamond", delay);
}

void mergeAmunitionController::payDue() {
    mergeGameController* g = game();
    const double now = engine().time().time;
    // Payouts of different delays may overlap, so each call pays every one whose time has come.
    auto due = std::stable_partition(payouts_.begin(), payouts_.end(), [now](const payout& p) { return p.due > now; });
    // Copied out before the erase, which invalidates the iterator. If two payouts fall due
    // together, the first call pays both and the second finds nothing, so neither is paid twice.
    // One due at 5 stays queued when a call at 3 pays another.
    std::vector<payout> paying(due, payouts_.end());
    payouts_.erase(due, payouts_.end());
    // The due entries have left the queue by now, so without save data they are dropped, not kept
    // for a later call.
    if (!g || !g->hasSaveData()) return;
    const fb::Vec3 at = object().worldPosition();
    for (const payout& p : paying) {
        if (p.type == 0) {
            const STGDataController& formulas = g->data();
            // The formulas split the sum into a number of coins and a value per coin, so a large
            // payout need not mean as many pickups.
            spawnPickups(coinCashPrefab, formulas.caculateMonsterDieGoldDropNum(p.num),
                         formulas.caculateMonsterDropGoldValues(p.num, false), at, false);
        } else {
            // Gems become one pickup each, worth 1; the amount is a double because the queue also
            // carries gold.
            spawnPickups(diamondPrefab, static_cast<int>(std::floor(p.num)), 1, at, true);
        }
    }
}

void mergeAmunitionController::spawnPickups(fb::ObjectRef templ, int count, double value, fb::Vec3 at, bool isDiamond) {
    // Dereferenced without a check: the caller must have made sure that a game exists, as payDue()
    // does.
    mergeGameController& g = *game();
    fb::Object* prefab = engine().get(templ);
    fb::Random& random = engine().random();
    for (int i = 0; i < count; ++i) {
        // Tested for each pickup, so the fallback books count times value, the same total the
        // pickups would carry.
        if (!prefab || !prefab->getComponent<HeroCoins>()) {
            // Without a pickup template the money is booked on the spot.
            g.gameAddMoney(value, isDiamond, MoneyReason::Ammunition);
            continue;
        }
        float dx = random.range(-kSpread, kSpread), dy = random.range(-kSpread, kSpread);
        // Only x and y are scattered. Depth and rotation come from the template, so pickups keep
        // its layer.
        fb::Object& spawned =
            engine().pool().spawn(*prefab, {at.x + dx, at.y + dy, prefab->worldPosition().z}, prefab->worldRotation());
        auto* coin = spawned.getComponent<HeroCoins>();
        // A pooled object may still hold the value and reason of its last use, so both are set
        // before the flight starts.
        coin->currCoinValue = value;
        coin->reason = MoneyReason::Ammunition;
        coin->startInstantFly();
    }
}

bool mergeAmunitionController::spawnGems(int count, float x, float y) {
    fb::Object* prefab = engine().get(diamondPrefab);
    // Unlike spawnPickups(), nothing is booked here when the template is unusable; false tells the
    // caller that no gems were given.
    if (!prefab || !prefab->getComponent<HeroCoins>()) return false;
    for (int i = 0; i < count; ++i) {
        // All gems start at exactly the given point, without the scatter used for box payouts.
        fb::Object& spawned =
            engine().pool().spawn(*prefab, {x, y, prefab->worldPosition().z}, prefab->worldRotation());
        auto* gem = spawned.getComponent<HeroCoins>();
        gem->currCoinValue = 1;
        gem->reason = MoneyReason::Kill; // a monster's gem drop
        gem->startDelayFly();
    }
    return true;
}

// ---------------------------------------------------------------- summary

void mergeAmunitionController::writeSummary(fb::Json& out) const {
    mergeGameController* g = game();
    // Without save data neither key is written, so a reader must expect them to be absent.
    if (!g || !g->hasSaveData()) return;
    gameSaveData::shopAmmunition& bonuses = g->ammunitionBonuses();
    fb::Json ammunition = fb::Json::object();
    for (int k = 0; k < kAmmunitionBonusCount; ++k) {
        // The shared index k picks the record here and its name on the next line; bonuses never
        // drawn are listed as well.
        const gameSaveData::shopAmmunitionItem& b = bonuses.*kBonusMembers[static_cast<size_t>(k)];
        ammunition[kBonusNames[static_cast<size_t>(k)]] = fb::Json{{"lvl", b.lvl}, {"value", b.value}};
    }
    out["ammunition"] = ammunition;
    // Counts purchases made through this component; fields() does not store it.
    out["ammunitionBoxesBought"] = boxesBought_;
}

} // namespace forgebound

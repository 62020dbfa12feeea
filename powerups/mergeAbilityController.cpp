/*
 * Turns saved ability levels into current values and runs the two ways they are used: weighted
 * draws during battle and an offer of abilities to unlock or raise. updateAbilityAttrib() is the
 * hub: it scales the table entries and copies the unlocked on-hit and on-death ones into the two
 * draw lists, so it has to run after a saved level changes and before values are read. An offer
 * goes from noteNewEquipment() through drawAbilityOffer() to chooseUpdateAbility(), which writes
 * the save record and calls the hub again. The table is indexed by ability type throughout, which
 * is why fields() checks its order on loading.
 */
#include "powerups/mergeAbilityController.h"

#include "core/AbilityHero.h"
#include "core/STGDataController.h"
#include "core/mergeGameController.h"

#include "platform/Engine.h"
#include "platform/Localization.h"

#include <string>

namespace forgebound {
namespace {

// Types accepted here are copied into the hit list once unlocked, where their currValue acts as a
// weight competing with the normal hit. A type left out can still be read through chance() and
// effect(), but pickHitAbility() will not return it.
bool isOnHit(ABILITY_TYPE t) {
    switch (t) {
    case ABILITY_TYPE::HEADSHOT:
    case ABILITY_TYPE::DROP_MONEY:
    case ABILITY_TYPE::POISON_WEAPON:
    case ABILITY_TYPE::LIGHTING_WEAPON:
    case ABILITY_TYPE::FIRE_WEAPON:
    case ABILITY_TYPE::ICE_WEAPON:
    case ABILITY_TYPE::MISSILE_AID:
    case ABILITY_TYPE::PET_FURY:
    case ABILITY_TYPE::GRENADE_THROW: return true;
    default: return false;
    }
}

// The same selection for the monster-death list, whose first entry is normalDeadAttrib.
bool isOnDeath(ABILITY_TYPE t) {
    return t == ABILITY_TYPE::SHADOW || t == ABILITY_TYPE::TRANSFOR_MONSTER || t == ABILITY_TYPE::DIAMOND_DROP;
}

// Picks the types for which chooseUpdateAbility() also adds a weapon effect to the hero at the
// first unlock.
bool isElementalWeapon(ABILITY_TYPE t) {
    return t == ABILITY_TYPE::POISON_WEAPON || t == ABILITY_TYPE::LIGHTING_WEAPON || t == ABILITY_TYPE::FIRE_WEAPON ||
           t == ABILITY_TYPE::ICE_WEAPON;
}

} // namespace

void mergeAbilityController::AbilityAttrib::fields(fb::Fields& f) {
    f("type", type)("name", name)("descriptation", descriptation)("desWindowEffectTitle", desWindowEffectTitle)(
        "curLevel", curLevel)("icon", icon)("baseValue", baseValue)("currValue", currValue)("baseAtkAdd", baseAtkAdd)(
        "currAtkAdd", currAtkAdd)("baseEffectValue", baseEffectValue)("currEffectValue", currEffectValue)(
        "baseDuration", baseDuration)("currDuration", currDuration)("caculateDuration", caculateDuration)(
        "dotDmgInterval", dotDmgInterval)("updatePercentValue", updatePercentValue);
}

mergeAbilityController::mergeAbilityController() = default;

void mergeAbilityController::fields(fb::Fields& f) {
    f("abilityAttribs", abilityAttribs)("normalHitAttrib", normalHitAttrib)("normalDeadAttrib", normalDeadAttrib)(
        "selectAbilityList", selectAbilityList)("currentNewEquipType", currentNewEquipType);
    // The checks below concern loaded data only; when the fields are being written there is
    // nothing to reject.
    if (!f.reading()) return;
    // Every rule indexes the table by ability type, so a table with a gap or out of order would
    // give one ability another's values.
    if (abilityAttribs.size() != static_cast<size_t>(kAbilityCount))
        f.addError(f.path() + ".abilityAttribs", "needs exactly " + std::to_string(kAbilityCount) +
                                                     " abilities, one per ability type, got " +
                                                     std::to_string(abilityAttribs.size()));
    for (size_t i = 0; i < abilityAttribs.size(); ++i) {
        const AbilityAttrib& a = abilityAttribs[i];
        std::string at = f.path() + ".abilityAttribs[" + std::to_string(i) + "]";
        if (static_cast<size_t>(a.type) != i)
            f.addError(at + ".type", "must be " + std::to_string(i) + ", the entry's place in the list");
        // currValue is derived from these and serves as a draw weight. A negative weight would
        // shrink the running total in drawFrom() and distort the shares of the other entries.
        if (a.baseValue < 0 || a.baseEffectValue < 0 || a.baseDuration < 0 || a.updatePercentValue < 0)
            f.addError(at, "base values, duration and growth must not be negative");
    }
    if (normalHitAttrib.type != ABILITY_TYPE::NORMAL_HIT)
        f.addError(f.path() + ".normalHitAttrib.type", "must be 24 (NORMAL_HIT)");
    if (normalDeadAttrib.type != ABILITY_TYPE::NORMAL_DEAD)
        f.addError(f.path() + ".normalDeadAttrib.type", "must be 25 (NORMAL_DEAD)");
    // The normal hit is in the list even when no ability is unlocked, so a positive weight here
    // keeps the total of the hit draw above zero.
    if (normalHitAttrib.currValue <= 0) f.addError(f.path() + ".normalHitAttrib.currValue", "must be above 0");
}

mergeGameController* mergeAbilityController::game() const {
    mergeGameController* g = engine().singleton<mergeGameController>();
    // A controller without save data counts as no game, so callers need a single null check before
    // they touch the ability records.
    return g && g->hasSaveData() ? g : nullptr;
}

const mergeAbilityController::AbilityAttrib* mergeAbilityController::attrib(ABILITY_TYPE type) const {
    // A negative type would wrap to a huge index and fail the same bound check. NORMAL_HIT (24)
    // and NORMAL_DEAD (25) lie past the 24 table entries and give nullptr, so chance() and the
    // other getters return 0 for them.
    size_t i = static_cast<size_t>(type);
    return i < abilityAttribs.size() ? &abilityAttribs[i] : nullptr;
}

int32_t mergeAbilityController::level(ABILITY_TYPE type) const {
    mergeGameController* g = game();
    size_t i = static_cast<size_t>(type);
    if (!g || i >= static_cast<size_t>(kAbilityCount)) return 0;
    const gameSaveData::heroSpecialUpdateAbility& saved = g->abilityRecords()[i];
    // The unlock flag decides, whatever number the level field holds, so callers can treat 0 as
    // locked.
    return saved.isUnlocked ? saved.level : 0;
}

// ---------------------------------------------------------------- values and lists

void mergeAbilityController::updateAbilityAttrib() {
    // Both lists restart with their normal entry before the game is looked up, so a draw has
    // something to return even without save data. Rebuilding also invalidates references handed
    // out by earlier draws; callers should not keep them across an update.
    totalHitEffectRateList.assign(1, normalHitAttrib);
    totalMonsterDeadEffectRateList.assign(1, normalDeadAttrib);
    mergeGameController* g = game();
    if (!g) return;
    const auto& saved = g->abilityRecords();
    for (size_t i = 0; i < abilityAttribs.size() && i < saved.size(); ++i) {
        if (!saved[i].isUnlocked) continue;
        AbilityAttrib& a = abilityAttribs[i];
        // Growth is linear and measured from the level-1 values, so running this again does not
        // compound it. With updatePercentValue 0.1 and level 3 the factor is 1 + 0.1 * 2 = 1.2,
        // and a baseValue of 10 gives a currValue of 12; level 1 gives exactly the base.
        float growth = 1 + a.updatePercentValue * static_cast<float>(saved[i].level - 1);
        a.currValue = a.baseValue * growth;
        a.currDuration = a.baseDuration * growth;
        a.currEffectValue = a.baseEffectValue * growth;
        // The lists hold copies, so the entry must be scaled before it is added. Changing the
        // table later has no effect on draws until the next rebuild.
        if (isOnHit(a.type)) totalHitEffectRateList.push_back(a);
        if (isOnDeath(a.type)) totalMonsterDeadEffectRateList.push_back(a);
    }
    // SKILL_INTERVAL_REDUCE needs no step here: the boost skills read its effect whenever they
    // compute a cool-down.
    if (AbilityHero* hero = g->component<AbilityHero>(g->currHero))
        hero->showDroneAid(unlocked(ABILITY_TYPE::DRONE_AID));
}

const mergeAbilityController::AbilityAttrib&
mergeAbilityController::drawFrom(const std::vector<AbilityAttrib>& list) const {
    if (list.empty()) return normalHitAttrib;
    float remaining = 0;
    for (const AbilityAttrib& a : list) remaining += a.currValue;
    fb::Random& random = engine().random();
    // One draw per entry over the weight still left: entry j wins with its share of what remains,
    // so overall each entry comes with its weight's share of the whole.
    for (const AbilityAttrib& a : list) {
        // With weights 60, 30 and 10 the first entry wins 60 of 100. Otherwise 40 is left and the
        // second wins 30 of 40, which is 0.4 * 0.75 = 30% overall; the third then faces only its
        // own 10.
        float r = random.range(0.f, remaining);
        if (r < a.currValue) return a;
        remaining -= a.currValue;
    }
    // Reached when no comparison succeeded, for example through rounding in the subtractions. In
    // the rebuilt lists the front is the normal entry, so the fallback grants no ability.
    return list.front();
}

const mergeAbilityController::AbilityAttrib& mergeAbilityController::getHitMonsterEffectAbility() const {
    return drawFrom(totalHitEffectRateList);
}

const mergeAbilityController::AbilityAttrib& mergeAbilityController::getDeadMonsterEffectAbility() const {
    return drawFrom(totalMonsterDeadEffectRateList);
}

// ---------------------------------------------------------------- AbilityEffects

bool mergeAbilityController::unlocked(ABILITY_TYPE type) const { return level(type) > 0 && attrib(type); }

// This and the getters below read the table without looking at the lock; unlocked() is the
// separate test for that.
float mergeAbilityController::chance(ABILITY_TYPE type) const {
    const AbilityAttrib* a = attrib(type);
    return a ? a->currValue : 0;
}
float mergeAbilityController::effect(ABILITY_TYPE type) const {
    const AbilityAttrib* a = attrib(type);
    return a ? a->currEffectValue : 0;
}
float mergeAbilityController::duration(ABILITY_TYPE type) const {
    const AbilityAttrib* a = attrib(type);
    return a ? a->currDuration : 0;
}
float mergeAbilityController::baseAtkAdd(ABILITY_TYPE type) const {
    const AbilityAttrib* a = attrib(type);
    return a ? a->baseAtkAdd : 0;
}
// A missing or zero interval would tick the poison every frame; one second is the neutral tick.
float mergeAbilityController::dotDmgInterval() const {
    const AbilityAttrib* a = attrib(ABILITY_TYPE::POISON_WEAPON);
    return a && a->dotDmgInterval > 0 ? a->dotDmgInterval : 1.f;
}
// NORMAL_HIT as the result means that this hit carries no ability.
ABILITY_TYPE mergeAbilityController::pickHitAbility() const { return getHitMonsterEffectAbility().type; }

// ---------------------------------------------------------------- offer and pick

bool mergeAbilityController::noteNewEquipment(int32_t equipType) {
    // Stored first because isAbilityOfferDue() reads the kind from this field, and can be asked
    // again later without a new notice.
    currentNewEquipType = equipType;
    return isAbilityOfferDue();
}

bool mergeAbilityController::isAbilityOfferDue() const {
    mergeGameController* g = game();
    if (!g) return false;
    int32_t every = g->data().abilityUpdateEveryLvl;
    // Zero or less turns offers off, and also keeps the modulo below from dividing by zero.
    if (every <= 0) return false;
    const gameSaveData::equipmentAttribute& worn = g->wornItems();
    int32_t id;
    // The four weapon kinds 0 to 3 share one worn slot, so they all look at the same item.
    if (currentNewEquipType >= 0 && currentNewEquipType <= 3)
        id = worn.weaponCurrUse.ID;
    else if (currentNewEquipType == static_cast<int32_t>(EQUIPMENT_SPRITE_TYPE::ARMOR))
        id = worn.armorCurrUse.ID;
    else if (currentNewEquipType == static_cast<int32_t>(EQUIPMENT_SPRITE_TYPE::HELMET))
        id = worn.helmetCurrUse.ID;
    else
        return false;
    // IDs count from 0 while the interval counts from 1: with every = 5, an offer is due at IDs 4,
    // 9 and 14.
    return (id + 1) % every == 0;
}

void mergeAbilityController::drawAbilityOffer() {
    selectAbilityList.clear();
    randomAbilityLists.clear();
    // Locked and unlocked abilities go in alike, since a pick can either unlock or raise one.
    for (int32_t i = 0; i < static_cast<int32_t>(abilityAttribs.size()); ++i) randomAbilityLists.push_back(i);
    fb::Random& random = engine().random();
    // Take a random entry and move the last one into its place: the three offers differ.
    for (int k = 0; k < 3 && !randomAbilityLists.empty(); ++k) {
        int n = static_cast<int>(randomAbilityLists.size());
        // The upper bound has to be exclusive, as n is one past the last index. With 24 entries
        // and p = 5, entry 23 moves into place 5 and 23 entries remain for the next draw.
        size_t p = static_cast<size_t>(random.range(0, n));
        selectAbilityList.push_back(randomAbilityLists[p]);
        randomAbilityLists[p] = randomAbilityLists.back();
        randomAbilityLists.pop_back();
    }
}

int32_t mergeAbilityController::chooseUpdateAbility(int32_t index) {
    mergeGameController* g = game();
    // A spent or undrawn offer is an empty list, so any index fails here and the save stays
    // untouched.
    if (!g || index < 0 || index >= static_cast<int32_t>(selectAbilityList.size())) return -1;
    int32_t a = selectAbilityList[static_cast<size_t>(index)];
    // An offer is taken once: a second tap on the closing menu must not level the ability again.
    selectAbilityList.clear();
    if (a < 0 || a >= kAbilityCount) return -1;
    g->playSoundEffect(g->SoundSkillUpdate);
    // A reference into the save data: the changes below are the stored level and flag, and the
    // table is only brought in line by updateAbilityAttrib() afterwards.
    gameSaveData::heroSpecialUpdateAbility& saved = g->abilityRecords()[static_cast<size_t>(a)];
    ABILITY_TYPE type = static_cast<ABILITY_TYPE>(a);
    if (saved.isUnlocked) {
        saved.level += 1;
    } else {
        saved.isUnlocked = true;
        saved.level = 1;
        if (isElementalWeapon(type))
            if (AbilityHero* hero = g->component<AbilityHero>(g->currHero)) hero->addWeaponEffect(type);
    }
    updateAbilityAttrib();
    return a;
}

float mergeAbilityController::detailValue(ABILITY_TYPE type) const {
    const AbilityAttrib* a = attrib(type);
    if (!a) return 0;
    // A locked ability has no current values yet; the window shows what level 1 would give.
    const bool known = unlocked(type);
    // Chance and effect switch to their base values together, so a locked ability shows a
    // consistent level-1 picture.
    const float value = known ? a->currValue : a->baseValue;
    const float effectValue = known ? a->currEffectValue : a->baseEffectValue;
    switch (type) {
    case ABILITY_TYPE::PET_ATK_BONUS: return a->currAtkAdd;
    case ABILITY_TYPE::PET_ATK_SPEED_BONUS:
    case ABILITY_TYPE::CRITICAL_BONUS:
    case ABILITY_TYPE::WEAPON_ORI_ATK_BONUS:
    case ABILITY_TYPE::GOLD_WEAPON:
    case ABILITY_TYPE::SKILL_ATK_BONUS:
    case ABILITY_TYPE::SKILL_INTERVAL_REDUCE:
    case ABILITY_TYPE::PET_FRAGMENT_BONUS:
    case ABILITY_TYPE::DRONE_AID:
    // For these abilities the effect strength is the figure to show; those in the default branch
    // are described by their chance.
    case ABILITY_TYPE::DROP_BOX_RATE_BONUS: return effectValue;
    default: return value;
    }
}

// ---------------------------------------------------------------- game start and summary

void mergeAbilityController::prepareGame(bool) {
    // An offer left from an earlier game must not be open for picking in this one.
    selectAbilityList.clear();
    updateAbilityAttrib();
}

void mergeAbilityController::writeSummary(fb::Json& out) const {
    fb::Json list = fb::Json::array();
    for (size_t i = 0; i < abilityAttribs.size(); ++i) {
        int32_t l = level(static_cast<ABILITY_TYPE>(i));
        // Locked abilities are left out, so with none unlocked the summary still has the key,
        // holding an empty array.
        if (l <= 0) continue;
        list.push_back({{"type", static_cast<int>(i)},
                        {"name", engine().localization().text(abilityAttribs[i].name)},
                        {"level", l}});
    }
    out["abilities"] = std::move(list);
}

} // namespace forgebound

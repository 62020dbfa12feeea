// The hero's equipment and upgrades: the item catalogue, the attack of a weapon, putting an item
// on the hero and the purchases of the hero menu.
#include "core/mergeGameController.h"

#include "core/BattleStage.h"
#include "core/BoostSkillLevels.h"
#include "core/GameReports.h"
#include "core/GameView.h"
#include "core/PetSquad.h"
#include "core/STGDataController.h"
#include "platform/CharacterRig.h"
#include "platform/RigSpriteCollection.h"

#include "platform/Animator.h"

#include <string>

namespace forgebound {
namespace {

// Types 0 and 1 are melee weapons, 2 and 3 firearms, 4 armor and 5 helmets. The same numbers are
// written out in equipmentFields, rudarOduvEquip and changeHeroQuip, so a new type has to be added
// in each of them.
bool isWeaponType(int32_t type) { return type >= 0 && type <= 3; }
bool isFirearmType(int32_t type) { return type == 2 || type == 3; }

// Hits per minute of a melee weapon; a firearm takes its rate of fire from its parameters.
constexpr float kMeleeHitsPerMinute = 60;

} // namespace

// ---------------------------------------------------------------- catalogue

void mergeGameController::equipmentFields(fb::Fields& f) {
    f("heroFirearmParams", heroFirearmParams);
    // The checks below belong to reading alone; on any other pass over the fields the catalogue is
    // left unchecked.
    if (!f.reading()) return;
    // A bad catalogue would only show up in play (a level that cannot be worn, a firearm that
    // cannot shoot), so it is rejected with the scene.
    const char* lists[] = {"weaponPrebAttri", "armorPrebAttri", "helmetPrebAttri"};
    // The position in lists must match the kind numbers of equipTable, because the name only
    // builds the error path while the table comes from the number.
    for (int kind = 0; kind < 3; ++kind) {
        const std::vector<equipPrefab>& table = equipTable(kind);
        std::string where = f.path() + ".equipBasicPrefabs." + lists[kind];
        if (table.empty()) f.addError(where, "the catalogue needs at least one level");
        for (size_t id = 0; id < table.size(); ++id) {
            int32_t type = static_cast<int32_t>(table[id].type);
            std::string at = where + "[" + std::to_string(id) + "]";
            // Each list has its own types: weapons take 0 to 3, armor only 4, helmets only 5. A
            // helmet entry of type 4, for example, is reported here.
            bool fits = kind == 0 ? isWeaponType(type) : type == (kind == 1 ? 4 : 5);
            if (!fits) f.addError(at + ".type", "type " + std::to_string(type) + " does not belong to this list");
            // firearmParams gives null both for a missing entry and for a repeated one, so this
            // single test covers both cases.
            if (kind == 0 && isFirearmType(type) && !firearmParams(table[id].spriteName))
                f.addError(at + ".spriteName",
                           "firearm '" + table[id].spriteName + "' needs exactly one entry in heroFirearmParams");
        }
    }
    for (size_t i = 0; i < heroFirearmParams.size(); ++i)
        if (heroFirearmParams[i].fireRateInMinute <= 0)
            f.addError(f.path() + ".heroFirearmParams[" + std::to_string(i) + "].fireRateInMinute",
                       "a firearm must fire more than 0 times per minute");
}

// Every kind other than 1 and 2 lands on the weapons, so a kind that may be out of range must go
// through equipEntry, which tests it first.
const std::vector<mergeGameController::equipPrefab>& mergeGameController::equipTable(int kind) const {
    if (kind == 1) return equipBasicPrefabs.armorPrebAttri;
    if (kind == 2) return equipBasicPrefabs.helmetPrebAttri;
    return equipBasicPrefabs.weaponPrebAttri;
}

// An ID is simply the position in the table of its kind, so reordering a list changes what a saved
// ID means. The result points into the catalogue itself and is null for a kind outside 0 to 2 or
// an ID outside the table.
const mergeGameController::equipPrefab* mergeGameController::equipEntry(int kind, int32_t ID) const {
    if (kind < 0 || kind > 2) return nullptr;
    const std::vector<equipPrefab>& table = equipTable(kind);
    return ID >= 0 && static_cast<size_t>(ID) < table.size() ? &table[static_cast<size_t>(ID)] : nullptr;
}

// The search goes on after the first match, since a second entry of the same name makes the answer
// null instead of letting list order decide.
const mergeGameController::firearmParameter* mergeGameController::firearmParams(const std::string& spriteName) const {
    const firearmParameter* found = nullptr;
    for (const firearmParameter& p : heroFirearmParams) {
        if (p.name != spriteName) continue;
        if (found) return nullptr;
        found = &p;
    }
    return found;
}

// ---------------------------------------------------------------- attack and equipment

double mergeGameController::getHeroAttackValue(int32_t weaponType, int32_t ID) {
    // The caller must have made sure that gameStutasData is set. Besides returning the attack, a
    // successful call stores the matching totalHeroDPS; the early returns of 0 leave that field as
    // it was.
    gameSaveData::gameSaveStatus& status = gameStutasData->gameData;
    const gameSaveData::heroAttribute& hero = currentHeroAttribute();
    // IDs count from 0, hence the + 1: the lowest armor and helmet still count once. With
    // heroAllAbilityBonus 0.5, armor ID 1 and helmet ID 2 the bonus is 1.5 * armorAttackBonusPL *
    // 2 + HelmetAttackBonusPL * 3, so the ability bonus scales the armor part only.
    const gameSaveData::equipmentAttribute& equipment = hero.heroEquipment;
    // The bonus is balanced in 32 bits.
    float bonus =
        (hero.heroAllAbilityBonus + 1) * armorAttackBonusPL * static_cast<float>(equipment.armorCurrUse.ID + 1) +
        HelmetAttackBonusPL * static_cast<float>(equipment.helmetCurrUse.ID + 1);
    float hitsPerMinute = 0;
    if (weaponType == 0 || weaponType == 1) {
        hitsPerMinute = kMeleeHitsPerMinute;
    } else if (isFirearmType(weaponType)) {
        const equipPrefab* entry = equipEntry(0, ID);
        const firearmParameter* firearm = entry ? firearmParams(entry->spriteName) : nullptr;
        if (!firearm) {
            engine().log().error("Weapon level " + std::to_string(ID) + " has no single firearm parameter entry.");
            return 0;
        }
        hitsPerMinute = firearm->fireRateInMinute;
    } else {
        return 0;
    }
    const STGDataController& formulas = data();
    // The shop value is a share on top of the normal attack: 0.5 multiplies it by 1.5, and 0
    // leaves it unchanged.
    float ammunition = status.shopAmunitionAttri.heroAtkAdd.value + 1;
    double attack = formulas.caculateRudarOduvWeaponAttackValue(ID, bonus, hitsPerMinute) * ammunition;
    // The attack passed here already contains the ammunition factor, so it must not be applied to
    // the DPS again.
    totalHeroDPS = formulas.caculateRudarOduvDPS(attack, hitsPerMinute);
    return attack;
}

// The armor ID and heroAllAbilityBonus must be up to date before this call. Calling it twice is
// not the same as calling it once: if the defense goes from 10 to 14, the first call takes the
// time limit from 10 and the second from 14.
void mergeGameController::updateHeroDefenseValues() {
    gameSaveData::gameSaveStatus& status = gameStutasData->gameData;
    gameSaveData::heroAttribute& hero = currentHeroAttribute();
    const STGDataController& formulas = data();
    // The time limit follows the defense one change behind: it is taken before the new defense.
    hero.currKillBossTime = formulas.caculateRudarOduvKillBossDurationValue(
        hero.defence, status.gameLevel, status.shopAmunitionAttri.bossDurationAdd.value);
    hero.defence = formulas.caculateRudarOduvDefenseValue(
        hero.heroEquipment.armorCurrUse.ID, hero.heroAllAbilityBonus + status.shopAmunitionAttri.heroDefenseAdd.value);
}

// The accuracy rests on the helmet, the game level and the ability bonus, so it is stale after a
// change to one of these until this runs again.
void mergeGameController::updateHeroAccuracy() {
    gameSaveData::heroAttribute& hero = currentHeroAttribute();
    hero.accuracy = data().caculateRudarOduvAccuracyValue(hero.heroEquipment.helmetCurrUse.ID,
                                                          gameStutasData->gameData.gameLevel, hero.heroAllAbilityBonus);
}

void mergeGameController::rudarOduvEquip(int32_t equipID, int32_t equipType) {
    if (!gameStutasData) return;
    GameView* u = view();
    gameSaveData::equipmentAttribute& equipment = currentHeroAttribute().heroEquipment;
    // The four weapon types share one table, so type 3 gives kind 0, while 4 gives 1 and 5 gives
    // 2. Any other type becomes -1, for which equipEntry returns null.
    int kind = isWeaponType(equipType) ? 0 : equipType == 4 ? 1 : equipType == 5 ? 2 : -1;
    const equipPrefab* entry = equipEntry(kind, equipID);
    // An unknown type or ID leaves the record, the rig and the derived values untouched; only the
    // indicators are redrawn.
    if (!entry) {
        if (u) u->refreshGameStatusIndicatorUI();
        return;
    }
    // The worn record changes before the rig is dressed: a hero already fighting starts shooting
    // with the new weapon, which it reads from the record.
    if (kind == 0) {
        equipment.weaponCurrUse.ID = equipID;
        equipment.weaponCurrUse.type = static_cast<EQUIPMENT_SPRITE_TYPE>(equipType);
    } else if (kind == 2) {
        // Only the ID is stored for helmet and armor. Their type in the record stays as it is, and
        // wearStoredEquipment relies on it being 5 and 4.
        equipment.helmetCurrUse.ID = equipID;
    } else {
        equipment.armorCurrUse.ID = equipID;
    }
    changeHeroQuip(equipType, entry->spriteName, entry->collectionName);
    if (kind == 2) updateHeroAccuracy();
    if (kind == 1) updateHeroDefenseValues();
    // The attack is worked out again for every kind of item, because armor and helmet feed its
    // bonus. It reads their IDs from the record, so this has to follow the assignments above.
    currentHeroAttribute().heroNormalAttack =
        getHeroAttackValue(static_cast<int32_t>(equipment.weaponCurrUse.type), equipment.weaponCurrUse.ID);
    if (PetSquad* pets = component<PetSquad>(petManager)) pets->updatePetStatus();
    if (u) {
        u->judgeMapUnlock();
        u->refreshGameStatusIndicatorUI();
    }
}

// Runs each recorded item through the full equip path, which writes the same IDs back, dresses the
// rig and renews the derived values.
void mergeGameController::wearStoredEquipment() {
    const gameSaveData::equipmentAttribute& e = currentHeroAttribute().heroEquipment;
    for (const gameSaveData::equipNormalAttribute* worn : {&e.weaponCurrUse, &e.armorCurrUse, &e.helmetCurrUse})
        rudarOduvEquip(worn->ID, static_cast<int32_t>(worn->type));
}

void mergeGameController::changeHeroQuip(int32_t equipType, const std::string& equipSpriteName,
                                         const std::string& equipCollectionName) {
    fb::Object* hero = object(heroCharacter);
    fb::CharacterRig* rig = hero ? hero->getComponent<fb::CharacterRig>() : nullptr;
    // Without a rig or a collection only the look is skipped; rudarOduvEquip still updates the
    // record and the values.
    if (!rig || HeroSpriteCollection.empty()) return;
    // The collection is loaded at the first change of equipment and kept for the later ones.
    if (!heroEquipLooks_) heroEquipLooks_ = fb::RigSpriteCollection::load(engine(), HeroSpriteCollection);
    auto entry = [&](std::string_view group) {
        return heroEquipLooks_->find(group, equipSpriteName, equipCollectionName);
    };
    auto* heroController = hero->getComponent<HeroStage>();
    // One weapon in the hands at a time: a firearm replaces the melee weapon and the other way round.
    switch (equipType) {
    case 0:
    case 1:
        rig->removeFirearm();
        rig->equipMelee(entry(equipType == 0 ? "MeleeWeapon1H" : "MeleeWeapon2H"), equipType == 1);
        break;
    case 2:
    case 3: {
        const firearmParameter* firearm = firearmParams(equipSpriteName);
        rig->equipMelee(nullptr, false);
        // The rig gets a rate of 0 when the firearm has no single parameter entry.
        rig->equipFirearm(entry(equipType == 2 ? "Firearm1H" : "Firearm2H"), firearm ? firearm->fireRateInMinute : 0);
        if (fb::Animator* animator = rig->animator())
            animator->play(equipType == 2 ? "ReadyRightHandOnly" : "ReadyLeftHandOnForestock");
        if (heroController && heroController->getHeroStatus() == HERO_STATUS::FIGHT) heroController->startShotMonster();
        break;
    }
    case 4: rig->equipArmor(entry("Armor")); break;
    case 5: rig->equipHelmet(entry("Helmet")); break;
    default: break;
    }
    if (heroController && gameStutasData) heroController->setHeroSex(currentHeroAttribute().sex ? 1 : 0);
}

// ---------------------------------------------------------------- hero menu purchases

double mergeGameController::heroUpgradeCost(int32_t index) {
    // Prices the next level from the current one, so it must be asked before the level is raised.
    // An index outside 0 to 3 costs 0.
    if (!gameStutasData) return 0;
    const gameSaveData::heroAttribute& hero = currentHeroAttribute();
    const STGDataController& formulas = data();
    switch (index) {
    case 0: return formulas.caculateMainHeroLevelUpCost(hero.heroAllAbilityBonusLvl, 1);
    case 1: return formulas.caculateHeroAttriUpdateCost(0, 1, hero.heroCriticalRateLvl, 0);
    case 2: return formulas.caculateHeroAttriUpdateCost(0, 2, hero.heroCriticalDamageBoostLvl, 0);
    case 3: return formulas.caculateHeroAttriUpdateCost(0, 3, hero.heroMoveSpeedLvl, 0);
    default: return 0;
    }
}

void mergeGameController::updateHeroAttri(int32_t index) {
    if (!gameStutasData) return;
    gameSaveData::heroAttribute& hero = currentHeroAttribute();
    const STGDataController& formulas = data();
    GameView* u = view();
    const double cost = heroUpgradeCost(index);
    // A level is only ever sold for its price: a button pressed while the gold fell short (a
    // refresh behind, a second finger) buys nothing.
    if (!wallet().spend(Currency::Gold, cost, MoneyReason::Upgrade)) {
        if (u) u->refreshGameStatusIndicatorUI();
        return;
    }
    playSoundEffect(SoundSkillUpdate);
    switch (index) {
    case 0:
        hero.heroAllAbilityBonusLvl += 1;
        if (GameReports* reports = component<GameReports>(gameServicesController))
            reports->ReportScoreWithGlobalID("HeroLevel", hero.heroAllAbilityBonusLvl);
        // The bonus comes from the level just raised, and attack, defense and accuracy all read
        // the bonus; moving any of them above this line would leave it one level behind.
        hero.heroAllAbilityBonus =
            formulas.caculateRudarOduvUpdateAllAttribTotalBonusValue(hero.heroAllAbilityBonusLvl);
        hero.heroNormalAttack = getHeroAttackValue(static_cast<int32_t>(hero.heroEquipment.weaponCurrUse.type),
                                                   hero.heroEquipment.weaponCurrUse.ID);
        updateHeroDefenseValues();
        updateHeroAccuracy();
        {
            // The hint of the hero menu's first upgrade button (its "hand", hidden here with the
            // menu) is done once a level was bought; at levels 1 and 2 the hint is never shown.
            bool hintShown = !isTutorialOneceFinished(TUTORIAL_ONECE_TYPE::HERO_ATTRI_UPDATE);
            if (hintShown || gameStutasData->gameData.gameLevel <= 2)
                finishOneceTutorial(TUTORIAL_ONECE_TYPE::HERO_ATTRI_UPDATE);
        }
        break;
    case 1:
        hero.heroCriticalRateLvl += 1;
        // The steps grow and add up: levels 1, 2 and 3 add 0.001, 0.002 and 0.003, together 0.006.
        hero.heroCriticalRate += static_cast<float>(hero.heroCriticalRateLvl) * 0.001f;
        break;
    case 2:
        hero.heroCriticalDamageBoostLvl += 1;
        // The first level sets the boost from the basic value and later ones add to it. With a
        // basic boost of 2, level 1 gives 2.6, level 2 adds 0.10 for 2.7 and level 3 adds 0.15 for
        // 2.85.
        if (hero.heroCriticalDamageBoostLvl == 1)
            hero.heroCriticalDamageBoost = heroBasicSettings.criticalBasicBoost * 1.3f;
        else
            hero.heroCriticalDamageBoost += static_cast<float>(hero.heroCriticalDamageBoostLvl) * 0.05f;
        break;
    case 3:
        hero.heroMoveSpeedLvl += 1;
        // Unlike the critical values, the speed is rebuilt from its basic value each time: level 5
        // is the basic speed plus 0.005.
        hero.heroMoveSpeed = heroBasicSettings.heroBasicMoveSpeed + static_cast<float>(hero.heroMoveSpeedLvl) * 0.001f;
        break;
    default: break;
    }
    // The pets are updated once the hero's new values are stored, as in rudarOduvEquip.
    if (PetSquad* pets = component<PetSquad>(petManager)) pets->updatePetStatus();
    if (u) u->judgeMapUnlock();
    events().publish(HeroUpgraded{false, index});
}

// Returns true only for the call that opens the skill; a skill already open, a level too low or a
// bad index gives false. No gold is spent.
bool mergeGameController::releaseHeroSkill(int32_t index) {
    if (!gameStutasData || index < 0 || index >= 4) return false;
    gameSaveData::heroAttribute& hero = currentHeroAttribute();
    if (hero.heroAllAbilityBonusLvl < data().rudarOduvUnlockSkillLevel[static_cast<size_t>(index)]) return false;
    bool& unlocked = hero.isHeroSkillUnlocked[static_cast<size_t>(index)];
    if (unlocked) return false;
    unlocked = true;
    return true;
}

void mergeGameController::updateHeroSkill(int32_t index) {
    if (!gameStutasData) return;
    playSoundEffect(SoundSkillUpdate);
    gameSaveData::heroAttribute& hero = currentHeroAttribute();
    // Without the skill controller there is no top level to check, so nothing is sold.
    BoostSkillLevels* skills = component<BoostSkillLevels>(heroSkill);
    bool raised = false;
    if (skills && index >= 0 && index < 4) {
        // A reference into the hero's record, so raising it below changes the stored level
        // directly.
        int32_t& level = hero.heroSkillLvl[static_cast<size_t>(index)];
        double cost = data().caculateRudarOduvSkillUpdateCost(index, level, 0);
        // The top level is tested before the wallet is touched: at the maximum the && stops there
        // and no gold is taken.
        if (level < skills->maxSkillLevel(index) && wallet().spend(Currency::Gold, cost, MoneyReason::Skill)) {
            level += 1;
            skills->skillLevelRaised(index);
            raised = true;
        }
    }
    // A bought level redraws with its purse at the frame's end; a tap that bought nothing redraws
    // now, since its button was drawn before the purse or the level changed.
    if (GameView* u = view(); u && !raised) u->refreshGameStatusIndicatorUI();
    // Published whether or not a level was bought, unlike in updateHeroAttri, where a refused
    // payment returns before the event. Listeners cannot take it as proof of a sale.
    events().publish(HeroUpgraded{true, index});
}

} // namespace forgebound

#include "core/gameSaveData.h"

namespace forgebound {

void gameSaveData::equipmentAttribute::fields(fb::Fields& f) {
    f("weaponCurrUse", weaponCurrUse)("weaponInUI", weaponInUI)("currWeaponCellNum", currWeaponCellNum)(
        "currBuyWeaponCostLvl", currBuyWeaponCostLvl)("currBuyWeaponCostNum", currBuyWeaponCostNum)(
        "currBuyWeaponItemID", currBuyWeaponItemID)("currPresentWeaponItemID", currPresentWeaponItemID);
    f("armorCurrUse", armorCurrUse)("armorInUI", armorInUI)("currArmorCellNum", currArmorCellNum)(
        "currBuyArmorCostLvl", currBuyArmorCostLvl)("currBuyArmorCostNum", currBuyArmorCostNum)(
        "currBuyArmorItemID", currBuyArmorItemID)("currPresentArmorItemID", currPresentArmorItemID);
    f("helmetCurrUse", helmetCurrUse)("helmetInUI", helmetInUI)("currHelmetCellNum", currHelmetCellNum)(
        "currBuyHelmetCostLvl", currBuyHelmetCostLvl)("currBuyHelmetCostNum", currBuyHelmetCostNum)(
        "currBuyHelmetItemID", currBuyHelmetItemID)("currPresentHelmetItemID", currPresentHelmetItemID);
    f("petCurrUse", petCurrUse)("petInUI", petInUI)("currPetCellNum", currPetCellNum)("runeInUI", runeInUI);
}

void gameSaveData::heroAttribute::fields(fb::Fields& f) {
    f("sex", sex)("heroLevel", heroLevel)("moneyNum", moneyNum)("diamondNum", diamondNum)(
        "heroNormalAttack", heroNormalAttack)("heroMagicAttack", heroMagicAttack)("accuracy", accuracy)(
        "heroLife", heroLife)("defence", defence)("KillBossTimeLeft", KillBossTimeLeft)(
        "currKillBossTime", currKillBossTime)("heroAllAbilityBonus", heroAllAbilityBonus)(
        "heroAllAbilityBonusLvl", heroAllAbilityBonusLvl)("heroAttackSpeed", heroAttackSpeed)(
        "heroAttackSpeedLvl", heroAttackSpeedLvl)("heroMoveSpeed", heroMoveSpeed)("heroMoveSpeedLvl", heroMoveSpeedLvl)(
        "heroCriticalRate", heroCriticalRate)("heroCriticalRateLvl", heroCriticalRateLvl)(
        "heroCriticalDamageBoost", heroCriticalDamageBoost)("heroCriticalDamageBoostLvl", heroCriticalDamageBoostLvl)(
        "heroLuckValue", heroLuckValue)("moneyKillMonsterIncreaseLvl", moneyKillMonsterIncreaseLvl)(
        "moneyOfflineIncreaseLvl", moneyOfflineIncreaseLvl)("wholeAtkSpeedIncreasLvl", wholeAtkSpeedIncreasLvl)(
        "heroEquipment", heroEquipment)("heroSkillLvl", heroSkillLvl)("isHeroSkillUnlocked", isHeroSkillUnlocked);
}

void gameSaveData::shopAmmunition::fields(fb::Fields& f) {
    f("violentDurationAdd", violentDurationAdd)("airStrikeDamageAdd", airStrikeDamageAdd)(
        "furyDurationAdd", furyDurationAdd)("criticalRateAdd", criticalRateAdd)("criticalDamageAdd", criticalDamageAdd)(
        "doubleAtkRateAdd", doubleAtkRateAdd)("moveSpeedAdd", moveSpeedAdd)("bossDurationAdd", bossDurationAdd)(
        "moneyGetFromDieMonsterAdd", moneyGetFromDieMonsterAdd)("bossBoxDropRateAdd", bossBoxDropRateAdd)(
        "heroAtkAdd", heroAtkAdd)("heroDefenseAdd", heroDefenseAdd)(
        "reduceNomalMonsterLifePercent", reduceNomalMonsterLifePercent)("reduceBossMonsterLifePercent",
                                                                        reduceBossMonsterLifePercent);
}

void gameSaveData::gameSaveStatus::fields(fb::Fields& f) {
    f("gameSceneIndex", gameSceneIndex)("gameLevel", gameLevel)("gameLevel1", gameLevel1)("gameLevel2", gameLevel2)(
        "gameLevel3", gameLevel3)("gameLevel4", gameLevel4)("gameLevel5", gameLevel5)(
        "currGameOffTime", currGameOffTime)("currGameSkillOffTime", currGameSkillOffTime)(
        "heroGameAttri", heroGameAttri)("shopBuyAttri", shopBuyAttri)("skillDurationLeft", skillDurationLeft)(
        "skillIntervalLeft", skillIntervalLeft)("shopBuyVideoIntervalLeft",
                                                shopBuyVideoIntervalLeft)("monsterBossDropBox", monsterBossDropBox)(
        "shopAmunitionAttri", shopAmunitionAttri)("petAttributes", petAttributes)("mapUnlocked", mapUnlocked)(
        "isAllPetFight", isAllPetFight)("heroUpdateAbilitys", heroUpdateAbilitys);
    f("boardBoxes", boardBoxes);
}

void gameSaveData::initGameSaveData() {
    // Every record starts from its defaults: empty worn items, empty boards, zeroed skill levels,
    // fourteen zero ammunition bonuses, five new pets, 24 abilities at level 0 and no map open.
    // The reserved pet and rune slots and the last-save time stay null.
    gameData = gameSaveStatus{};
    for (auto* offers : {&gameData.shopBuyAttri.shopBuyMergeItems.weaponShopItems,
                         &gameData.shopBuyAttri.shopBuyMergeItems.armorShopItems,
                         &gameData.shopBuyAttri.shopBuyMergeItems.helmetShopItems}) {
        // Only the level-0 offer is open at first, for one gold.
        (*offers)[0].isUnlocked = true;
        (*offers)[0].costType = 0;
        (*offers)[0].costValue = 1.0;
    }
    gameData.currGameOffTime.clear();
    gameData.gameSceneIndex = 0;
    gameData.gameLevel = 1;
    gameData.gameLevel1 = 1;
    gameData.gameLevel2 = 1;
    gameData.gameLevel3 = 1;
    gameData.gameLevel4 = 1;
    gameData.gameLevel5 = 1;
}

fb::Json gameSaveData::toJson() const {
    fb::Json entry = fb::Json::object();
    fb::Fields f = fb::Fields::writing(entry);
    // Writing only reads the fields; fields() is shared with reading and so cannot be const.
    const_cast<gameSaveData&>(*this).fields(f);
    return entry;
}

bool gameSaveData::fromJson(const fb::Json& entry) {
    if (!entry.is_object()) return false;
    auto data = entry.find("gameData");
    if (data == entry.end() || !data->is_object()) return false;
    *this = gameSaveData{};
    fb::Fields f = fb::Fields::reading(entry, kGameDataTag, false);
    fields(f);
    return true;
}

} // namespace forgebound

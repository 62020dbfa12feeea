/*
 * Maps the larger save records to their keys in the save file, builds the tree of a new game,
 * turns the tree into JSON and back, and holds loaded values to playable ranges. Saving and
 * loading walk the same fields() lists, starting at gameSaveData and going down record by record,
 * so a key cannot differ between the two directions. Loading takes two steps: fromJson checks
 * shape and types and replaces the tree only on success, then repairValues corrects numbers in
 * place and returns a note for each one. The reported corrections all pass through Repairs::range,
 * which changes a value and notes it in one go.
 */
#include "core/gameSaveData.h"

#include <algorithm>

namespace forgebound {

// A member that is not listed here is neither saved nor restored, so a new one needs a line here
// as well as its declaration. The weapon, armor and helmet groups have the same shape, one group
// per board.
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
    // petCurrUse, petInUI and runeInUI are optionals without a value, so they are written as null;
    // their keys still appear in the file.
    f("petCurrUse", petCurrUse)("petInUI", petInUI)("currPetCellNum", currPetCellNum)("runeInUI", runeInUI);
}

// heroEquipment is a record of its own and nests as an object under its key, which is why repair
// notes name its values "heroGameAttri.heroEquipment...".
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

// Each bonus is a small record with lvl and value, so every key here holds an object, not a
// number. The same fourteen names are listed again in repairValues; a bonus added here needs an
// entry there too, or its loaded values go unchecked.
void gameSaveData::shopAmmunition::fields(fb::Fields& f) {
    f("violentDurationAdd", violentDurationAdd)("airStrikeDamageAdd", airStrikeDamageAdd)(
        "furyDurationAdd", furyDurationAdd)("criticalRateAdd", criticalRateAdd)("criticalDamageAdd", criticalDamageAdd)(
        "doubleAtkRateAdd", doubleAtkRateAdd)("moveSpeedAdd", moveSpeedAdd)("bossDurationAdd", bossDurationAdd)(
        "moneyGetFromDieMonsterAdd", moneyGetFromDieMonsterAdd)("bossBoxDropRateAdd", bossBoxDropRateAdd)(
        "heroAtkAdd", heroAtkAdd)("heroDefenseAdd", heroDefenseAdd)(
        "reduceNomalMonsterLifePercent", reduceNomalMonsterLifePercent)("reduceBossMonsterLifePercent",
                                                                        reduceBossMonsterLifePercent);
}

// Root list of the saved state: the hero, the shop, the pets and the abilities are reached from
// here through their own fields().
void gameSaveData::gameSaveStatus::fields(fb::Fields& f) {
    f("gameSceneIndex", gameSceneIndex)("gameLevel", gameLevel)("gameLevel1", gameLevel1)("gameLevel2", gameLevel2)(
        "gameLevel3", gameLevel3)("gameLevel4", gameLevel4)("gameLevel5", gameLevel5)(
        "currGameOffTime", currGameOffTime)("currGameSkillOffTime", currGameSkillOffTime)(
        "heroGameAttri", heroGameAttri)("shopBuyAttri", shopBuyAttri)("skillDurationLeft", skillDurationLeft)(
        "skillIntervalLeft", skillIntervalLeft)("shopBuyVideoIntervalLeft",
                                                shopBuyVideoIntervalLeft)("monsterBossDropBox", monsterBossDropBox)(
        "shopAmunitionAttri", shopAmunitionAttri)("petAttributes", petAttributes)("mapUnlocked", mapUnlocked)(
        "isAllPetFight", isAllPetFight)("heroUpdateAbilitys", heroUpdateAbilitys);
    // A save without this key loads with an empty list, meaning that no box is waiting in any
    // cell.
    f("boardBoxes", boardBoxes);
}

// Must run before the first-run choices are applied, because it overwrites the whole tree, the
// purse included.
void gameSaveData::initGameSaveData() {
    // Every record starts from its defaults: empty worn items, empty boards, zeroed skill levels,
    // fourteen zero ammunition bonuses, five new pets, 24 abilities at level 0 and no map open.
    // The reserved pet and rune slots and the last-save time stay null.
    gameData = gameSaveStatus{};
    // The three arrays have the same type, so one loop over pointers can write them in place.
    // Entries 1 to 39 keep the defaults of the reset above: locked, with a price of 0.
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
    // The members default to 0, but levels count from 1, the lowest value repairValues accepts.
    // gameLevel is the copy for the scene in use, so with scene 0 it has to equal gameLevel1.
    gameData.gameLevel = 1;
    gameData.gameLevel1 = 1;
    gameData.gameLevel2 = 1;
    gameData.gameLevel3 = 1;
    gameData.gameLevel4 = 1;
    gameData.gameLevel5 = 1;
}

// Returns the object that holds the "gameData" key, the same shape fromJson expects as its entry.
fb::Json gameSaveData::toJson() const {
    fb::Json entry = fb::Json::object();
    // The writer fills entry while fields() runs, so entry must exist first and is complete only
    // after that call.
    fb::Fields f = fb::Fields::writing(entry);
    // Writing only reads the fields; fields() is shared with reading and so cannot be const.
    const_cast<gameSaveData&>(*this).fields(f);
    return entry;
}

// Works on a separate tree and moves it over this one as the last step, so a refusal at any point
// leaves the running game as it was. It checks types, not ranges; call repairValues afterwards for
// those.
bool gameSaveData::fromJson(const fb::Json& entry, std::string* problem) {
    // Gives every refusal the same ending: the reason is stored if the caller asked for one, and
    // the result is false.
    auto refuse = [&](const std::string& why) {
        if (problem) *problem = why;
        return false;
    };
    if (!entry.is_object())
        return refuse(std::string(kGameDataTag) + " is " + entry.type_name() + ", not a saved game");
    // A missing or null field merely keeps its default further down, so without this check an
    // entry lacking gameData would be accepted as a blank game and replace real progress.
    auto data = entry.find("gameData");
    if (data == entry.end() || !data->is_object()) return refuse(std::string(kGameDataTag) + " holds no gameData");
    // Starts from the member defaults, not from initGameSaveData. A missing gameLevel therefore
    // stays 0 here, and repairValues later raises it to 1.
    gameSaveData read;
    fb::Fields f = fb::Fields::checking(entry, kGameDataTag);
    read.fields(f);
    // All errors are collected before this point, but only the first is quoted: three errors give
    // the first one followed by "(and 2 more)".
    if (!f.ok()) {
        std::string why = f.errors().front();
        if (f.errors().size() > 1) why += " (and " + std::to_string(f.errors().size() - 1) + " more)";
        return refuse(why);
    }
    *this = std::move(read);
    return true;
}

namespace {

// Counts, levels and prices beyond these are damage, not play; they also keep sums and the
// number display far from overflowing.
constexpr int32_t kMaxCount = 1'000'000'000;
// Also the cap for the level ranges passed to repairValues, so a highestLevel left at INT32_MAX
// still limits battle levels to 1,000,000.
constexpr int32_t kMaxLevel = 1'000'000;
// A double reaches about 1.8e308, so even millions of such amounts can be added without becoming
// infinite.
constexpr double kMaxAmount = 1e300;

// Holds values to their ranges and notes each one it changes.
class Repairs {
public:
    // Keeps a reference to the caller's list, which must outlive this object.
    explicit Repairs(std::vector<std::string>& notes) : notes_(notes) {}

    // Both bounds are allowed values. A diamondNum of -5 with the range 0 to 1,000,000,000 becomes
    // 0 and adds "gameData.heroGameAttri.diamondNum was -5, out of range; set to 0."
    template <class T> void range(const std::string& name, T& value, T lowest, T highest) {
        // Written so that NaN fails both comparisons and takes the lowest value.
        T held = value >= lowest ? (value <= highest ? value : highest) : lowest;
        // A value already in range leaves no note, so an undamaged save gives an empty list.
        if (held == value) return;
        notes_.push_back("gameData." + name + " was " + fb::Json(value).dump() + ", out of range; set to " +
                         fb::Json(held).dump() + ".");
        // Assigned only after the note is built, because the note quotes the old value.
        value = held;
    }
    // Checks an enumeration through its stored integer, so a number that names no member can be
    // compared too. A worn weapon with type 9 becomes 3, the last weapon kind.
    template <class E> void kind(const std::string& name, E& value, E lowest, E highest) {
        auto n = static_cast<int32_t>(value);
        range(name, n, static_cast<int32_t>(lowest), static_cast<int32_t>(highest));
        value = static_cast<E>(n);
    }
    void count(const std::string& name, int32_t& value) { range(name, value, 0, kMaxCount); }
    void level(const std::string& name, int32_t& value) { range(name, value, 0, kMaxLevel); }
    // The bounds are written as 0.0 here and 0.f below because range() deduces a single type from
    // the value and both bounds; a plain 0 would not compile.
    void amount(const std::string& name, double& value) { range(name, value, 0.0, kMaxAmount); }
    void seconds(const std::string& name, float& value) { range(name, value, 0.f, 1e9f); }
    // Unlike the other helpers this one lets negative values through and limits only the size.
    void factor(const std::string& name, float& value) { range(name, value, -1e9f, 1e9f); }

    // lastLevel is the highest ID allowed, not the number of levels. The cell number is not
    // checked here.
    void item(const std::string& name, gameSaveData::equipNormalAttribute& item, EQUIPMENT_SPRITE_TYPE first,
              EQUIPMENT_SPRITE_TYPE last, int32_t lastLevel) {
        range(name + ".ID", item.ID, 0, lastLevel);
        kind(name + ".type", item.type, first, last);
        kind(name + ".Class", item.Class, EQUIPMENT_CLASS::NORMAL, EQUIPMENT_CLASS::NORMALRUNE);
    }
    void pet(const std::string& name, gameSaveData::petsAttribute& pet) {
        count(name + ".currShardsNum", pet.currShardsNum);
        level(name + ".level", pet.level);
        level(name + ".skillLevel", pet.skillLevel);
        level(name + ".skillRateLevel", pet.skillRateLevel);
        kind(name + ".type", pet.type, PET_TYPE::ZOMBIE_PET, PET_TYPE::WOLF_PET);
    }

private:
    std::vector<std::string>& notes_;
};

// Builds the name of an array element for a note: "petAttributes" and 2 give "petAttributes[2]".
std::string at(const std::string& name, size_t i) { return name + "[" + std::to_string(i) + "]"; }

} // namespace

// Changes the tree in place. The limits in ranges are themselves clamped before use, so a zero or
// oversized table limit cannot produce an empty range or one beyond the file format.
std::vector<std::string> gameSaveData::repairValues(const dataRanges& ranges) {
    std::vector<std::string> notes;
    Repairs r(notes);
    gameSaveStatus& s = gameData;
    // Turns a number of levels into the last valid index: 40 gives 39, and 0 is raised to 1 first
    // and gives 0, so the result is never negative.
    const int32_t lastItem = std::clamp(ranges.itemLevels, 1, kShopItemLevels) - 1;
    r.range("gameSceneIndex", s.gameSceneIndex, 0, std::clamp(ranges.sceneCount, 1, 5) - 1);
    // The first element spells out std::pair so that the braces after it convert to the same type.
    // The pairs hold pointers, so the repair writes to the tree and not to a copy. All six levels
    // share the same bounds, so a copy that matched its scene's level still matches afterwards.
    for (auto [name, level] : {std::pair{"gameLevel", &s.gameLevel},
                               {"gameLevel1", &s.gameLevel1},
                               {"gameLevel2", &s.gameLevel2},
                               {"gameLevel3", &s.gameLevel3},
                               {"gameLevel4", &s.gameLevel4},
                               {"gameLevel5", &s.gameLevel5}})
        r.range(name, *level, 1, std::clamp(ranges.highestLevel, 1, kMaxLevel));

    heroAttribute& h = s.heroGameAttri;
    const std::string hero = "heroGameAttri.";
    r.level(hero + "heroLevel", h.heroLevel);
    r.amount(hero + "moneyNum", h.moneyNum);
    r.count(hero + "diamondNum", h.diamondNum);
    r.amount(hero + "heroNormalAttack", h.heroNormalAttack);
    r.amount(hero + "heroMagicAttack", h.heroMagicAttack);
    // A chance, so it is held to 0 to 1 instead of the wide limit for amounts.
    r.range(hero + "accuracy", h.accuracy, 0.f, 1.f);
    r.amount(hero + "heroLife", h.heroLife);
    r.amount(hero + "defence", h.defence);
    r.seconds(hero + "KillBossTimeLeft", h.KillBossTimeLeft);
    r.seconds(hero + "currKillBossTime", h.currKillBossTime);
    for (auto [name, value] : {std::pair{"heroAllAbilityBonus", &h.heroAllAbilityBonus},
                               {"heroAttackSpeed", &h.heroAttackSpeed},
                               {"heroMoveSpeed", &h.heroMoveSpeed},
                               {"heroCriticalRate", &h.heroCriticalRate},
                               {"heroCriticalDamageBoost", &h.heroCriticalDamageBoost},
                               {"heroLuckValue", &h.heroLuckValue}})
        r.factor(hero + name, *value);
    for (auto [name, level] : {std::pair{"heroAllAbilityBonusLvl", &h.heroAllAbilityBonusLvl},
                               {"heroAttackSpeedLvl", &h.heroAttackSpeedLvl},
                               {"heroMoveSpeedLvl", &h.heroMoveSpeedLvl},
                               {"heroCriticalRateLvl", &h.heroCriticalRateLvl},
                               {"heroCriticalDamageBoostLvl", &h.heroCriticalDamageBoostLvl},
                               {"moneyKillMonsterIncreaseLvl", &h.moneyKillMonsterIncreaseLvl},
                               {"moneyOfflineIncreaseLvl", &h.moneyOfflineIncreaseLvl},
                               {"wholeAtkSpeedIncreasLvl", &h.wholeAtkSpeedIncreasLvl}})
        r.level(hero + name, *level);
    // A top level of 0 means the table sets no limit, and kMaxLevel applies instead. With a top
    // level of 5, a saved 9 becomes 5; with 0 it stays 9.
    for (size_t i = 0; i < h.heroSkillLvl.size(); ++i)
        r.range(at(hero + "heroSkillLvl", i), h.heroSkillLvl[i], 0,
                ranges.skillTopLevels[i] > 0 ? std::min(ranges.skillTopLevels[i], kMaxLevel) : kMaxLevel);

    equipmentAttribute& e = h.heroEquipment;
    const std::string eq = hero + "heroEquipment.";
    using T = EQUIPMENT_SPRITE_TYPE;
    // The slot decides the kind of a worn armor or helmet (a fresh tree leaves it at 0).
    e.armorCurrUse.type = T::ARMOR;
    e.helmetCurrUse.type = T::HELMET;
    // A worn weapon may be any of the four weapon kinds. Armor and helmet had their kind set just
    // above, so their checks below find the one allowed value and add no note for a fresh tree.
    r.item(eq + "weaponCurrUse", e.weaponCurrUse, T::MELEE_WEAPON_1H, T::FIREARM_WEAPON_2H, lastItem);
    r.item(eq + "armorCurrUse", e.armorCurrUse, T::ARMOR, T::ARMOR, lastItem);
    r.item(eq + "helmetCurrUse", e.helmetCurrUse, T::HELMET, T::HELMET, lastItem);
    // Board items: the board places them in its cells when it is built (and repairs the cells).
    for (auto [name, items] :
         {std::pair{"weaponInUI", &e.weaponInUI}, {"armorInUI", &e.armorInUI}, {"helmetInUI", &e.helmetInUI}})
        for (size_t i = 0; i < items->size(); ++i)
            r.item(at(eq + name, i), (*items)[i], T::MELEE_WEAPON_1H, T::HELMET, lastItem);
    // The cost levels count purchases, so they get the limit for counts, not the lower one for
    // levels.
    for (auto [name, value] : {std::pair{"currWeaponCellNum", &e.currWeaponCellNum},
                               {"currArmorCellNum", &e.currArmorCellNum},
                               {"currHelmetCellNum", &e.currHelmetCellNum},
                               {"currPetCellNum", &e.currPetCellNum},
                               {"currBuyWeaponCostLvl", &e.currBuyWeaponCostLvl},
                               {"currBuyArmorCostLvl", &e.currBuyArmorCostLvl},
                               {"currBuyHelmetCostLvl", &e.currBuyHelmetCostLvl}})
        r.count(eq + name, *value);
    // These are item levels used as indexes, so they stop at the last level of the catalogue, just
    // like the ID of an item.
    for (auto [name, value] : {std::pair{"currBuyWeaponItemID", &e.currBuyWeaponItemID},
                               {"currPresentWeaponItemID", &e.currPresentWeaponItemID},
                               {"currBuyArmorItemID", &e.currBuyArmorItemID},
                               {"currPresentArmorItemID", &e.currPresentArmorItemID},
                               {"currBuyHelmetItemID", &e.currBuyHelmetItemID},
                               {"currPresentHelmetItemID", &e.currPresentHelmetItemID}})
        r.range(eq + name, *value, 0, lastItem);
    for (auto [name, value] : {std::pair{"currBuyWeaponCostNum", &e.currBuyWeaponCostNum},
                               {"currBuyArmorCostNum", &e.currBuyArmorCostNum},
                               {"currBuyHelmetCostNum", &e.currBuyHelmetCostNum}})
        r.amount(eq + name, *value);

    const std::string shop = "shopBuyAttri.shopBuyMergeItems.";
    shopMergeItems& offers = s.shopBuyAttri.shopBuyMergeItems;
    // Goes through all 40 offers of each kind, even when the catalogue has fewer item levels. A
    // bad price is noted as, for example,
    // "gameData.shopBuyAttri.shopBuyMergeItems.weaponShopItems[3].costValue".
    for (auto [name, list] : {std::pair{"weaponShopItems", &offers.weaponShopItems},
                              {"armorShopItems", &offers.armorShopItems},
                              {"helmetShopItems", &offers.helmetShopItems}})
        for (size_t i = 0; i < list->size(); ++i) {
            shopItemAttribute& offer = (*list)[i];
            r.count(at(shop + name, i) + ".costLvl", offer.costLvl);
            r.range(at(shop + name, i) + ".costType", offer.costType, 0, 2);
            r.amount(at(shop + name, i) + ".costValue", offer.costValue);
        }

    for (size_t i = 0; i < s.skillDurationLeft.size(); ++i)
        r.seconds(at("skillDurationLeft", i), s.skillDurationLeft[i]);
    for (size_t i = 0; i < s.skillIntervalLeft.size(); ++i)
        r.seconds(at("skillIntervalLeft", i), s.skillIntervalLeft[i]);
    for (size_t i = 0; i < s.shopBuyVideoIntervalLeft.size(); ++i)
        r.seconds(at("shopBuyVideoIntervalLeft", i), s.shopBuyVideoIntervalLeft[i]);
    // This list is a vector, so its length comes from the save; the counts are corrected but
    // entries are neither added nor removed.
    for (size_t i = 0; i < s.monsterBossDropBox.size(); ++i)
        r.count(at("monsterBossDropBox", i), s.monsterBossDropBox[i]);

    shopAmmunition& ammo = s.shopAmunitionAttri;
    for (auto [name, bonus] : {std::pair{"violentDurationAdd", &ammo.violentDurationAdd},
                               {"airStrikeDamageAdd", &ammo.airStrikeDamageAdd},
                               {"furyDurationAdd", &ammo.furyDurationAdd},
                               {"criticalRateAdd", &ammo.criticalRateAdd},
                               {"criticalDamageAdd", &ammo.criticalDamageAdd},
                               {"doubleAtkRateAdd", &ammo.doubleAtkRateAdd},
                               {"moveSpeedAdd", &ammo.moveSpeedAdd},
                               {"bossDurationAdd", &ammo.bossDurationAdd},
                               {"moneyGetFromDieMonsterAdd", &ammo.moneyGetFromDieMonsterAdd},
                               {"bossBoxDropRateAdd", &ammo.bossBoxDropRateAdd},
                               {"heroAtkAdd", &ammo.heroAtkAdd},
                               {"heroDefenseAdd", &ammo.heroDefenseAdd},
                               {"reduceNomalMonsterLifePercent", &ammo.reduceNomalMonsterLifePercent},
                               {"reduceBossMonsterLifePercent", &ammo.reduceBossMonsterLifePercent}}) {
        // name is a plain character pointer here, so it is wrapped in std::string before the
        // suffix is joined to it.
        r.level("shopAmunitionAttri." + std::string(name) + ".lvl", bonus->lvl);
        r.factor("shopAmunitionAttri." + std::string(name) + ".value", bonus->value);
    }
    for (size_t i = 0; i < s.petAttributes.size(); ++i) r.pet(at("petAttributes", i), s.petAttributes[i]);
    for (size_t i = 0; i < s.heroUpdateAbilitys.size(); ++i)
        r.level(at("heroUpdateAbilitys", i) + ".level", s.heroUpdateAbilitys[i].level);
    return notes;
}

} // namespace forgebound

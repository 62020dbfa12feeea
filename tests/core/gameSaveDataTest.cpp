/*
 * Checks how the saved game is created, written to JSON, read back and repaired. A fresh tree
 * comes from initGameSaveData, toJson and fromJson carry it to and from its stored form, and
 * repairValues is a separate step that afterwards pulls numbers into their ranges. The tests keep
 * three cases apart: missing or null fields take defaults, values of a wrong type refuse the whole
 * entry, and out-of-range values are accepted and then corrected. Key names, their order and the
 * integer values of enumerations are pinned because existing saves depend on them. The last test
 * covers the table of default save entries.
 */
#include "core/gameSaveData.h"
#include "core/defaultSaveEntries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace forgebound {
namespace {

using Save = gameSaveData;

// A constructed gameSaveData is not yet a fresh game: its levels are 0 and no shop offer is open.
// initGameSaveData raises the levels to 1 and opens the first offers, and the difference matters
// in the test on missing fields.
Save freshGame() {
    Save save;
    save.initGameSaveData();
    return save;
}

// Returns the keys in the order in which the JSON object holds them, so comparisons of the result
// check order as well as names. The node must be an object, since key() has no meaning for array
// elements.
std::vector<std::string> keysOf(const fb::Json& node) {
    std::vector<std::string> keys;
    for (auto it = node.begin(); it != node.end(); ++it) keys.push_back(it.key());
    return keys;
}

// Replaces every leaf with a value of its own type that no other leaf has (every flag true), so a
// field that is dropped, renamed or read into the wrong member shows up in a comparison.
void fillDistinct(fb::Json& node, int& counter) {
    // Null leaves match none of the branches and stay null, which is why everyRecordFilled gives
    // every optional slot a value first.
    if (node.is_object() || node.is_array()) {
        for (auto& child : node) fillDistinct(child, counter);
    } else if (node.is_boolean()) {
        // Flags cannot be distinct, but a lost one would come back as false and differ. Two
        // swapped flags would go unnoticed.
        node = true;
    } else if (node.is_number_integer()) {
        node = ++counter;
    } else if (node.is_number_float()) {
        // The half keeps the value a floating-point number through dump and parse, and small
        // halves survive a float member without rounding.
        node = ++counter + 0.5; // exact in float as well
    } else if (node.is_string()) {
        node = "text" + std::to_string(++counter);
    }
}

// A large save with every record present: full boards, every reserved slot filled.
Save everyRecordFilled() {
    // Starting from a fresh game gives the arrays of fixed size their entries; only lists and
    // optional slots, which start empty or null, are filled by hand.
    Save save = freshGame();
    auto& status = save.gameData;
    auto& equipment = status.heroGameAttri.heroEquipment;
    for (int cell = 0; cell < 3; ++cell) {
        equipment.weaponInUI.push_back({});
        equipment.armorInUI.push_back({});
        equipment.helmetInUI.push_back({});
    }
    // An empty string is still a value: the optional is now set and is written as a string instead
    // of null.
    status.currGameSkillOffTime = "";
    status.monsterBossDropBox = {0, 0};
    equipment.petCurrUse = Save::petsAttribute{};
    equipment.petInUI = std::vector<Save::petsAttribute>(2);
    equipment.runeInUI = std::vector<Save::equipNormalAttribute>(2);
    return save;
}

TEST(gameSaveData, FreshGameStartsAtLevelOneOfSceneZeroWithNothingOwned) {
    Save save = freshGame();
    const auto& status = save.gameData;
    EXPECT_EQ(status.gameSceneIndex, 0);
    for (int level : {status.gameLevel, status.gameLevel1, status.gameLevel2, status.gameLevel3, status.gameLevel4,
                      status.gameLevel5})
        EXPECT_EQ(level, 1);
    EXPECT_EQ(status.currGameOffTime, "");
    // Not yet saved is an unset optional here, unlike currGameOffTime, which starts as an empty
    // string. Both forms are kept apart in the JSON too.
    EXPECT_FALSE(status.currGameSkillOffTime.has_value());
    // The first-run choices (map 0 open, five gold, one item per board) come on top of this.
    EXPECT_EQ(status.mapUnlocked, (std::array<bool, 5>{}));
    EXPECT_EQ(status.heroGameAttri.moneyNum, 0);
    EXPECT_EQ(status.heroGameAttri.diamondNum, 0);
    const auto& equipment = status.heroGameAttri.heroEquipment;
    EXPECT_TRUE(equipment.weaponInUI.empty() && equipment.armorInUI.empty() && equipment.helmetInUI.empty());
    EXPECT_EQ(equipment.weaponCurrUse.ID, 0);
    EXPECT_EQ(status.heroUpdateAbilitys.size(), 24u);
    for (const auto& ability : status.heroUpdateAbilitys) {
        EXPECT_EQ(ability.level, 0);
        EXPECT_FALSE(ability.isUnlocked);
    }
    EXPECT_EQ(status.petAttributes.size(), 5u);
    for (const auto& pet : status.petAttributes) EXPECT_FALSE(pet.isUnlocked || pet.isChoosen);
    EXPECT_TRUE(status.monsterBossDropBox.empty());
}

TEST(gameSaveData, EveryShopOfferArrayOpensOnlyLevelZeroForOneGold) {
    Save save = freshGame();
    const auto& shop = save.gameData.shopBuyAttri.shopBuyMergeItems;
    for (const auto* offers : {&shop.weaponShopItems, &shop.armorShopItems, &shop.helmetShopItems}) {
        // ASSERT stops on a wrong size before the offers are indexed. The 40 entries cover levels
        // 0 to 39.
        ASSERT_EQ(offers->size(), 40u);
        EXPECT_TRUE((*offers)[0].isUnlocked);
        EXPECT_EQ((*offers)[0].costType, 0);
        EXPECT_EQ((*offers)[0].costValue, 1.0);
        for (size_t level = 1; level < offers->size(); ++level) {
            EXPECT_FALSE((*offers)[level].isUnlocked) << level;
            EXPECT_EQ((*offers)[level].costValue, 0) << level;
        }
    }
    // The offers are written out in full too.
    fb::Json json = save.toJson();
    EXPECT_EQ(json["gameData"]["shopBuyAttri"]["shopBuyMergeItems"]["helmetShopItems"].size(), 40u);
}

// Changes values deep inside the tree as well as filling the optional slots, so an init that only
// sets its own starting values and leaves the rest behind fails the comparison.
TEST(gameSaveData, InitReplacesAPlayedTree) {
    Save save = everyRecordFilled();
    save.gameData.gameLevel3 = 40;
    save.gameData.shopBuyAttri.shopBuyMergeItems.armorShopItems[7].isUnlocked = true;
    save.initGameSaveData();
    EXPECT_EQ(save.toJson(), freshGame().toJson());
}

TEST(gameSaveData, ReservedSlotsAndLastSaveTimeStayNullThroughARoundTrip) {
    Save save = freshGame();
    fb::Json json = save.toJson();
    const fb::Json& equipment = json["gameData"]["heroGameAttri"]["heroEquipment"];
    EXPECT_TRUE(equipment["petCurrUse"].is_null());
    EXPECT_TRUE(equipment["petInUI"].is_null());
    EXPECT_TRUE(equipment["runeInUI"].is_null());
    EXPECT_TRUE(json["gameData"]["currGameSkillOffTime"].is_null());
    EXPECT_EQ(json["gameData"]["currGameOffTime"], "");

    Save loaded;
    // Dumping to text and parsing again takes the path of a real save, where a null has to survive
    // as text and not only as an object in memory.
    ASSERT_TRUE(loaded.fromJson(fb::Json::parse(json.dump())));
    const auto& loadedEquipment = loaded.gameData.heroGameAttri.heroEquipment;
    EXPECT_FALSE(loadedEquipment.petCurrUse.has_value());
    EXPECT_FALSE(loadedEquipment.petInUI.has_value());
    EXPECT_FALSE(loadedEquipment.runeInUI.has_value());
    EXPECT_FALSE(loaded.gameData.currGameSkillOffTime.has_value());
    EXPECT_EQ(loaded.toJson(), json);
}

// Each leaf gets its own value, so a field lost on the way or read into another member makes the
// trees differ.
TEST(gameSaveData, WholeTreeRoundTripsFieldForField) {
    fb::Json filled = everyRecordFilled().toJson();
    int counter = 0;
    fillDistinct(filled, counter);
    // Guards the test itself: if the filled tree shrank, for example because lists stayed empty,
    // the comparison below would prove much less.
    ASSERT_GT(counter, 500); // numbers and texts each got their own value

    Save loaded;
    ASSERT_TRUE(loaded.fromJson(fb::Json::parse(filled.dump())));
    EXPECT_EQ(loaded.toJson(), filled);
    // Spot checks that the values landed in the members of the same name.
    const auto& status = loaded.gameData;
    // The round trip alone would also pass if a key were tied to the wrong member for both writing
    // and reading. Comparing members with the JSON by name catches that.
    EXPECT_EQ(status.gameSceneIndex, filled["gameData"]["gameSceneIndex"].get<int>());
    EXPECT_EQ(status.heroGameAttri.defence, filled["gameData"]["heroGameAttri"]["defence"].get<double>());
    EXPECT_EQ(status.heroGameAttri.heroEquipment.runeInUI->at(1).belongedToCellID,
              filled["gameData"]["heroGameAttri"]["heroEquipment"]["runeInUI"][1]["belongedToCellID"].get<int>());
    // The filled number need not belong to any PET_TYPE. Reading keeps it as it is, since limits
    // are applied in repairValues and not in fromJson.
    EXPECT_EQ(static_cast<int>(status.petAttributes[4].type),
              filled["gameData"]["petAttributes"][4]["type"].get<int>());
    EXPECT_EQ(status.currGameSkillOffTime, filled["gameData"]["currGameSkillOffTime"].get<std::string>());
}

// The numbers are part of the save format: HELMET is 5, RARE is 2 and WOLF_PET is 4. Reordering
// the enumerators would change the meaning of saves already written.
TEST(gameSaveData, EnumerationsAreWrittenAsIntegers) {
    Save save = freshGame();
    save.gameData.heroGameAttri.heroEquipment.helmetCurrUse = {3, EQUIPMENT_SPRITE_TYPE::HELMET, EQUIPMENT_CLASS::RARE,
                                                               2};
    save.gameData.petAttributes[1].type = PET_TYPE::WOLF_PET;
    fb::Json json = save.toJson();
    EXPECT_EQ(json["gameData"]["heroGameAttri"]["heroEquipment"]["helmetCurrUse"],
              fb::Json::parse(R"({"ID": 3, "type": 5, "Class": 2, "belongedToCellID": 2})"));
    EXPECT_EQ(json["gameData"]["petAttributes"][1]["type"], 4);
}

TEST(gameSaveData, RecordsWriteTheirFieldsInDeclarationOrder) {
    // Every optional slot must be filled, because a null petInUI or runeInUI has no record whose
    // keys could be listed. The cases hold references into this object, so it must outlive them
    // and stay unchanged.
    fb::Json json = everyRecordFilled().toJson();
    const fb::Json& status = json["gameData"];
    const fb::Json& hero = status["heroGameAttri"];
    const fb::Json& equipment = hero["heroEquipment"];
    struct Case {
        const fb::Json& node;
        std::vector<std::string> keys;
    };
    const Case cases[] = {
        {json, {"gameData"}},
        {status,
         {"gameSceneIndex",
          "gameLevel",
          "gameLevel1",
          "gameLevel2",
          "gameLevel3",
          "gameLevel4",
          "gameLevel5",
          "currGameOffTime",
          "currGameSkillOffTime",
          "heroGameAttri",
          "shopBuyAttri",
          "skillDurationLeft",
          "skillIntervalLeft",
          "shopBuyVideoIntervalLeft",
          "monsterBossDropBox",
          "shopAmunitionAttri",
          "petAttributes",
          "mapUnlocked",
          "isAllPetFight",
          "heroUpdateAbilitys",
          "boardBoxes"}},
        {hero,
         {"sex",
          "heroLevel",
          "moneyNum",
          "diamondNum",
          "heroNormalAttack",
          "heroMagicAttack",
          "accuracy",
          "heroLife",
          "defence",
          "KillBossTimeLeft",
          "currKillBossTime",
          "heroAllAbilityBonus",
          "heroAllAbilityBonusLvl",
          "heroAttackSpeed",
          "heroAttackSpeedLvl",
          "heroMoveSpeed",
          "heroMoveSpeedLvl",
          "heroCriticalRate",
          "heroCriticalRateLvl",
          "heroCriticalDamageBoost",
          "heroCriticalDamageBoostLvl",
          "heroLuckValue",
          "moneyKillMonsterIncreaseLvl",
          "moneyOfflineIncreaseLvl",
          "wholeAtkSpeedIncreasLvl",
          "heroEquipment",
          "heroSkillLvl",
          "isHeroSkillUnlocked"}},
        {equipment,
         {"weaponCurrUse",
          "weaponInUI",
          "currWeaponCellNum",
          "currBuyWeaponCostLvl",
          "currBuyWeaponCostNum",
          "currBuyWeaponItemID",
          "currPresentWeaponItemID",
          "armorCurrUse",
          "armorInUI",
          "currArmorCellNum",
          "currBuyArmorCostLvl",
          "currBuyArmorCostNum",
          "currBuyArmorItemID",
          "currPresentArmorItemID",
          "helmetCurrUse",
          "helmetInUI",
          "currHelmetCellNum",
          "currBuyHelmetCostLvl",
          "currBuyHelmetCostNum",
          "currBuyHelmetItemID",
          "currPresentHelmetItemID",
          "petCurrUse",
          "petInUI",
          "currPetCellNum",
          "runeInUI"}},
        {equipment["weaponInUI"][0], {"ID", "type", "Class", "belongedToCellID"}},
        {equipment["petInUI"][0],
         {"isUnlocked", "isChoosen", "currShardsNum", "level", "skillLevel", "skillRateLevel", "type"}},
        {status["shopBuyAttri"], {"shopBuyMergeItems"}},
        {status["shopBuyAttri"]["shopBuyMergeItems"], {"weaponShopItems", "armorShopItems", "helmetShopItems"}},
        {status["shopBuyAttri"]["shopBuyMergeItems"]["armorShopItems"][39],
         {"isUnlocked", "costLvl", "costType", "costValue"}},
        {status["shopAmunitionAttri"],
         {"violentDurationAdd", "airStrikeDamageAdd", "furyDurationAdd", "criticalRateAdd", "criticalDamageAdd",
          "doubleAtkRateAdd", "moveSpeedAdd", "bossDurationAdd", "moneyGetFromDieMonsterAdd", "bossBoxDropRateAdd",
          "heroAtkAdd", "heroDefenseAdd", "reduceNomalMonsterLifePercent", "reduceBossMonsterLifePercent"}},
        {status["shopAmunitionAttri"]["heroDefenseAdd"], {"lvl", "value"}},
        {status["heroUpdateAbilitys"][23], {"level", "isUnlocked"}},
    };
    for (const Case& c : cases) EXPECT_EQ(keysOf(c.node), c.keys);
    // These lists have a fixed length from the start; the last index used above, 39 for offers and
    // 23 for abilities, reaches their final entry.
    EXPECT_EQ(status["skillDurationLeft"].size(), 4u);
    EXPECT_EQ(status["shopBuyVideoIntervalLeft"].size(), 2u);
    EXPECT_EQ(status["petAttributes"].size(), 5u);
    EXPECT_EQ(status["mapUnlocked"].size(), 5u);
    EXPECT_EQ(status["heroUpdateAbilitys"].size(), 24u);
    EXPECT_EQ(hero["heroSkillLvl"].size(), 4u);
    EXPECT_EQ(hero["isHeroSkillUnlocked"].size(), 4u);
}

// A missing field takes the default of its member, not the value of a fresh game: an erased
// gameLevel3 reads as 0 although a new game has 1, and a null shop leaves even offer 0 locked.
TEST(gameSaveData, MissingFieldsKeepTheirDefaults) {
    Save played = freshGame();
    played.gameData.gameLevel3 = 17;
    played.gameData.heroGameAttri.moneyNum = 123.5;
    played.gameData.heroGameAttri.diamondNum = 9;
    played.gameData.heroGameAttri.heroEquipment.currWeaponCellNum = 8;
    played.gameData.heroUpdateAbilitys[2].level = 3;
    played.gameData.heroUpdateAbilitys[23].level = 4;
    fb::Json json = played.toJson();
    fb::Json& status = json["gameData"];
    status.erase("gameLevel3");
    status["heroGameAttri"]["heroEquipment"].erase("currWeaponCellNum");
    // A null counts as missing and not as a wrong type, so the entry is still accepted and the
    // gold falls back to 0.
    status["heroGameAttri"]["moneyNum"] = nullptr; // an infinity written by an older build
    status["heroUpdateAbilitys"].erase(23);        // a shorter list from an older build
    status["shopBuyAttri"] = nullptr;
    status["someFutureField"] = 5; // unknown keys are skipped

    Save loaded;
    ASSERT_TRUE(loaded.fromJson(json));
    EXPECT_EQ(loaded.gameData.gameLevel3, 0);
    EXPECT_EQ(loaded.gameData.gameLevel1, 1);
    EXPECT_EQ(loaded.gameData.heroGameAttri.heroEquipment.currWeaponCellNum, 0);
    EXPECT_EQ(loaded.gameData.heroGameAttri.moneyNum, 0);
    EXPECT_EQ(loaded.gameData.heroGameAttri.diamondNum, 9);
    EXPECT_EQ(loaded.gameData.heroUpdateAbilitys[2].level, 3);
    // The loaded list still has 24 abilities. The 23 saved ones keep their levels and the erased
    // last one, saved at level 4, starts again at 0.
    EXPECT_EQ(loaded.gameData.heroUpdateAbilitys[23].level, 0);
    EXPECT_FALSE(loaded.gameData.shopBuyAttri.shopBuyMergeItems.weaponShopItems[0].isUnlocked);
}

// Reading does not merge into the old tree. Everything the JSON leaves out goes back to its
// default, including filled boards and set optionals, so nothing of the earlier game leaks into
// the loaded one.
TEST(gameSaveData, ReadingReplacesTheWholeTree) {
    Save target = everyRecordFilled();
    target.gameData.heroGameAttri.moneyNum = 99;
    fb::Json onlyLevel = fb::Json::parse(R"({"gameData": {"gameLevel": 7}})");
    ASSERT_TRUE(target.fromJson(onlyLevel));
    EXPECT_EQ(target.gameData.gameLevel, 7);
    EXPECT_EQ(target.gameData.heroGameAttri.moneyNum, 0);
    EXPECT_TRUE(target.gameData.heroGameAttri.heroEquipment.weaponInUI.empty());
    EXPECT_FALSE(target.gameData.heroGameAttri.heroEquipment.petCurrUse.has_value());
}

// The entry needs an object with an object named gameData in it. Anything else returns false, and
// the caller's tree must be left as it was, so the level of 12 acts as a marker.
TEST(gameSaveData, AnEntryWithoutSavedStateIsRefusedAndChangesNothing) {
    Save target = freshGame();
    target.gameData.gameLevel = 12;
    for (const char* text :
         {R"(null)", R"("text")", R"([1, 2])", R"({})", R"({"gameData": 3})", R"({"gameData": null})"}) {
        EXPECT_FALSE(target.fromJson(fb::Json::parse(text))) << text;
        EXPECT_EQ(target.gameData.gameLevel, 12) << text;
    }
}

// Unlike a missing or null field, a value of the wrong type anywhere in the tree refuses the whole
// entry. The cases put text, numbers and an array where something else belongs; a 1 in place of a
// flag is refused as well.
TEST(gameSaveData, AValueOfTheWrongTypeMakesTheEntryDamagedAndChangesNothing) {
    // Each of these once read as an empty part of the game (gold 0, nothing worn, empty boards).
    const std::vector<std::pair<fb::Json::json_pointer, fb::Json>> damage = {
        {fb::Json::json_pointer("/gameData/heroGameAttri/moneyNum"), "lots"},
        {fb::Json::json_pointer("/gameData/heroGameAttri/heroEquipment/weaponCurrUse"), "sword"},
        {fb::Json::json_pointer("/gameData/heroGameAttri/heroEquipment/weaponInUI"), 4},
        {fb::Json::json_pointer("/gameData/heroGameAttri"), fb::Json::array()},
        {fb::Json::json_pointer("/gameData/mapUnlocked/0"), 1},
    };
    for (const auto& [pointer, value] : damage) {
        // A new target for each case, so damage from one does not carry over into the next.
        Save target = everyRecordFilled();
        target.gameData.gameLevel = 12;
        fb::Json json = target.toJson();
        json[pointer] = value;
        std::string problem;
        EXPECT_FALSE(target.fromJson(json, &problem)) << pointer.to_string();
        // The message has to name the field at fault. pointer.back() is the last part of the path,
        // "moneyNum" in the first case.
        EXPECT_NE(problem.find(pointer.back()), std::string::npos) << problem;
        EXPECT_EQ(target.gameData.gameLevel, 12) << pointer.to_string();
    }
}

// Reading accepts these values because their types are right; only the later call to repairValues
// brings them into range. It returns one note for each value it changes, with the path of the
// field.
TEST(gameSaveData, ValuesOutOfRangeAreHeldToTheirRangeWithANote) {
    Save save = freshGame();
    fb::Json json = save.toJson();
    fb::Json& status = json["gameData"];
    // There are five maps, 0 to 4, so 5 is the first index past the end and goes to 4.
    status["gameSceneIndex"] = 5;
    status["gameLevel2"] = -3;
    status["heroGameAttri"]["moneyNum"] = -1e308;
    status["heroGameAttri"]["diamondNum"] = 2147483647;
    status["heroGameAttri"]["heroEquipment"]["weaponCurrUse"]["ID"] = 500;
    // The type of a worn item is fixed by its slot, so it is set to match rather than limited to a
    // range.
    status["heroGameAttri"]["heroEquipment"]["armorCurrUse"]["type"] = 0;
    status["heroGameAttri"]["accuracy"] = 1e39; // beyond a float
    status["skillDurationLeft"][1] = -4;
    // The largest 64-bit integer does not fit in a 32-bit int; a plain conversion could turn it
    // into -1.
    status["petAttributes"][0]["level"] = 9223372036854775807LL;
    status["shopBuyAttri"]["shopBuyMergeItems"]["armorShopItems"][3]["costType"] = 7;

    Save loaded;
    ASSERT_TRUE(loaded.fromJson(json));
    std::vector<std::string> notes = loaded.repairValues();
    const auto& s = loaded.gameData;
    EXPECT_EQ(s.gameSceneIndex, 4);
    EXPECT_EQ(s.gameLevel2, 1);
    EXPECT_EQ(s.heroGameAttri.moneyNum, 0);
    EXPECT_LT(s.heroGameAttri.diamondNum, 2147483647 / 2); // room for any reward without overflow
    EXPECT_EQ(s.heroGameAttri.heroEquipment.weaponCurrUse.ID, kShopItemLevels - 1);
    EXPECT_EQ(s.heroGameAttri.heroEquipment.armorCurrUse.type, EQUIPMENT_SPRITE_TYPE::ARMOR);
    EXPECT_EQ(s.heroGameAttri.accuracy, 1.f);
    EXPECT_EQ(s.skillDurationLeft[1], 0.f);
    EXPECT_LE(s.petAttributes[0].level, 1'000'000);
    EXPECT_EQ(s.shopBuyAttri.shopBuyMergeItems.armorShopItems[3].costType, 2);
    // Ten values were changed above and the armor's type is silent, which leaves nine.
    EXPECT_EQ(notes.size(), 9u); // the armor's kind follows its slot without a note
    EXPECT_TRUE(std::any_of(notes.begin(), notes.end(), [](const std::string& n) {
        return n.find("gameData.heroGameAttri.moneyNum") != std::string::npos;
    }));

    // A fresh game must pass without a note. Each unexpected one is reported as its own failure,
    // so the output shows which fields are affected.
    Save fresh = freshGame();
    for (const std::string& note : fresh.repairValues()) ADD_FAILURE() << note;
}

// JSON has no form for infinity or not-a-number, and a null in their place would read back as 0.
// Infinity is therefore written as the largest float, which keeps a huge value huge, and
// not-a-number as 0.
TEST(gameSaveData, ANumberThatIsNotFiniteIsNeverWritten) {
    Save save = freshGame();
    save.gameData.heroGameAttri.heroLuckValue = std::numeric_limits<float>::infinity();
    save.gameData.heroGameAttri.moneyNum = std::nan("");
    fb::Json json = save.toJson();
    const fb::Json& hero = json["gameData"]["heroGameAttri"];
    EXPECT_TRUE(hero["heroLuckValue"].is_number());
    EXPECT_EQ(hero["heroLuckValue"].get<float>(), std::numeric_limits<float>::max());
    EXPECT_EQ(hero["moneyNum"].get<double>(), 0);
}

TEST(defaultSaveEntries, KeysAreDistinctAndHintKeysFollowTheirMemberNames) {
    std::set<std::string_view> keys;
    // insert reports false in second when the key is already in the set, so a duplicate fails and
    // names itself.
    for (const SaveValueEntry& entry : kDefaultSaveEntries) EXPECT_TRUE(keys.insert(entry.key).second) << entry.key;
    // The order has to match the values of TUTORIAL_ONECE_TYPE, since the loop uses the same index
    // for both. A new value needs its name here, or the loop reads past the end of the array.
    const char* members[] = {"EQUIP_CHANGE_ARMOR", "EQUIP_CHANGE_HELMET", "HERO_ATTRI_UPDATE",
                             "AUTO_MERGE",         "ABILITY_USE",         "PET_GET"};
    for (int i = 0; i < kTutorialOnceCount; ++i)
        EXPECT_EQ(onceTutorialKey(static_cast<TUTORIAL_ONECE_TYPE>(i)),
                  std::string("finishMerge") + members[i] + "Tutorial2019");
    // This key must also be marked existenceOnly; finding it under that name without the mark is
    // not enough.
    EXPECT_TRUE(std::any_of(kDefaultSaveEntries.begin(), kDefaultSaveEntries.end(),
                            [](const SaveValueEntry& e) { return e.key == "LeaveGameFlag" && e.existenceOnly; }));
}

} // namespace
} // namespace forgebound

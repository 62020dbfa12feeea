// The player's whole saved progress: one tree of plain records rooted in gameSaveData. The game
// controller owns exactly one tree; it builds a fresh one on the first run (initGameSaveData) or
// restores it from the main save file (fromJson), and writes it back on its save cadence (toJson).
// Every other component changes the tree in place through the controller.
//
// Each record lists its fields once, in declaration order; that order and the exact names (odd
// spellings included) are the keys of the save file, so neither may change. Enumerations are
// stored as integers and an empty reference (an std::optional without value) as null.
#pragma once

#include "core/gameEnums.h"

#include "platform/Fields.h"

#include <array>
#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace forgebound {

// The main save file and the one entry in it that holds the tree.
inline constexpr const char* kGameDataFile = "zuvuZevorGameDataFile201811.sgf";
inline constexpr const char* kGameDataTag = "zuvuZevorGameData201811";

// Entries in each shop offer array, one per item level.
inline constexpr int kShopItemLevels = 40;

struct gameSaveData {
    // One item on a board or worn by the hero.
    struct equipNormalAttribute {
        int32_t ID = 0; // the item's level, 0-based
        EQUIPMENT_SPRITE_TYPE type = EQUIPMENT_SPRITE_TYPE::MELEE_WEAPON_1H;
        EQUIPMENT_CLASS Class = EQUIPMENT_CLASS::NORMAL;
        int32_t belongedToCellID = 0; // board cell that holds it

        void fields(fb::Fields& f) { f("ID", ID)("type", type)("Class", Class)("belongedToCellID", belongedToCellID); }
    };

    // A box waiting in a board cell to open into an item: a supply box, or a shop box holding the
    // level it was bought at. Kept so that a box survives leaving the game before it opened.
    struct boardBoxAttribute {
        int32_t board = 0;            // 0 weapons, 1 armors, 2 helmets
        int32_t belongedToCellID = 0; // board cell that holds it
        int32_t shopItemIndex = -1;   // the level inside a shop box; -1 for a supply box

        void fields(fb::Fields& f) {
            f("board", board)("belongedToCellID", belongedToCellID)("shopItemIndex", shopItemIndex);
        }
    };

    // One pet's progress.
    struct petsAttribute {
        bool isUnlocked = false;
        bool isChoosen = false; // the pet chosen to fight
        int32_t currShardsNum = 0;
        int32_t level = 0;          // normal attack level
        int32_t skillLevel = 0;     // skill attack level
        int32_t skillRateLevel = 0; // skill chance level
        PET_TYPE type = PET_TYPE::ZOMBIE_PET;

        void fields(fb::Fields& f) {
            f("isUnlocked", isUnlocked)("isChoosen", isChoosen)("currShardsNum", currShardsNum)("level", level)(
                "skillLevel", skillLevel)("skillRateLevel", skillRateLevel)("type", type);
        }
    };

    // Worn items, the three boards and their buy offers. The pet and rune entries are reserved
    // slots of the file format that the game never fills; they stay null.
    struct equipmentAttribute {
        equipNormalAttribute weaponCurrUse;
        std::vector<equipNormalAttribute> weaponInUI;
        int32_t currWeaponCellNum = 0;
        int32_t currBuyWeaponCostLvl = 0;    // times the current buy offer was bought
        double currBuyWeaponCostNum = 0;     // gold price of the next bought weapon
        int32_t currBuyWeaponItemID = 0;     // level the buy button creates
        int32_t currPresentWeaponItemID = 0; // level supply boxes hand out
        equipNormalAttribute armorCurrUse;
        std::vector<equipNormalAttribute> armorInUI;
        int32_t currArmorCellNum = 0;
        int32_t currBuyArmorCostLvl = 0;
        double currBuyArmorCostNum = 0;
        int32_t currBuyArmorItemID = 0;
        int32_t currPresentArmorItemID = 0;
        equipNormalAttribute helmetCurrUse;
        std::vector<equipNormalAttribute> helmetInUI;
        int32_t currHelmetCellNum = 0;
        int32_t currBuyHelmetCostLvl = 0;
        double currBuyHelmetCostNum = 0;
        int32_t currBuyHelmetItemID = 0;
        int32_t currPresentHelmetItemID = 0;
        std::optional<petsAttribute> petCurrUse;
        std::optional<std::vector<petsAttribute>> petInUI;
        int32_t currPetCellNum = 0;
        std::optional<std::vector<equipNormalAttribute>> runeInUI;

        void fields(fb::Fields& f);
    };

    // The hero: money, derived combat values (caches recomputed after loading), upgrades.
    struct heroAttribute {
        bool sex = false; // false male, true female
        int32_t heroLevel = 0;
        double moneyNum = 0;    // gold
        int32_t diamondNum = 0; // gems
        double heroNormalAttack = 0;
        double heroMagicAttack = 0;
        float accuracy = 0; // hit chance 0..1
        double heroLife = 0;
        double defence = 0;
        float KillBossTimeLeft = 0; // seconds left in the running boss fight
        float currKillBossTime = 0; // time limit of a boss fight
        float heroAllAbilityBonus = 0;
        int32_t heroAllAbilityBonusLvl = 0;
        float heroAttackSpeed = 0;
        int32_t heroAttackSpeedLvl = 0;
        float heroMoveSpeed = 0;
        int32_t heroMoveSpeedLvl = 0;
        float heroCriticalRate = 0;
        int32_t heroCriticalRateLvl = 0;
        float heroCriticalDamageBoost = 0;
        int32_t heroCriticalDamageBoostLvl = 0;
        float heroLuckValue = 0;
        int32_t moneyKillMonsterIncreaseLvl = 0;
        int32_t moneyOfflineIncreaseLvl = 0;
        int32_t wholeAtkSpeedIncreasLvl = 0;
        equipmentAttribute heroEquipment;
        std::array<int32_t, 4> heroSkillLvl{}; // level of each boost skill
        std::array<bool, 4> isHeroSkillUnlocked{};

        void fields(fb::Fields& f);
    };

    // One shop offer; costType 0 is gold, 1 gems, 2 a video.
    struct shopItemAttribute {
        bool isUnlocked = false;
        int32_t costLvl = 0;
        int32_t costType = 0;
        double costValue = 0; // price in the unit of costType

        void fields(fb::Fields& f) {
            f("isUnlocked", isUnlocked)("costLvl", costLvl)("costType", costType)("costValue", costValue);
        }
    };

    // The shop's item offers of the three kinds, indexed by item level.
    struct shopMergeItems {
        std::array<shopItemAttribute, kShopItemLevels> weaponShopItems{};
        std::array<shopItemAttribute, kShopItemLevels> armorShopItems{};
        std::array<shopItemAttribute, kShopItemLevels> helmetShopItems{};

        void fields(fb::Fields& f) {
            f("weaponShopItems", weaponShopItems)("armorShopItems", armorShopItems)("helmetShopItems", helmetShopItems);
        }
    };

    struct shopProducts {
        shopMergeItems shopBuyMergeItems;

        void fields(fb::Fields& f) { f("shopBuyMergeItems", shopBuyMergeItems); }
    };

    // One permanent ammunition bonus.
    struct shopAmmunitionItem {
        int32_t lvl = 0; // times bought
        float value = 0; // the bonus now in force

        void fields(fb::Fields& f) { f("lvl", lvl)("value", value); }
    };

    struct shopAmmunition {
        shopAmmunitionItem violentDurationAdd;
        shopAmmunitionItem airStrikeDamageAdd;
        shopAmmunitionItem furyDurationAdd;
        shopAmmunitionItem criticalRateAdd;
        shopAmmunitionItem criticalDamageAdd;
        shopAmmunitionItem doubleAtkRateAdd;
        shopAmmunitionItem moveSpeedAdd;
        shopAmmunitionItem bossDurationAdd;
        shopAmmunitionItem moneyGetFromDieMonsterAdd;
        shopAmmunitionItem bossBoxDropRateAdd;
        shopAmmunitionItem heroAtkAdd;
        shopAmmunitionItem heroDefenseAdd;
        shopAmmunitionItem reduceNomalMonsterLifePercent;
        shopAmmunitionItem reduceBossMonsterLifePercent;

        void fields(fb::Fields& f);
    };

    struct heroSpecialUpdateAbility {
        int32_t level = 0;
        bool isUnlocked = false;

        void fields(fb::Fields& f) { f("level", level)("isUnlocked", isUnlocked); }
    };

    // The whole saved state.
    struct gameSaveStatus {
        int32_t gameSceneIndex = 0; // battle scene in use, 0 to 4
        int32_t gameLevel = 0;      // copy of the gameLevelN of the current scene
        int32_t gameLevel1 = 0;
        int32_t gameLevel2 = 0;
        int32_t gameLevel3 = 0;
        int32_t gameLevel4 = 0;
        int32_t gameLevel5 = 0;
        // Time stamp text of the last leave, base of offline gold; "" until the first save.
        std::string currGameOffTime;
        // Time stamp text of the last save; null until the first save.
        std::optional<std::string> currGameSkillOffTime;
        heroAttribute heroGameAttri;
        shopProducts shopBuyAttri;
        std::array<float, 4> skillDurationLeft{};        // seconds left of each active boost skill
        std::array<float, 4> skillIntervalLeft{};        // seconds left of each boost skill's cool-down
        std::array<float, 2> shopBuyVideoIntervalLeft{}; // 0 the gems video offer, 1 the gold one
        std::vector<int32_t> monsterBossDropBox;         // unopened boss boxes, by box kind
        shopAmmunition shopAmunitionAttri;
        std::array<petsAttribute, kPetCount> petAttributes{}; // indexed by battle scene
        std::array<bool, 5> mapUnlocked{};
        bool isAllPetFight = false;
        std::array<heroSpecialUpdateAbility, kAbilityCount> heroUpdateAbilitys{}; // by ABILITY_TYPE
        std::vector<boardBoxAttribute> boardBoxes;                                // unopened boxes in board cells

        void fields(fb::Fields& f);
    };

    gameSaveStatus gameData;

    // Replaces gameData with the tree of a new game (before the first-run choices are applied).
    void initGameSaveData();

    // The value of the kGameDataTag entry.
    fb::Json toJson() const;
    // Rebuilds the tree from a kGameDataTag entry: a missing or null field keeps its default and
    // unknown keys are skipped (older and newer files). Returns false with `problem` set when the
    // entry is not a sane game: it holds no saved state (not an object, or no "gameData" object),
    // or a value of the wrong type (a damaged file); the tree is then left untouched.
    bool fromJson(const fb::Json& entry, std::string* problem = nullptr);
    // What the loaded scene data can use. The defaults are the file format's own limits; the game
    // controller fills in what its tables allow before a loaded game is repaired.
    struct dataRanges {
        int32_t sceneCount = 5;                  // battle scenes (at most the five level fields)
        int32_t highestLevel = INT32_MAX;        // highest level a battle scene can reach
        int32_t itemLevels = kShopItemLevels;    // item levels of the catalogue
        std::array<int32_t, 4> skillTopLevels{}; // top level of each boost skill; 0 leaves it open
    };

    // Holds every value to the range the game can play with (no negative gold, a battle scene
    // that exists, levels the formulas can reach, item levels in the catalogue, skill levels in
    // their table, finite times); one line per repaired value.
    std::vector<std::string> repairValues(const dataRanges& ranges);
    // The same within the file format's own limits.
    std::vector<std::string> repairValues() { return repairValues(dataRanges{}); }

    void fields(fb::Fields& f) { f("gameData", gameData); }
};

} // namespace forgebound

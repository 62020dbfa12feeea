// Ammunition boxes: each holds one item drawn by weight from its kind's contents (0 bronze,
// 1 silver, 2 gold boss boxes, 3 the box bought with gems): gold, gems, or one step of one of the
// fourteen permanent bonuses of the save data's shopAmunitionAttri, which the battle and the hero
// values read. Gold and gems are paid two seconds after the draw as flying pickups.
//
// It lives on the object of the game controller's amunitionController reference and implements
// AmmunitionBoxes (the boss-box window opens boxes through it) and GemPickups (gems dropped in the
// battle). The UI shows the notice of the last drawn item (lastDrawn) when the HUD is refreshed.
#pragma once

#include "core/AmmunitionBoxes.h"
#include "core/GemPickups.h"
#include "core/SummarySource.h"
#include "core/gameSaveData.h"

#include "platform/Component.h"
#include "platform/Handles.h"

#include <array>
#include <cstdint>
#include <vector>

namespace forgebound {

class mergeGameController;

// What one drawn item gives. Stored and compared as integers; 2 to 15 are the bonuses, in the
// order of the save data's shopAmmunition record.
enum class AMUNITION_BOX_ITEM_TYPE : int32_t {
    GET_MONEY = 0,
    GET_DIAMOND = 1,
    GET_VIOLENT = 2,
    GET_AIRSTRIKE = 3,
    Get_Fury = 4,
    GET_CRITICAL_RATE = 5,
    GET_CRITICAL_DMG = 6,
    GET_DOUBLE_ATK = 7,
    GET_MOVE_SPEED = 8,
    GET_BOSS_DURATION = 9,
    GET_MONEY_FROM_DIE_MONSTER = 10,
    GET_BOSS_BOX_DROP = 11,
    GET_HERO_ATK = 12,
    GET_HERO_DEFENSE = 13,
    GET_REDUCE_NORMAL_MONSTER = 14,
    GET_REDUCE_BOSS_MONSTER = 15,
};

inline constexpr int kAmmunitionBonusCount = 14;
inline constexpr int kAmmunitionBoxKinds = 4;
inline constexpr int32_t kBoughtBox = 3;

class mergeAmunitionController : public fb::ComponentOf<mergeAmunitionController>,
                                 public AmmunitionBoxes,
                                 public GemPickups,
                                 public SummarySource {
public:
    static constexpr const char* kTypeName = "mergeAmunitionController";

    // The step one item adds to each bonus, in the order of the bonuses.
    struct shopAmmunitionBaseParm {
        float violentDurationAddBase = 0, airStrikeDamageAddBase = 0, furyDurationAddBase = 0, criticalRateAddBase = 0,
              criticalDamageAddBase = 0, doubleAtkRateAddBase = 0, moveSpeedAddBase = 0, bossDurationAddBase = 0,
              moneyGetFromDieMonsterAddBase = 0, bossBoxDropRateAddBase = 0, heroAtkAddBase = 0, heroDefenseAddBase = 0,
              reduceNomalMonsterLifePercentBase = 0, reduceBossMonsterLifePercentBase = 0;

        void fields(fb::Fields& f);
        // The step of bonus k (0 to 13).
        float step(int k) const;
    };

    // One possible content of a box and its weight.
    struct shopAmmunitionItemAttri {
        AMUNITION_BOX_ITEM_TYPE type = AMUNITION_BOX_ITEM_TYPE::GET_MONEY;
        float showRate = 0;

        void fields(fb::Fields& f) { f("type", type)("showRate", showRate); }
    };

    struct shopAmmunitionBoxAttri {
        std::vector<shopAmmunitionItemAttri> attri;

        void fields(fb::Fields& f) { f("attri", attri); }
    };

    fb::ObjectRef coinCashPrefab, diamondPrefab; // the pickups a payout spawns
    int32_t buyOpenBoxValue = 0;                 // gems the bought box costs
    int32_t openDropBoxDiamondValue_ = 0;        // gems the opening of a boss box costs
    shopAmmunitionBaseParm shopAmunitionBasePara;
    std::vector<shopAmmunitionBoxAttri> shopAumunitionBox; // by box kind, four entries
    int32_t currOpenBoxSelectIndex_ = 0;                   // the boss box chosen in the drop-box window

    // The item the last opened box gave, for its notice.
    struct drawnItem {
        int32_t type = -1;  // AMUNITION_BOX_ITEM_TYPE, -1 before the first box
        double value = 0;   // the gold or gem count of the money items, else 0
        int64_t serial = 0; // boxes opened in this run
    };
    drawnItem lastDrawn;

    mergeAmunitionController();
    void fields(fb::Fields& f) override;

    // AmmunitionBoxes
    void getAmunitions(int32_t boxType) override;
    int32_t openDropBoxDiamondValue() const override { return openDropBoxDiamondValue_; }
    int32_t& currOpenBoxSelectIndex() override { return currOpenBoxSelectIndex_; }
    void finishOpenDropBox() override;
    // The buy bar's button: the bought box for buyOpenBoxValue gems; false when they fall short.
    bool buyAmunitionBox();
    // The weighted draw of a box kind's contents (the first entry when every weight is 0).
    AMUNITION_BOX_ITEM_TYPE drawItem(int32_t boxType);
    // Pays `num` gold (type 0) or gems (type 1) as pickups after `delay` seconds.
    void specialToGetMoneyAndDiamond(int32_t type, double num, float delay);
    // GemPickups
    bool spawnGems(int count, float x, float y) override;
    // SummarySource: "ammunition" and "ammunitionBoxesBought".
    void writeSummary(fb::Json& game) const override;
    // Boxes bought with gems in this run.
    int64_t boxesBought() const { return boxesBought_; }

    // The bonus record of item type 2 to 15, or nullptr.
    static gameSaveData::shopAmmunitionItem* bonusOf(gameSaveData::shopAmmunition& bonuses,
                                                     AMUNITION_BOX_ITEM_TYPE type);
    // The save-file names of the fourteen bonuses, in order.
    static const std::array<const char*, kAmmunitionBonusCount>& bonusNames();

private:
    // Gives one drawn item; returns the gold or gem count the notice shows.
    double applyItem(mergeGameController& g, int32_t boxType, AMUNITION_BOX_ITEM_TYPE type);
    // Pays the payouts whose time has come.
    void payDue();
    void spawnPickups(fb::ObjectRef templ, int count, double value, fb::Vec3 at, bool isDiamond);
    mergeGameController* game() const;

    struct payout {
        double due = 0; // game time of the payment
        int32_t type = 0;
        double num = 0;
    };
    std::vector<payout> payouts_;
    int64_t boxesBought_ = 0;
};

} // namespace forgebound

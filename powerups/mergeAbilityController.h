// The hero's abilities: the table of the 24 abilities (scene data), their current values from the
// saved levels, the weighted draw of the on-hit ability, the offer of three abilities every few
// equipment levels and the pick that unlocks or levels one. The battle reads the values through
// AbilityEffects (battle/BattleContext, the boss timer); the selection menu (ui/) asks for an offer
// and hands back the pick.
//
// Placed on the object of the game controller's abilityController reference. Levels and unlock
// flags live in the save data (heroUpdateAbilitys); everything else here is derived from them by
// updateAbilityAttrib() when a game begins and after every pick.
#pragma once

#include "core/AbilityEffects.h"
#include "core/GameStartListener.h"
#include "core/SummarySource.h"
#include "core/gameEnums.h"

#include "platform/Component.h"

#include <string>
#include <vector>

namespace forgebound {

class mergeGameController;

class mergeAbilityController : public fb::ComponentOf<mergeAbilityController>,
                               public AbilityEffects,
                               public GameStartListener,
                               public SummarySource {
public:
    static constexpr const char* kTypeName = "mergeAbilityController";

    // One ability's configuration (scene values) and current values (derived from its level).
    struct AbilityAttrib {
        ABILITY_TYPE type = ABILITY_TYPE::NORMAL_HIT;
        std::string name;                 // localization key of the name
        std::string descriptation;        // localization key of the description
        std::string desWindowEffectTitle; // localization key of the value's caption in the detail window
        int32_t curLevel = 0;             // carried in the record; the saved level is the one used
        std::string icon;                 // sprite name
        float baseValue = 0;              // chance (or draw weight) at level 1
        float currValue = 0;
        float baseAtkAdd = 0; // attack bonus of the four elemental weapons while unlocked
        float currAtkAdd = 0; // shown for PET_ATK_BONUS
        float baseEffectValue = 0;
        float currEffectValue = 0;
        float baseDuration = 0; // seconds at level 1
        float currDuration = 0;
        float caculateDuration = 0;   // running time of the poison in progress
        float dotDmgInterval = 0;     // seconds between two poison ticks
        float updatePercentValue = 0; // growth per level, a fraction of the level-1 values

        void fields(fb::Fields& f);
    };

    // ------------------------------------------------------------------ fields, in declaration order

    std::vector<AbilityAttrib> abilityAttribs; // by ABILITY_TYPE, 0 to 23
    AbilityAttrib normalHitAttrib;             // NORMAL_HIT: its currValue is the weight of "no effect"
    AbilityAttrib normalDeadAttrib;            // NORMAL_DEAD
    std::vector<int32_t> selectAbilityList;    // the three offered abilities, in slot order
    int32_t currentNewEquipType = -1;          // EQUIPMENT_SPRITE_TYPE of the last new-equipment notice
    std::vector<AbilityAttrib> totalHitEffectRateList, totalMonsterDeadEffectRateList;
    std::vector<int32_t> randomAbilityLists; // scratch for the offer's draw

    mergeAbilityController();
    void fields(fb::Fields& f) override;

    // Recomputes the current values of the unlocked abilities from their levels and rebuilds the
    // on-hit and on-death lists; shows the drone when DRONE_AID is unlocked.
    void updateAbilityAttrib();
    // The weighted draw over the on-hit list (entry 0 is "no effect").
    const AbilityAttrib& getHitMonsterEffectAbility() const;
    const AbilityAttrib& getDeadMonsterEffectAbility() const;
    // Whether the worn item of the last notice's kind reached an offering level.
    bool isAbilityOfferDue() const;
    // A new-equipment notice for an item of EQUIPMENT_SPRITE_TYPE equipType: remembered as the
    // last notice's kind; whether it brings an ability offer (isAbilityOfferDue).
    bool noteNewEquipment(int32_t equipType);
    // Draws three distinct abilities into selectAbilityList.
    void drawAbilityOffer();
    // The player takes offered slot `index` (0 to 2): unlocks the ability at level 1 or raises its
    // level. Returns the ability, or -1 when there is no such offer (the offer is spent either way).
    int32_t chooseUpdateAbility(int32_t index);
    // The value the detail window shows for an ability (chance, effect or the pet bonus); the
    // level-1 value while it is locked.
    float detailValue(ABILITY_TYPE type) const;
    // The saved level of an ability (0 while locked).
    int32_t level(ABILITY_TYPE type) const;
    // The table entry of an ability, or nullptr outside 0 to 23.
    const AbilityAttrib* attrib(ABILITY_TYPE type) const;

    // AbilityEffects.
    bool unlocked(ABILITY_TYPE type) const override;
    float chance(ABILITY_TYPE type) const override;
    float effect(ABILITY_TYPE type) const override;
    float duration(ABILITY_TYPE type) const override;
    float baseAtkAdd(ABILITY_TYPE type) const override;
    float dotDmgInterval() const override;
    ABILITY_TYPE pickHitAbility() const override;

    // GameStartListener: the values of the saved levels before the first fight.
    void prepareGame(bool newGame) override;
    // SummarySource: "abilities", each unlocked one with its level.
    void writeSummary(fb::Json& game) const override;

private:
    mergeGameController* game() const;
    const AbilityAttrib& drawFrom(const std::vector<AbilityAttrib>& list) const;
};

} // namespace forgebound

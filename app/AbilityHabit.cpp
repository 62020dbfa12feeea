/*
 * A decision here handles one thing: it first clears a notice left by a pick, and otherwise looks
 * at the open ability menu. While a slot is still rolling it claims the decision without tapping,
 * which keeps the player from doing anything else meanwhile. Once all three are ready it turns
 * each offered ability into a position in kRanking and taps the slot with the lowest one. Only
 * that pick counts as progress; closing the notice does not.
 */
#include "app/AbilityHabit.h"

#include "app/AutoPlayer.h"

#include "core/mergeGameController.h"
#include "powerups/mergeAbilityController.h"
#include "ui/AbilityWindows.h"
#include "ui/mergeUIController.h"

#include "platform/Engine.h"

#include <algorithm>
#include <array>

namespace forgebound {
namespace {

// Abilities from the most to the least wanted by a player who wants to clear levels.
constexpr std::array kRanking = {
    ABILITY_TYPE::WEAPON_ORI_ATK_BONUS,
    ABILITY_TYPE::FIRE_WEAPON,
    ABILITY_TYPE::LIGHTING_WEAPON,
    ABILITY_TYPE::CRITICAL_BONUS,
    ABILITY_TYPE::ICE_WEAPON,
    ABILITY_TYPE::POISON_WEAPON,
    ABILITY_TYPE::HEADSHOT,
    ABILITY_TYPE::DRONE_AID,
    ABILITY_TYPE::GRENADE_THROW,
    ABILITY_TYPE::SHADOW,
    ABILITY_TYPE::TRANSFOR_MONSTER,
    ABILITY_TYPE::MISSILE_AID,
    ABILITY_TYPE::MINE_SET,
    ABILITY_TYPE::SKILL_ATK_BONUS,
    ABILITY_TYPE::SKILL_INTERVAL_REDUCE,
    ABILITY_TYPE::GOLD_WEAPON,
    ABILITY_TYPE::DROP_MONEY,
    ABILITY_TYPE::DIAMOND_DROP,
    ABILITY_TYPE::DROP_BOX_RATE_BONUS,
    ABILITY_TYPE::PET_FURY,
    ABILITY_TYPE::PET_ATK_SPEED_BONUS,
    ABILITY_TYPE::PET_FRAGMENT_BONUS,
    ABILITY_TYPE::PET_HIT_MONEY,
    ABILITY_TYPE::PET_ATK_BONUS,
};

// Smaller is better. With the list above, FIRE_WEAPON gives 1, ICE_WEAPON 4 and GOLD_WEAPON 15; a
// type that is not listed gives 24, the size of the list, so it loses to each listed one.
size_t rank(int32_t type) {
    auto it = std::find(kRanking.begin(), kRanking.end(), static_cast<ABILITY_TYPE>(type));
    return static_cast<size_t>(it - kRanking.begin());
}

} // namespace

bool AbilityHabit::act(AutoPlayer& player, fb::Engine& engine, mergeGameController& game, mergeUIController& ui) {
    AbilityWindows& windows = ui.window<AbilityWindows>();
    if (fb::Object* notice = engine.get(windows.abilitySelectNoticeMenu); AutoPlayer::shown(notice))
        return player.tap(engine, AutoPlayer::buttonCalling(notice, "closeAbilitySelectNoticeMenu"));
    fb::Object* menu = engine.get(windows.abilitySelectMenu);
    auto* abilities = game.component<mergeAbilityController>(game.abilityController);
    if (!AutoPlayer::shown(menu) || !abilities) return false;
    // A player waits for the three slots to stop before choosing.
    for (int32_t i = 0; i < 3; ++i)
        if (!windows.isSlotReady(i)) return true;
    const std::vector<int32_t>& offer = abilities->selectAbilityList;
    // Ranks 4, 15, 1 move best from 0 to 2. The comparison is strict, so of two equal ranks the
    // earlier slot stays.
    size_t best = 0;
    for (size_t i = 1; i < offer.size(); ++i)
        if (rank(offer[i]) < rank(offer[best])) best = i;
    fb::Object* slot = engine.get(windows.abilitySlots[best]);
    fb::Object* button = slot ? slot->find("mask/ButtonRow2") : nullptr;
    bool tapped = player.tap(engine, button);
    if (tapped) player.madeProgress();
    return tapped;
}

} // namespace forgebound

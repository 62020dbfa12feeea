/*
 * Works the pet window one tap at a time: act returns as soon as a tap succeeds, and the next call
 * reads the saved game and the window afresh to find the next step. With the window closed it
 * decides whether to open it; with it open it tries choosing, then upgrading, then closing. The
 * only state kept between calls is the time of the next look.
 */
#include "app/PetHabit.h"

#include "app/AutoPlayer.h"
#include "battle/mergePetManager.h"
#include "core/mergeGameController.h"
#include "ui/PetWindow.h"
#include "ui/mergeUIController.h"

#include "platform/Engine.h"

#include <string>

namespace forgebound {
namespace {

// Seconds between two looks at the pet window while nothing calls for it.
constexpr double kLookInterval = 45;
// Seconds between two openings while a pet waits to be chosen. Not every decision: another
// window (the shop) may cover the choose button, and the other habits need a turn to close it.
constexpr double kWaitingLookInterval = 5;

// Rows are numbered from 1 in the scene, so pet index 0 is "updateView/Viewport/pet1".
std::string rowPath(const char* kind, int i) {
    return std::string("updateView/Viewport/") + kind + std::to_string(i + 1);
}

} // namespace

bool PetHabit::act(AutoPlayer& player, fb::Engine& engine, mergeGameController& game, mergeUIController& ui) {
    mergePetManager* pets = game.component<mergePetManager>(game.petManager);
    if (!pets || !game.hasSaveData()) return false;
    const gameSaveData::gameSaveStatus& status = game.savedGame();
    // Strength is the pet's index: with pets 0 to 2 unlocked and 1 chosen, strongest is 2 and
    // fighting is 1. -1 means none.
    int strongest = -1, fighting = -1;
    for (int i = 0; i < kPetCount; ++i) {
        const gameSaveData::petsAttribute& s = status.petAttributes[static_cast<size_t>(i)];
        if (s.isUnlocked) strongest = i;
        if (s.isUnlocked && s.isChoosen) fighting = i;
    }
    if (strongest < 0) return false;
    PetWindow& window = ui.window<PetWindow>();
    fb::Object* menu = engine.get(window.petMenu);
    const double now = engine.time().time;
    if (!AutoPlayer::shown(menu)) {
        const bool waiting = !status.isAllPetFight && fighting != strongest;
        if (now < nextLook_) return false;
        // Set before the tap, so a failed opening also waits out the interval. After an idle look
        // at 100, a pet unlocked at 110 is noticed at 145.
        nextLook_ = now + (waiting ? kWaitingLookInterval : kLookInterval);
        for (const mergeUIController::funcBtnUIAttri& f : ui.funcBtns)
            if (f.btnType == UI_FUNC_BTN_TYPE::PET_FUNC_TYPE) return player.tap(engine, engine.get(f.btn));
        return false;
    }
    if (!status.isAllPetFight && fighting != strongest)
        if (player.tap(engine, menu->find(rowPath("pet", strongest) + "/choosenBtn"))) return true;
    if (!status.isAllPetFight && strongest > 0 &&
        player.tap(engine, menu->find("updateView/Viewport/petAllGo/chooseAllBtn"))) {
        player.madeProgress();
        return true;
    }
    // Stays -1 when no pet fights, which skips the upgrades and goes on to closing.
    const int upgraded = status.isAllPetFight ? strongest : fighting;
    if (upgraded >= 0) {
        fb::Object* attack = menu->find(rowPath("petAtkUpdateBtn", upgraded));
        if (!AutoPlayer::shown(attack))
            return player.tap(engine, menu->find(rowPath("pet", upgraded) + "/moreDetailBtn"));
        // Taken afresh on each call: 900 gold allows a cost up to 300, and the 600 left then
        // allows 200.
        const double spare = game.wallet().gold() / 3;
        if (pets->normalAtkUpgradeCost(upgraded) <= spare && player.tap(engine, attack->find("Button"))) {
            player.madeProgress();
            return true;
        }
        if (pets->skillAtkUpgradeCost(upgraded) <= spare &&
            player.tap(engine, menu->find(rowPath("petSkillAtkUpdateBtn", upgraded) + "/Button"))) {
            player.madeProgress();
            return true;
        }
        // With 50 gems kept for a revival, an upgrade costing 20 needs 70.
        const int32_t gems = game.wallet().gems();
        if (gems >= pets->petAttribs[static_cast<size_t>(upgraded)].skillRateUpgradeDiamondNum +
                        AutoPlayer::gemsKeptForRevival(ui) &&
            player.tap(engine, menu->find(rowPath("petSkillRateUpdateBtn", upgraded) + "/Button"))) {
            player.madeProgress();
            return true;
        }
    }
    return player.tap(engine, menu->find("closeBtn"));
}

} // namespace forgebound

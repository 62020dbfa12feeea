/*
 * Uses the hero's skills for the automatic player: it answers the auto merge window, buys skill
 * levels with spare gold, turns the hero menu's pages and taps skill buttons that are ready. act()
 * tries these in that order and returns after the first tap that succeeds, so one call makes one
 * step. Longer sequences, such as opening the menu, turning the page and buying, hold no plan
 * between calls; each call reads from the screen how far things have come. Only the page turning
 * keeps state, in two flags.
 */
#include "app/SkillsHabit.h"

#include "app/AutoPlayer.h"
#include "board/BoardKinds.h"
#include "core/AdGateway.h"
#include "core/STGDataController.h"
#include "core/mergeGameController.h"
#include "powerups/rudarOduvSkillController.h"
#include "ui/SkillButtons.h"
#include "ui/mergeUIController.h"

#include "platform/Engine.h"

#include <algorithm>

namespace forgebound {
namespace {

class SkillsHabit : public AutoHabit {
public:
    bool act(AutoPlayer& player, fb::Engine& engine, mergeGameController& game, mergeUIController& ui) override {
        auto* skills = game.component<rudarOduvSkillController>(game.heroSkill);
        if (!skills || !game.hasSaveData()) return false;
        const SkillButtons& buttons = ui.window<SkillButtons>();
        const gameSaveData::heroAttribute& hero = game.heroValues();
        // With a price of 10 and 20 gems kept for a revival, it takes 30 to count as spare.
        const bool gemsToSpare = hero.diamondNum >= buttons.autoMergeDiamondPrice + AutoPlayer::gemsKeptForRevival(ui);
        if (fb::Object* window = engine.get(buttons.autoMergeWindow); AutoPlayer::shown(window)) {
            // A free video first; gems only while some stay for a revival.
            if (player.tap(engine, AutoPlayer::buttonCalling(window, "onClickAutoMergeAdsBtn"))) return true;
            if (gemsToSpare && player.tap(engine, AutoPlayer::buttonCalling(window, "onClickAutoMergeDiamonBtn")))
                return true;
            // Closing is the last resort. Its result is returned either way, so nothing else is
            // tried while the window is shown.
            return player.tap(engine, AutoPlayer::buttonCalling(window, "closeAutoMergeWindow"));
        }
        if (buySkillLevel(player, engine, game, ui, *skills)) return true;
        if (pickSkillsPage(player, engine, ui)) return true;
        AdGateway* ads = game.adGateway();
        const bool video = ads && ads->isAdsAvail(kAdsRewardedVideo);
        for (int32_t i = 0;
             i < rudarOduvSkillController::kSkillCount && static_cast<size_t>(i) < ui.heroSkillBtns.size(); ++i) {
            // A locked button only opens the hero menu, and a running or cooling one does nothing.
            if (skills->isLocked(i) || skills->isRunning(i) || skills->isCooling(i)) continue;
            // Checked only for the skills before kAutoMerge; that one is judged by its means of
            // payment instead.
            if (i < rudarOduvSkillController::kAutoMerge && !hero.isHeroSkillUnlocked[static_cast<size_t>(i)]) continue;
            // Its button leads to the window handled above. With neither spare gems nor a video,
            // that window could only be closed again.
            if (i == rudarOduvSkillController::kAutoMerge && !gemsToSpare && !video) continue;
            if (player.tap(engine, engine.get(ui.heroSkillBtns[static_cast<size_t>(i)].skillBtn))) return true;
        }
        return false;
    }

private:
    // The cheapest skill level the gold pays for while keeping the price of the next item of
    // every board, so the boards still grow: the hero menu opens on its skills page and the
    // level is bought there. False when no level is worth it now.
    static bool buySkillLevel(AutoPlayer& player, fb::Engine& engine, mergeGameController& game, mergeUIController& ui,
                              const rudarOduvSkillController& skills) {
        const gameSaveData::heroAttribute& hero = game.heroValues();
        // With next items at 100, 200 and 300 gold the reserve is 600, so a level for 50 needs 650
        // gold in hand.
        double reserve = 0;
        for (int board = 0; board < kBoardCount; ++board) reserve += boardOf(game, board).buyCostNum;
        int32_t cheapest = -1;
        double cheapestPrice = 0;
        for (int32_t i = 0; i < rudarOduvSkillController::kAutoMerge; ++i) {
            const int32_t level = hero.heroSkillLvl[static_cast<size_t>(i)];
            if (skills.isLocked(i) || level >= skills.maxSkillLevel(i)) continue;
            const double price = game.data().caculateRudarOduvSkillUpdateCost(i, level, 0);
            // The strict comparison keeps the lower index when two levels cost the same.
            if (hero.moneyNum >= price + reserve && (cheapest < 0 || price < cheapestPrice)) {
                cheapest = i;
                cheapestPrice = price;
            }
        }
        // Also leaves when the menu has no second page, as index 1 is read below.
        if (cheapest < 0 || ui.heroUpdateFuncAttris.size() < 2) return false;
        fb::Object* menu = engine.get(ui.heroUpdateMenu);
        // Opening the menu is all this call does. The next one chooses the cheapest level afresh,
        // so a changed price or purse is taken into account.
        if (!AutoPlayer::shown(menu)) {
            const auto& buttons = ui.funcBtns;
            auto heroButton =
                std::find_if(buttons.begin(), buttons.end(), [](const mergeUIController::funcBtnUIAttri& b) {
                    return b.btnType == UI_FUNC_BTN_TYPE::HERO_UPDATE_TYPE;
                });
            return heroButton != buttons.end() && player.tap(engine, engine.get(heroButton->btn));
        }
        const mergeUIController::heroUpdateFuncAttri& page = ui.heroUpdateFuncAttris[1];
        if (!AutoPlayer::shown(engine.get(page.menuObj)))
            return player.tap(engine, AutoPlayer::buttonCalling(menu, "showHeroUpdatePage1"));
        if (static_cast<size_t>(cheapest) >= page.heroUpdateUIAttrs.size()) return false;
        if (!player.tap(engine, engine.get(page.heroUpdateUIAttrs[static_cast<size_t>(cheapest)].updateBtn)))
            return false;
        // Reported for the purchase tap alone; opening the menu and turning its page return
        // earlier without it.
        player.madeProgress();
        return true;
    }

    // Every other opening of the hero menu turns to the skills page, once a skill is released.
    bool pickSkillsPage(AutoPlayer& player, fb::Engine& engine, mergeUIController& ui) {
        fb::Object* menu = engine.get(ui.heroUpdateMenu);
        const bool open = AutoPlayer::shown(menu);
        // True only in the first call that finds the menu open, so a menu that stays open is
        // turned once. act() gets here only when buySkillLevel() made no tap, so an opening made
        // for a purchase is noticed late or not at all.
        const bool opened = open && !menuWasOpen_;
        menuWasOpen_ = open;
        if (!opened) return false;
        // Starts false and flips before use, so the first opening noticed goes to the skills page
        // and the second to page 0.
        skillsTurn_ = !skillsTurn_;
        const char* page = skillsTurn_ ? "showHeroUpdatePage1" : "showHeroUpdatePage0";
        return player.tap(engine, AutoPlayer::buttonCalling(menu, page));
    }

    bool menuWasOpen_ = false;
    bool skillsTurn_ = false;
};

} // namespace

// The class is local to this file, so this is the way other code obtains the habit.
std::unique_ptr<AutoHabit> makeSkillsHabit() { return std::make_unique<SkillsHabit>(); }

} // namespace forgebound

#include "app/SkillsHabit.h"

#include "app/AutoPlayer.h"
#include "core/AdGateway.h"
#include "core/mergeGameController.h"
#include "powerups/rudarOduvSkillController.h"
#include "ui/SkillButtons.h"
#include "ui/mergeUIController.h"

#include "platform/Engine.h"

namespace forgebound {
namespace {

// Gems kept back for a revival when the automatic merge is paid.
constexpr int32_t kReviveReserve = 20;

class SkillsHabit : public AutoHabit {
public:
    bool act(AutoPlayer& player, fb::Engine& engine, mergeGameController& game, mergeUIController& ui) override {
        auto* skills = game.component<rudarOduvSkillController>(game.heroSkill);
        if (!skills || !game.hasSaveData()) return false;
        const SkillButtons& buttons = ui.window<SkillButtons>();
        const gameSaveData::heroAttribute& hero = game.currentHeroAttribute();
        const bool gemsToSpare = hero.diamondNum >= buttons.autoMergeDiamondPrice + kReviveReserve;
        if (fb::Object* window = engine.get(buttons.autoMergeWindow); AutoPlayer::shown(window)) {
            // A free video first; gems only while some stay for a revival.
            if (player.tap(engine, AutoPlayer::buttonCalling(window, "onClickAutoMergeAdsBtn"))) return true;
            if (gemsToSpare && player.tap(engine, AutoPlayer::buttonCalling(window, "onClickAutoMergeDiamonBtn")))
                return true;
            return player.tap(engine, AutoPlayer::buttonCalling(window, "closeAutoMergeWindow"));
        }
        if (pickSkillsPage(player, engine, ui)) return true;
        AdGateway* ads = game.adGateway();
        const bool video = ads && ads->isAdsAvail(kAdsRewardedVideo);
        for (int32_t i = 0;
             i < rudarOduvSkillController::kSkillCount && static_cast<size_t>(i) < ui.heroSkillBtns.size(); ++i) {
            // A locked button only opens the hero menu, and a running or cooling one does nothing.
            if (skills->isLocked(i) || skills->isRunning(i) || skills->isCooling(i)) continue;
            if (i < rudarOduvSkillController::kAutoMerge && !hero.isHeroSkillUnlocked[static_cast<size_t>(i)]) continue;
            if (i == rudarOduvSkillController::kAutoMerge && !gemsToSpare && !video) continue;
            if (player.tap(engine, engine.get(ui.heroSkillBtns[static_cast<size_t>(i)].skillBtn))) return true;
        }
        return false;
    }

private:
    // Every other opening of the hero menu turns to the skills page, once a skill is released.
    bool pickSkillsPage(AutoPlayer& player, fb::Engine& engine, mergeUIController& ui) {
        fb::Object* menu = engine.get(ui.heroUpdateMenu);
        const bool open = AutoPlayer::shown(menu);
        const bool opened = open && !menuWasOpen_;
        menuWasOpen_ = open;
        if (!opened) return false;
        skillsTurn_ = !skillsTurn_;
        const char* page = skillsTurn_ ? "showHeroUpdatePage1" : "showHeroUpdatePage0";
        return player.tap(engine, AutoPlayer::buttonCalling(menu, page));
    }

    bool menuWasOpen_ = false;
    bool skillsTurn_ = false;
};

} // namespace

std::unique_ptr<AutoHabit> makeSkillsHabit() { return std::make_unique<SkillsHabit>(); }

} // namespace forgebound

#include "app/RewardsHabit.h"

#include "app/AutoPlayer.h"
#include "board/BoardKinds.h"
#include "rewards/OnlineSurprise.h"
#include "rewards/mergeShopController.h"
#include "rewards/rudarOduvDailyQuetController.h"
#include "ui/DailyQuestWindow.h"
#include "ui/ShopWindow.h"
#include "ui/mergeUIController.h"

#include "core/mergeGameController.h"

#include "platform/Engine.h"
#include "platform/Object.h"

#include <string>

namespace forgebound {
namespace {

// A look into the shop every few minutes is enough: its offers change slowly.
constexpr double kShopVisitSeconds = 180;
// An equipment row is worth its gold when it costs at most this share of the purse.
constexpr double kShopSpendShare = 0.5;

// A row outside the list's view is brought in as a person would: a drag over the list, up for
// a row below the view, down for one above it.
bool scrollToward(AutoPlayer& player, const fb::Object* view, const fb::Object* row) {
    if (!view || !AutoPlayer::shown(row)) return false;
    const fb::Rect v = view->uiFrame().drawn();
    const float y = AutoPlayer::centre(*row).y;
    if (y >= v.y && y < v.y + v.h) return false; // in view: something else keeps it from the tap
    const float x = v.x + v.w / 2, low = v.y + v.h * 0.8f, high = v.y + v.h * 0.2f;
    if (y >= v.y + v.h)
        player.drag({x, low}, {x, high});
    else
        player.drag({x, high}, {x, low});
    return true;
}

} // namespace

bool RewardsHabit::act(AutoPlayer& player, fb::Engine& engine, mergeGameController& game, mergeUIController& ui) {
    if (!game.hasSaveData()) return false;
    // The short-circuit keeps a call to one successful tap: the shop is looked at only when
    // neither the surprise nor the quests took the turn.
    return surprise(player, engine, game) || dailyQuests(player, engine, game, ui) || shop(player, engine, game, ui);
}

bool RewardsHabit::surprise(AutoPlayer& player, fb::Engine& engine, mergeGameController& game) {
    auto* s = game.component<OnlineSurprise>(game.surpriseController);
    if (!s) return false;
    if (fb::Object* menu = engine.get(s->surpriseMenu); AutoPlayer::shown(menu)) {
        if (player.tap(engine, AutoPlayer::buttonCalling(menu, "acceptSurpriseGift"))) {
            player.madeProgress();
            return true;
        }
        return player.tap(engine, AutoPlayer::buttonCalling(menu, "rejectSurpriseGift"));
    }
    return player.tap(engine, engine.get(s->surpriseInforBtn)) || player.tap(engine, engine.get(s->flyingSurpriseObj));
}

bool RewardsHabit::dailyQuests(AutoPlayer& player, fb::Engine& engine, mergeGameController& game,
                               mergeUIController& ui) {
    auto* q = game.component<rudarOduvDailyQuetController>(game.dailyQuestController);
    if (!q) return false;
    const DailyQuestWindow& w = ui.window<DailyQuestWindow>();
    // The bonus window is dealt with before the quest menu, so the menu's rewards and close button
    // are left alone while the bonus is shown.
    if (fb::Object* bonus = engine.get(w.dailyQuestBonusWindow); AutoPlayer::shown(bonus)) {
        if (player.tap(engine, AutoPlayer::buttonCalling(bonus, "clickDailyQuestBonusBtn"))) return true;
        return player.tap(engine, AutoPlayer::buttonCalling(bonus, "closeDailyQuestBonusBtn"));
    }
    fb::Object* menu = engine.get(w.dailyQuestMenu);
    if (AutoPlayer::shown(menu)) {
        // The button's method name ends in the quest's index, 0 to 7. One reward is taken per call
        // and the next call starts again from 0, so several finished quests need several calls
        // before the menu is closed.
        for (int i = 0; i < 8; ++i)
            if (player.tap(engine, AutoPlayer::buttonCalling(menu, "dailyQuestRewardGetClick" + std::to_string(i)))) {
                player.madeProgress();
                return true;
            }
        return player.tap(engine, AutoPlayer::buttonCalling(menu, "closeDailyQuestMenu"));
    }
    // Only a finished, unpaid quest is a reason to open the menu. This test comes after the window
    // checks, so an open menu is still closed once the last reward is paid.
    if (!q->hasUnpaidFinishedQuest()) return false;
    // The Quests button sits in the extra-function list, opened by its toggle.
    for (fb::ObjectRef entry : ui.extraFuncList)
        if (fb::Object* e = engine.get(entry); AutoPlayer::shown(e))
            if (fb::Object* b = AutoPlayer::buttonCalling(e, "clickDailyQuestBtn")) return player.tap(engine, b);
    // No visible entry holds the Quests button, so the toggle is tapped; a later call can then
    // find the button in the opened list.
    return player.tap(engine, engine.get(ui.extraFuncBtn));
}

bool RewardsHabit::shop(AutoPlayer& player, fb::Engine& engine, mergeGameController& game, mergeUIController& ui) {
    ShopWindow& w = ui.window<ShopWindow>();
    fb::Object* menu = engine.get(w.shopUpdateMenu);
    const double now = engine.time().time;
    if (!AutoPlayer::shown(menu)) {
        if (now < nextShopVisit_) return false;
        nextShopVisit_ = now + kShopVisitSeconds;
        for (const mergeUIController::funcBtnUIAttri& b : ui.funcBtns)
            if (b.btnType == UI_FUNC_BTN_TYPE::ITEM_SHOP_TYPE) return player.tap(engine, engine.get(b.btn));
        return false;
    }
    if (w.currShopPage == 3) {
        fb::Object* page = menu->find("gemsPage");
        for (const char* method : {"getMoneyByWatchVideoClick0", "getMoneyByWatchVideoClick1"})
            if (player.tap(engine, AutoPlayer::buttonCalling(page, method))) {
                player.madeProgress();
                return true;
            }
        return player.tap(engine, AutoPlayer::buttonCalling(menu, "closeShopUpdateMenu"));
    }
    // On an equipment page: the best gold row that costs little of the purse, else on to the gems page.
    const double purse = game.wallet().gold();
    BoardRecords records = boardOf(game, w.currShopPage);
    if (!ui.isCellFull(0))
        for (int32_t slot = 0; slot < ShopWindow::kRowSlots; ++slot) {
            const int32_t level = w.levelOfSlot(game, slot);
            if (level < 0) continue;
            const gameSaveData::shopItemAttribute& row = records.shopItems[static_cast<size_t>(level)];
            if (row.costType != 0 || row.costValue > purse * kShopSpendShare) continue;
            fb::Object* buy = AutoPlayer::buttonCalling(menu, "shopBuyButtonOnClick" + std::to_string(slot));
            if (player.tap(engine, buy)) {
                player.madeProgress();
                return true;
            }
            if (scrollToward(player, menu->find("equipPage/Viewport"), buy)) return true;
        }
    // On to the gems page; a shop that cannot go there is closed, so it never stays over the boards.
    return player.tap(engine, AutoPlayer::buttonCalling(menu, "changeShopEquipWindow3")) ||
           player.tap(engine, AutoPlayer::buttonCalling(menu, "closeShopUpdateMenu"));
}

} // namespace forgebound

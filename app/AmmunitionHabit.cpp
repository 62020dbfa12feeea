#include "app/AmmunitionHabit.h"

#include "app/AutoPlayer.h"
#include "core/mergeGameController.h"
#include "powerups/mergeAmunitionController.h"
#include "ui/AmmunitionWindow.h"
#include "ui/mergeUIController.h"

#include "platform/Engine.h"

namespace forgebound {
bool AmmunitionHabit::act(AutoPlayer& player, fb::Engine& engine, mergeGameController& game, mergeUIController& ui) {
    auto* ammunition = game.component<mergeAmunitionController>(game.amunitionController);
    if (!ammunition || !game.hasSaveData()) return false;
    const AmmunitionWindow& window = ui.window<AmmunitionWindow>();
    // The notice of a box is read and tapped away.
    if (fb::Object* notice = engine.get(window.heroAumnitionUI.amunitionNoticeWindow); AutoPlayer::shown(notice))
        return player.tap(engine, notice);
    // Boss boxes waiting are cheaper boxes: their gems are kept for them too. The automatic merge
    // is mostly started by video and gets no share.
    const auto waiting = static_cast<int32_t>(game.bossBoxes().size());
    const int32_t reserve = AutoPlayer::gemsKeptForRevival(ui) + waiting * ammunition->openDropBoxDiamondValue();
    const bool spare = game.wallet().gems() >= ammunition->buyOpenBoxValue + reserve;
    fb::Object* menu = engine.get(window.aumulationGetMenu);
    if (AutoPlayer::shown(menu)) {
        if (spare && player.tap(engine, AutoPlayer::buttonCalling(menu, "amunitionBuyBtnClick"))) {
            player.madeProgress();
            return true;
        }
        return player.tap(engine, AutoPlayer::buttonCalling(menu, "closeAumulationGetMenu"));
    }
    const double now = engine.time().time;
    if (!spare || now < nextLook_) return false;
    nextLook_ = now + kLookSeconds;
    for (const mergeUIController::funcBtnUIAttri& f : ui.funcBtns)
        if (f.btnType == UI_FUNC_BTN_TYPE::AMUNITION_SHOP_TYPE) return player.tap(engine, engine.get(f.btn));
    return false;
}

} // namespace forgebound

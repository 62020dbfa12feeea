/*
 * Shows the offline gold amount and two gem-priced buttons, one of which a video can pay for
 * instead. Opening fills in texts, icons and prices, then has refreshGemButtons mark what the
 * player can pay, and starts a short scale-up. refreshOpen repeats only the marking while the
 * window is up. Opening and hiding both work on the one object behind offlineGoldObj, whose active
 * flag is the open state.
 */
#include "ui/OfflineGoldWindow.h"

#include "core/AdGateway.h"
#include "core/mergeGameController.h"
#include "ui/PriceButton.h"
#include "ui/UiWidgetPaths.h"
#include "ui/mergeUIController.h"

#include "platform/Engine.h"
#include "platform/Localization.h"
#include "platform/Tweens.h"

namespace forgebound {

void OfflineGoldWindow::fields(fb::Fields& f) { f("offlineGoldObj", offlineGoldObj); }

bool OfflineGoldWindow::isShown() const { return isOpen(offlineGoldObj); }

void OfflineGoldWindow::refreshOfflineGoldUI(const std::string& offlineMoneyNumStr) {
    fb::Object* window = engine().get(offlineGoldObj);
    mergeGameController* g = game();
    if (!window || !g || !g->hasSaveData()) return;
    // A second call while the window is up closes it and leaves the new amount unshown.
    if (window->activeSelf()) {
        hideOfflineGoldWindow();
        return;
    }
    window->setActive(true);
    fb::Localization& texts = engine().localization();
    uiPaths::setText(window, "title", texts.text("offlineGold.title"));
    uiPaths::setText(window, "content", texts.text("offlineGold.content"));
    uiPaths::setText(window, "collectButton/label", texts.text("offlineGold.collect"));
    const AdGateway* gateway = g->adGateway();
    // A missing gateway counts as no video, so the gem icon and its price show instead of the
    // video icon.
    const bool video = gateway && gateway->offlineVideoAvailable();
    uiPaths::setShown(window, "doubleButton/video_icon", video);
    uiPaths::setShown(window, "doubleButton/diamond_icon", !video);
    if (!video)
        uiPaths::setText(window, "doubleButton/diamond_icon/diamondNum", std::to_string(g->offlineGoldAdsDiamondNum));
    uiPaths::setText(window, "diamondButton/price", std::to_string(g->offlineGoldPureDiamondNum));
    uiPaths::setText(window, "cash_num_txt", "x" + offlineMoneyNumStr);
    refreshGemButtons(*g);
    // The window pops up from nothing.
    window->setLocalScale({0.6f, 0.6f, 1});
    engine().tweens().scale(*window, {1, 1, 1}, 0.3f);
}

void OfflineGoldWindow::hideOfflineGoldWindow() {
    fb::Object* window = engine().get(offlineGoldObj);
    if (!window || !window->activeSelf()) return;
    // A close within the 0.3 seconds of the pop finds the tween still running; it has to stop
    // before the scale is set, or it could write over it.
    engine().tweens().kill(*window, false);
    window->setLocalScale({0, 0, 1});
    window->setActive(false);
}

void OfflineGoldWindow::refreshOpen(mergeGameController& g) {
    if (isShown()) refreshGemButtons(g);
}

// Expects the window to exist: refreshOfflineGoldUI has already activated it, and refreshOpen
// tests isShown first.
void OfflineGoldWindow::refreshGemButtons(mergeGameController& g) {
    fb::Object* window = engine().get(offlineGoldObj);
    const int32_t gems = g.wallet().gems();
    const AdGateway* gateway = g.adGateway();
    // With a video the first button counts as payable even at 0 gems; the second depends on the
    // gems alone.
    const bool video = gateway && gateway->offlineVideoAvailable();
    // Without a video the tripling costs gems.
    PriceButton::showAffordable(uiPaths::child(window, "doubleButton"), video || gems >= g.offlineGoldAdsDiamondNum,
                                std::to_string(g.offlineGoldAdsDiamondNum));
    PriceButton::showAffordable(uiPaths::child(window, "diamondButton"), gems >= g.offlineGoldPureDiamondNum,
                                std::to_string(g.offlineGoldPureDiamondNum));
}

} // namespace forgebound

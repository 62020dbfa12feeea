#include "ui/BossWindow.h"

#include "core/AdGateway.h"
#include "core/mergeGameController.h"
#include "ui/MoneyShortNotice.h"
#include "ui/PriceButton.h"
#include "ui/mergeUIController.h"

#include "platform/Bar.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Text.h"

#include <cmath>
#include <string>

namespace forgebound {
namespace {

// The countdown steps in tenths of a second, in single precision like reviveCounterNum.
constexpr float kReviveStep = 0.1f;

} // namespace

// The first two names are also the strings passed to invoke, invokeRepeating and cancelInvoke
// below; renaming an entry means changing those too.
void BossWindow::methods(UiWindowMethods& m) {
    m.add<&BossWindow::stopBossWarning>("stopBossWarning");
    m.add<&BossWindow::reviveCounter>("reviveCounter");
    m.add<&BossWindow::closeReviveWindow>("closeReviveWindow");
    // The window's two buttons: 0 by video, 1 by gems.
    m.add<&BossWindow::chooseReviveHero0>("chooseReviveHero0");
    m.add<&BossWindow::chooseReviveHero1>("chooseReviveHero1");
}

// ---------------------------------------------------------------- warning and bars

void BossWindow::startBossWarningEffect() {
    setActive(ui().bossWarningGroup, true);
    ui().invoke("stopBossWarning", ui().bossWarningSeconds);
}

void BossWindow::stopBossWarning() {
    setActive(ui().bossWarningGroup, false);
    ui().refreshMonsterBloodUI();
    refreshKillBossDefenseTimeUI();
}

void BossWindow::refreshKillBossDefenseTimeUI() {
    mergeGameController* g = game();
    fb::Object* o = engine().get(ui().rudarOduvDefenseBar);
    auto* bar = o ? o->getComponent<fb::Bar>() : nullptr;
    if (!g || !g->hasSaveData() || !bar) return;
    const gameSaveData::heroAttribute& hero = g->heroValues();
    bar->setValue(hero.currKillBossTime > 0 ? hero.KillBossTimeLeft / hero.currKillBossTime * 100 : 0.f);
}

// ---------------------------------------------------------------- revive window

void BossWindow::openReviveWindow() {
    fb::Object* window = engine().get(ui().reviveWindow);
    mergeGameController* g = game();
    if (!window || !g || !g->hasSaveData()) {
        // Without the window nobody could decide the fight; it is given up at once.
        if (g) g->failedKillBoss();
        return;
    }
    window->setActive(true);
    setActive(ui().reviveWarningEffect, true);
    ui().reviveCounterNum = ui().reviveCountdownSeconds;
    if (fb::Object* bar = window->find("counter_bg/counter_bar"))
        if (auto* image = bar->getComponent<fb::Image>()) image->setFillAmount(0);
    ui().cancelInvoke("reviveCounter");
    ui().invokeRepeating("reviveCounter", kReviveStep, kReviveStep);

    // With a video the gem button stays hidden; without one it is offered when affordable.
    const bool video = videoAvailable();
    if (fb::Object* videoButton = window->find("okButton")) {
        videoButton->setActive(video);
        if (auto* button = videoButton->getComponent<fb::Button>()) button->setInteractable(video);
    }
    if (fb::Object* gems = window->find("okDiamondButton")) {
        gems->setActive(!video);
        PriceButton::showAffordable(gems, g->wallet().canPay(Currency::Gems, ui().reviveDiamondCost),
                                    std::to_string(ui().reviveDiamondCost));
    }
}

void BossWindow::reviveCounter() {
    mergeUIController& ui = this->ui();
    // While the window waits behind one that must be answered first, its time stands still.
    if (!isOpen(ui.reviveWindow)) return;
    ui.reviveCounterNum -= kReviveStep;
    if (ui.reviveCounterNum <= 0) {
        closeReviveWindow();
        return;
    }
    fb::Object* window = engine().get(ui.reviveWindow);
    if (!window) return;
    if (fb::Object* bar = window->find("counter_bg/counter_bar"))
        if (auto* image = bar->getComponent<fb::Image>())
            image->setFillAmount((ui.reviveCountdownSeconds - ui.reviveCounterNum) / ui.reviveCountdownSeconds);
    if (fb::Object* number = window->find("counter_bg/counter_num_txt"))
        if (auto* label = number->getComponent<fb::Text>())
            label->setText(std::to_string(static_cast<int>(std::ceil(ui.reviveCounterNum))));
}

void BossWindow::chooseReviveHero(int32_t type) {
    mergeGameController* g = game();
    if (!g || !g->hasSaveData()) return;
    if (type == 1) {
        const Purchase revived = g->reviveHeroByGems(ui().reviveDiamondCost);
        if (revived == Purchase::Short)
            ui().window<MoneyShortNotice>().showMoneyShort(true, std::to_string(ui().reviveDiamondCost));
        if (revived != Purchase::Bought) return;
        ui().cancelInvoke("reviveCounter");
        hideReviveWindow();
    }
    if (type == 0 && videoAvailable()) {
        // The window goes now; the video's end alone decides between revival and giving up.
        ui().cancelInvoke("reviveCounter");
        hideReviveWindow();
        ui().awaitVideo(*this, VIDEO_ADS_REWARD_TYPE::BOSS_FIGHT_REVIVE);
        g->adGateway()->requestVideo(VIDEO_ADS_REWARD_TYPE::BOSS_FIGHT_REVIVE);
    }
}

void BossWindow::videoResult(VIDEO_ADS_REWARD_TYPE type, bool watched) {
    // A paid revival is the gateway's to carry out; an unpaid one gives the fight up.
    if (type == VIDEO_ADS_REWARD_TYPE::BOSS_FIGHT_REVIVE && !watched) closeReviveWindow();
}

// A missing controller or gateway counts as no video, which lets chooseReviveHero use adGateway()
// without a check of its own.
bool BossWindow::videoAvailable() const {
    mergeGameController* g = game();
    const AdGateway* gateway = g ? g->adGateway() : nullptr;
    return gateway && gateway->isAdsAvail(kAdsRewardedVideo);
}

// Cancelling comes first so that no later step can report the same defeat again.
void BossWindow::closeReviveWindow() {
    ui().cancelInvoke("reviveCounter");
    hideReviveWindow();
    if (mergeGameController* g = game()) g->failedKillBoss();
}

// Touches neither the countdown nor the fight, which lets a revival use it without giving up;
// callers settle both themselves.
void BossWindow::hideReviveWindow() {
    setActive(ui().reviveWindow, false);
    setActive(ui().reviveWarningEffect, false);
}

} // namespace forgebound

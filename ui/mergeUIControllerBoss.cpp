// The boss fight of the UI controller: the boss warning, the boss-time bar and the revive window
// with its countdown and its gem price.
#include "ui/mergeUIController.h"

#include "core/mergeGameController.h"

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

void mergeUIController::bossFields(fb::Fields& f) {
    f("bossWarningGroup", bossWarningGroup)("bossWarningSeconds", bossWarningSeconds)("failBloodEffect", failBloodEffect);
    f("reviveWindow", reviveWindow)("reviveWarningEffect", reviveWarningEffect)("reviveEffect", reviveEffect);
    f("reviveDiamondCost", reviveDiamondCost)("reviveCountdownSeconds", reviveCountdownSeconds);
}

void mergeUIController::registerBossMethods() {
    method("stopBossWarning", &mergeUIController::stopBossWarning);
    method("reviveCounter", &mergeUIController::reviveCounter);
    method("closeReviveWindow", &mergeUIController::closeReviveWindow);
    // The window's two buttons: 0 by video, 1 by gems.
    method("chooseReviveHero0", &mergeUIController::chooseReviveHero0);
    method("chooseReviveHero1", &mergeUIController::chooseReviveHero1);
}

// ---------------------------------------------------------------- warning and bars

void mergeUIController::startBossWarningEffect() {
    setActive(bossWarningGroup, true);
    invoke("stopBossWarning", bossWarningSeconds);
}

void mergeUIController::stopBossWarning() {
    setActive(bossWarningGroup, false);
    refreshMonsterBloodUI();
    refreshKillBossDefenseTimeUI();
}

void mergeUIController::refreshKillBossDefenseTimeUI() {
    mergeGameController* g = game();
    fb::Object* o = engine().get(rudarOduvDefenseBar);
    auto* bar = o ? o->getComponent<fb::Bar>() : nullptr;
    if (!g || !g->hasSaveData() || !bar) return;
    const gameSaveData::heroAttribute& hero = g->currentHeroAttribute();
    bar->setValue(hero.currKillBossTime > 0 ? hero.KillBossTimeLeft / hero.currKillBossTime * 100 : 0.f);
}

// ---------------------------------------------------------------- revive window

void mergeUIController::openReviveWindow() {
    fb::Object* window = engine().get(reviveWindow);
    mergeGameController* g = game();
    if (!window || !g || !g->hasSaveData()) {
        // Without the window nobody could decide the fight; it is given up at once.
        if (g) g->failedKillBoss();
        return;
    }
    window->setActive(true);
    setActive(reviveWarningEffect, true);
    reviveCounterNum = reviveCountdownSeconds;
    if (fb::Object* bar = window->find("counter_bg/counter_bar"))
        if (auto* image = bar->getComponent<fb::Image>()) image->setFillAmount(0);
    cancelInvoke("reviveCounter");
    invokeRepeating("reviveCounter", kReviveStep, kReviveStep);

    // Revival by video joins with the ad gateway; until then no video is offered.
    if (fb::Object* video = window->find("okButton")) video->setActive(false);
    if (fb::Object* gems = window->find("okDiamondButton")) {
        gems->setActive(true);
        if (auto* button = gems->getComponent<fb::Button>())
            button->setInteractable(g->currentHeroAttribute().diamondNum >= reviveDiamondCost);
    }
}

void mergeUIController::reviveCounter() {
    reviveCounterNum -= kReviveStep;
    if (reviveCounterNum <= 0) {
        closeReviveWindow();
        return;
    }
    fb::Object* window = engine().get(reviveWindow);
    if (!window) return;
    if (fb::Object* bar = window->find("counter_bg/counter_bar"))
        if (auto* image = bar->getComponent<fb::Image>())
            image->setFillAmount((reviveCountdownSeconds - reviveCounterNum) / reviveCountdownSeconds);
    if (fb::Object* number = window->find("counter_bg/counter_num_txt"))
        if (auto* label = number->getComponent<fb::Text>())
            label->setText(std::to_string(static_cast<int>(std::ceil(reviveCounterNum))));
}

void mergeUIController::chooseReviveHero(int32_t type) {
    mergeGameController* g = game();
    if (!g || !g->hasSaveData()) return;
    if (type == 1) {
        int32_t& gems = g->currentHeroAttribute().diamondNum;
        if (gems < reviveDiamondCost) return;
        cancelInvoke("reviveCounter");
        gems -= reviveDiamondCost;
        g->reviveHeroToFight();
        hideReviveWindow();
        refreshGameStatusIndicatorUI();
    }
    // Type 0, the video, is offered once the ad gateway is part of the game; without a video
    // nothing happens and the countdown goes on.
}

void mergeUIController::closeReviveWindow() {
    cancelInvoke("reviveCounter");
    hideReviveWindow();
    if (mergeGameController* g = game()) g->failedKillBoss();
}

void mergeUIController::hideReviveWindow() {
    setActive(reviveWindow, false);
    setActive(reviveWarningEffect, false);
}

} // namespace forgebound

/*
 * Draws the hero's skill buttons from the skill controller's state and passes taps back to it, and
 * runs the window that sells automatic merge for gems or a video. A repeating refresh redraws
 * every button, so locks, running time and cooldown are read afresh each time. The one thing
 * remembered between draws is whether automatic merge was ready, so that its animation reacts to
 * changes only. Button i, its cooldown widgets and skill i of the controller share one index, so
 * their lists must keep the same order.
 */
#include "ui/SkillButtons.h"

#include "core/AdGateway.h"
#include "core/STGDataController.h"
#include "core/mergeGameController.h"
#include "powerups/rudarOduvSkillController.h"
#include "ui/MoneyShortNotice.h"
#include "ui/PriceButton.h"
#include "ui/UiWidgetPaths.h"
#include "ui/mergeUIController.h"

#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/TweenAnimation.h"

#include <string>

namespace forgebound {

using namespace uiPaths;

namespace {

constexpr int32_t kAutoMerge = rudarOduvSkillController::kAutoMerge;
// The automatic-merge button appears from this game level on.
constexpr int32_t kAutoMergeLevel = 4;

// A missing object or one without an Image is ignored, so a button may go without a mask.
void setFill(fb::Object* o, float amount) {
    if (auto* image = o ? o->getComponent<fb::Image>() : nullptr) image->setFillAmount(amount);
}

fb::TweenAnimation* attention(fb::Object* button) {
    return button ? button->getComponent<fb::TweenAnimation>() : nullptr;
}

} // namespace

void SkillButtons::skillBtnCoolDown::fields(fb::Fields& f) {
    f("skillMask", skillMask)("skillIntervalTimer", skillIntervalTimer)("skillDurationTimer", skillDurationTimer);
}

void SkillButtons::fields(fb::Fields& f) {
    f("heroSkillBtnCoolDowns", heroSkillBtnCoolDowns)("heroSkillLockSprite", heroSkillLockSprite);
    f("autoMergeWindow", autoMergeWindow)("autoMergeDiamondPrice", autoMergeDiamondPrice);
}

void SkillButtons::methods(UiWindowMethods& m) {
    m.add<&SkillButtons::clickSkillBtn0>("clickSkillBtn0");
    m.add<&SkillButtons::clickSkillBtn1>("clickSkillBtn1");
    m.add<&SkillButtons::clickSkillBtn2>("clickSkillBtn2");
    m.add<&SkillButtons::clickSkillBtn3>("clickSkillBtn3");
    // No tap is needed for this one: start asks for it by this same string, so the two names must
    // stay equal.
    m.add<&SkillButtons::refreshSkillButtons>("refreshSkillButtons");
    m.add<&SkillButtons::openAutoMergeWindow>("openAutoMergeWindow");
    m.add<&SkillButtons::onClickAutoMergeDiamonBtn>("onClickAutoMergeDiamonBtn");
    m.add<&SkillButtons::onClickAutoMergeAdsBtn>("onClickAutoMergeAdsBtn");
    m.add<&SkillButtons::closeAutoMergeWindow>("closeAutoMergeWindow");
}

void SkillButtons::start() {
    // The counters step every 0.1 s, so the buttons follow at the same pace.
    ui().invokeRepeating("refreshSkillButtons", rudarOduvSkillController::kStep, rudarOduvSkillController::kStep);
}

rudarOduvSkillController* SkillButtons::skills() const {
    mergeGameController* g = game();
    return g ? g->component<rudarOduvSkillController>(g->heroSkill) : nullptr;
}

void SkillButtons::refreshOpen(mergeGameController&) {
    // The skill buttons are on screen whether or not the window is open, so they are redrawn
    // before the window's own test.
    refreshSkillButtons();
    if (!isOpen(autoMergeWindow)) return;
    mergeGameController* g = game();
    fb::Object* window = engine().get(autoMergeWindow);
    const std::string price = std::to_string(autoMergeDiamondPrice);
    uiPaths::setText(window, "diamondButton/price", price);
    // The same string goes to the label and to the PriceButton, so a money-short notice names the
    // price the player sees.
    PriceButton::showAffordable(uiPaths::child(window, "diamondButton"),
                                g->wallet().canPay(Currency::Gems, autoMergeDiamondPrice), price);
    AdGateway* ads = g->adGateway();
    setInteractable(window, "doubleButton", ads && ads->isAdsAvail(kAdsRewardedVideo));
}

void SkillButtons::refreshSkillButtons() {
    mergeGameController* g = game();
    rudarOduvSkillController* s = skills();
    if (!g || !g->hasSaveData() || !s) return;
    // The buttons and their cooldown widgets come from two separate lists. Only indexes present in
    // both, and known to the skill controller, are drawn; with 5 buttons and 4 widget sets the
    // fifth is left alone.
    const size_t n = std::min(ui().heroSkillBtns.size(), heroSkillBtnCoolDowns.size());
    for (size_t i = 0; i < n && i < static_cast<size_t>(rudarOduvSkillController::kSkillCount); ++i)
        drawButton(static_cast<int32_t>(i), *s, *g);
}

void SkillButtons::drawButton(int32_t i, rudarOduvSkillController& s, mergeGameController& g) {
    const mergeUIController::heroSkillBtnAttri& attri = ui().heroSkillBtns[static_cast<size_t>(i)];
    const skillBtnCoolDown& cd = heroSkillBtnCoolDowns[static_cast<size_t>(i)];
    fb::Object* button = engine().get(attri.skillBtn);
    if (!button) return;
    STGDataController& formulas = g.data();
    // Only ever switches the button on: at level 3 it stays as the scene has it, from level 4 it
    // appears, and nothing here hides it again.
    if (i == kAutoMerge && g.levelInPlay() >= kAutoMergeLevel && !button->activeSelf()) button->setActive(true);
    fb::Object* mask = engine().get(cd.skillMask);
    fb::Object* intervalTimer = engine().get(cd.skillIntervalTimer);
    fb::Object* durationTimer = engine().get(cd.skillDurationTimer);
    if (s.isLocked(i)) {
        // A tap on a locked button opens the hero menu, where the skill is released.
        setSprite(button, "", heroSkillLockSprite);
        setInteractable(button, "", true);
        setShown(engine().get(attri.unlockInfor), "", true);
        setText(engine().get(attri.unlockInfor), "lvlUnlock",
                "LV." + std::to_string(formulas.rudarOduvUnlockSkillLevel[static_cast<size_t>(i)]));
        setFill(mask, 0);
        setShown(intervalTimer, "", false);
        // Leaves before the animation check at the end, so a locked automatic-merge button neither
        // starts nor stops its animation and wasReady4_ keeps its value.
        return;
    }
    setSprite(button, "", attri.normalSprite);
    setShown(engine().get(attri.unlockInfor), "", false);
    const bool running = s.isRunning(i), cooling = s.isCooling(i);
    setInteractable(button, "", !running && !cooling);
    const rudarOduvSkillController::heroBoostSkillConfig& c = s.heroBoostSkillParameter[static_cast<size_t>(i)];
    // Running is tested before cooling, so a skill in use has a full mask and shows no cooldown
    // time.
    if (running) {
        setFill(mask, 1);
        setShown(intervalTimer, "", false);
    } else if (cooling) {
        // The mask empties as the cooldown passes: 15 s left of 60 s fill 0.25. An interval of
        // zero gives 0 instead of a division by zero.
        setFill(mask, c.updatedInterval > 0 ? s.intervalLeft(i) / c.updatedInterval : 0);
        setShown(intervalTimer, "", true);
        setText(intervalTimer, "", formulas.convertSecToMMSS(s.intervalLeft(i)));
    } else {
        setFill(mask, 0);
        setShown(intervalTimer, "", false);
    }
    if (durationTimer) {
        setShown(durationTimer, "", running);
        if (running) setText(durationTimer, "", formulas.convertSecToMMSS(s.durationLeft(i)));
    }
    if (i == kAutoMerge) {
        // The ready button draws attention until it is used.
        const bool ready = !running && !cooling;
        // This runs at every refresh step, so the tween is touched only when readiness changes.
        // Restarting it each time would hold it at its beginning.
        if (fb::TweenAnimation* tween = attention(button); tween && ready != wasReady4_) {
            if (ready)
                tween->restart();
            else
                tween->complete();
        }
        // Stored even when the button has no animation, so it always matches the last unlocked
        // draw.
        wasReady4_ = ready;
    }
}

void SkillButtons::clickSkillBtn(int32_t index) {
    rudarOduvSkillController* s = skills();
    if (!s) return;
    // When the controller does not accept the tap, as for a locked skill, the hero menu opens in
    // its place. It is opened through the first function button, and without such a button nothing
    // opens.
    if (!s->clickSkillBtn(index)) {
        const std::vector<mergeUIController::funcBtnUIAttri>& buttons = ui().funcBtns;
        if (!buttons.empty()) ui().openHeroUpdateMenu(buttons.front().btn);
    }
    // Shows the result of the tap at once instead of at the next repeated refresh.
    refreshSkillButtons();
}

// ---------------------------------------------------------------- automatic-merge window

void SkillButtons::openAutoMergeWindow() {
    mergeGameController* g = game();
    fb::Object* window = engine().get(autoMergeWindow);
    if (!g || !g->hasSaveData() || !window) return;
    playButtonSound();
    // Must come before refreshOpen below, which leaves out the window's price and buttons while it
    // is closed.
    window->setActive(true);
    // The first opening ends the tutorial for this button: the pointing hand goes and the step is
    // recorded, so later openings skip this.
    if (!g->isTutorialOneceFinished(TUTORIAL_ONECE_TYPE::AUTO_MERGE)) {
        if (ui().heroSkillBtns.size() > kAutoMerge)
            setShown(engine().get(ui().heroSkillBtns[kAutoMerge].skillBtn), "hand", false);
        g->finishOneceTutorial(TUTORIAL_ONECE_TYPE::AUTO_MERGE);
    }
    refreshOpen(*g);
}

void SkillButtons::onClickAutoMergeDiamonBtn() {
    mergeGameController* g = game();
    rudarOduvSkillController* s = skills();
    if (!g || !g->hasSaveData() || !s) return;
    // The price is checked again: the window may have been drawn before the gems were spent.
    switch (s->buyAutoMerge(autoMergeDiamondPrice)) {
    // The window closes only on a completed purchase. When gems are short it stays open behind the
    // notice, so the video can still be chosen.
    case Purchase::Bought: setActive(autoMergeWindow, false); break;
    case Purchase::Short:
        ui().window<MoneyShortNotice>().showMoneyShort(true, std::to_string(autoMergeDiamondPrice));
        break;
    default: break;
    }
}

void SkillButtons::onClickAutoMergeAdsBtn() {
    mergeGameController* g = game();
    AdGateway* ads = g ? g->adGateway() : nullptr;
    playButtonSound();
    // The skill starts when the video was watched to the end (the skill controller hears it).
    if (ads && ads->isAdsAvail(kAdsRewardedVideo)) ads->requestVideo(VIDEO_ADS_REWARD_TYPE::AUTO_MERGE);
    // Closes whether or not a video was requested; the skill does not depend on the window being
    // open when the video ends.
    setActive(autoMergeWindow, false);
    ui().refreshGameStatusIndicatorUI();
}

void SkillButtons::closeAutoMergeWindow() {
    playButtonSound();
    setActive(autoMergeWindow, false);
}

} // namespace forgebound

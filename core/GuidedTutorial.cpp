/*
 * Runs the steps one at a time from a single index, step_, which is also what the save holds.
 * onEnable restores it and showStep sets up the text and, for a step without a signal, a click
 * listener. A matching signal or click leads to advance, which stores the raised index and calls
 * showStep again, until the index reaches the end of the list. Meanwhile update places the hand
 * and swaps the text when the gold condition changes.
 */
#include "core/GuidedTutorial.h"

#include "core/defaultSaveEntries.h"
#include "core/mergeGameController.h"

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Localization.h"
#include "platform/SaveFiles.h"
#include "platform/Text.h"

#include <algorithm>
#include <cmath>

namespace forgebound {

GuidedTutorial::GuidedTutorial() {
    method("itemBought", &GuidedTutorial::itemBought);
    method("itemDropped", &GuidedTutorial::itemDropped);
    setUpdates(true);
}

void GuidedTutorial::fields(fb::Fields& f) {
    f("steps", steps)("hand", hand)("messageText", messageText)("dragSeconds", dragSeconds);
}

void GuidedTutorial::onEnable() {
    fb::SaveFiles& saves = engine().saves();
    const std::string key(kGuidedTutorialStepKey);
    const int32_t done = saves.hasKey(key) ? saves.getInt(key) : 0;
    // A stored count beyond the list is cut to its size: 5 with three steps gives 3, which
    // showStep takes as finished. A negative one gives 0.
    step_ = static_cast<size_t>(std::clamp<int32_t>(done, 0, static_cast<int32_t>(steps.size())));
    showStep();
}

void GuidedTutorial::showStep() {
    if (step_ >= steps.size()) {
        // Every step is done (also when a restart finds them done): the tutorial ends for good.
        if (auto* game = engine().singleton<mergeGameController>()) game->finishTutorial();
        return;
    }
    const tutorialStep& s = steps[step_];
    stepStarted_ = engine().time().time;
    showMessage();
    listenedButton_ = {};
    if (!s.advanceOn.empty()) return;
    fb::Object* target = engine().find(s.target);
    auto* button = target ? target->getComponent<fb::Button>() : nullptr;
    if (!button) return;
    listenedButton_ = target->ref();
    // The listener stays on the button; it acts only while this step is the one shown.
    fb::Engine& e = engine();
    // Enabling the object again adds another listener for the same step. The captured index keeps
    // one click from advancing twice: the first call raises step_, so the second no longer
    // matches.
    button->addListener([&e, self = refAs<GuidedTutorial>(), step = step_] {
        GuidedTutorial* t = e.get(self);
        if (t && t->object().activeInHierarchy() && t->step_ == step) t->advance();
    });
}

void GuidedTutorial::writeSummary(fb::Json& game) const {
    game["tutorial"] = {{"step", step_}, {"steps", steps.size()}, {"waitingForGold", waitingForGold()}};
}

bool GuidedTutorial::waitingForGold() const {
    if (step_ >= steps.size() || steps[step_].affordHeroUpgrade < 0) return false;
    auto* game = engine().singleton<mergeGameController>();
    return game && game->wallet().gold() < game->heroUpgradeCost(steps[step_].affordHeroUpgrade);
}

void GuidedTutorial::showMessage() {
    const tutorialStep& s = steps[step_];
    // Stays false for a step without a waiting text, even while gold is short. That is why update
    // tests waitMessage too; otherwise it would set the text again on every call.
    shownWaiting_ = waitingForGold() && !s.waitMessage.empty();
    if (fb::Object* text = engine().get(messageText))
        if (auto* t = text->getComponent<fb::Text>())
            t->setText(engine().localization().text(shownWaiting_ ? s.waitMessage : s.message));
}

void GuidedTutorial::signal(const std::string& name) {
    // A signal that does not match the current step is dropped, not kept for a later one.
    if (!object().activeInHierarchy() || step_ >= steps.size() || steps[step_].advanceOn != name) return;
    advance();
}

void GuidedTutorial::advance() {
    step_ += 1;
    engine().saves().setInt(std::string(kGuidedTutorialStepKey), static_cast<int32_t>(step_));
    showStep();
}

bool GuidedTutorial::pointOf(const std::string& path, fb::Vec3& at) const {
    fb::Object* o = path.empty() ? nullptr : engine().find(path);
    if (!o || !o->activeInHierarchy()) return false;
    // Widgets are placed in canvas pixels: the hand goes to the middle of the target's rectangle.
    fb::Rect r = o->isUi() ? o->uiFrame().drawn() : fb::Rect{};
    at = o->isUi() ? fb::Vec3{r.x + r.w / 2, r.y + r.h / 2, 0} : o->worldPosition();
    return true;
}

void GuidedTutorial::update() {
    fb::Object* h = engine().get(hand);
    if (!h || step_ >= steps.size()) return;
    const tutorialStep& s = steps[step_];
    const bool waiting = waitingForGold();
    if (waiting != shownWaiting_ && !s.waitMessage.empty()) showMessage();
    fb::Vec3 from, to;
    const bool shown = !waiting && pointOf(s.target, from);
    if (h->activeSelf() != shown) h->setActive(shown);
    if (!shown) return;
    if (pointOf(s.dragTo, to) && dragSeconds > 0) {
        // The hand slides from the item to its partner, again and again.
        double phase = std::fmod((engine().time().time - stepStarted_) / dragSeconds, 1.0);
        // With dragSeconds at 1.2, 3 s into the step makes 2.5 slides, so k is 0.5 and the hand is
        // halfway; at each whole slide it jumps back to the target.
        float k = static_cast<float>(phase);
        from = {from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k, from.z};
    }
    h->setWorldPosition(from);
}

} // namespace forgebound

// The guided tutorial of a first game, on the game controller's tutorialManager object: a hand
// points at one action at a time (buy an item, merge two, look at the hero) with a line of text,
// and each step ends when the player has done it. The steps are scene data. A step ends on a
// signal that the game's bindings send (the UI's OnItemBought calls "itemBought", OnItemDropped
// "itemDropped") or, without one, on a click of its target button. After the last step the game
// controller's finishTutorial runs, which hides the tutorial for good. The steps done are kept
// in the default save file, so a restart in the middle resumes at the step it was on.
// A step that leads to a purchase (the hero menu's upgrades) points there only once the purse
// covers it: meanwhile it shows its waiting text and no hand (its target still ends it, as the
// player who went there has seen the prices).
#pragma once

#include "core/SummarySource.h"

#include "platform/Component.h"
#include "platform/Handles.h"
#include "platform/Math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace forgebound {

class GuidedTutorial : public fb::ComponentOf<GuidedTutorial>, public SummarySource {
public:
    static constexpr const char* kTypeName = "GuidedTutorial";

    struct tutorialStep {
        std::string target;    // path of the widget the hand points at (found when the step shows)
        std::string dragTo;    // for a drag, the path the hand moves on to; "" for a tap
        std::string message;   // localization key of the step's text
        std::string advanceOn; // the signal that ends the step; "" for a click of the target
        // The hero upgrade (hero menu index) the step leads to, -1 for none, and the localization
        // key of the text shown while the gold falls short of its price.
        int32_t affordHeroUpgrade = -1;
        std::string waitMessage;

        void fields(fb::Fields& f) {
            f("target", target)("dragTo", dragTo)("message", message)("advanceOn", advanceOn)(
                "affordHeroUpgrade", affordHeroUpgrade)("waitMessage", waitMessage);
        }
    };

    std::vector<tutorialStep> steps;
    fb::ObjectRef hand;        // the pointing hand, a child of the tutorial object
    fb::ObjectRef messageText; // a Text showing the step's message
    float dragSeconds = 1.2f;  // one move of the hand from target to dragTo

    GuidedTutorial();
    void fields(fb::Fields& f) override;
    void onEnable() override;
    void update() override;
    // "tutorial": the step shown, the number of steps and whether the step waits for gold.
    void writeSummary(fb::Json& game) const override;

    // The signals of the game's bindings.
    void itemBought() { signal("itemBought"); }
    void itemDropped() { signal("itemDropped"); }
    // Ends the current step when it waits for this signal.
    void signal(const std::string& name);

    // The step shown now (steps.size() once all are done).
    size_t currentStep() const { return step_; }
    // The step shown waits for the gold of the purchase it leads to.
    bool waitingForGold() const;

private:
    void showStep();
    // The step's text: its message, or its waiting text while it waits for gold.
    void showMessage();
    void advance();
    // The world point at the centre of a widget, or false while it is missing or hidden.
    bool pointOf(const std::string& path, fb::Vec3& at) const;

    size_t step_ = 0;
    double stepStarted_ = 0;
    fb::ObjectRef listenedButton_; // the target whose click this step waits for
    bool shownWaiting_ = false;    // the text shown is the waiting text
};

} // namespace forgebound

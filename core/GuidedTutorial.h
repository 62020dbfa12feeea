// The guided tutorial of a first game, on the game controller's tutorialManager object: a hand
// points at one action at a time (buy an item, merge two, look at the hero) with a line of text,
// and each step ends when the player has done it. The steps are scene data. A step ends on a
// signal that the game's bindings send (the UI's OnItemBought calls "itemBought", OnItemDropped
// "itemDropped") or, without one, on a click of its target button. After the last step the game
// controller's finishTutorial runs, which hides the tutorial for good. The steps done are kept
// in the default save file, so a restart in the middle resumes at the step it was on.
#pragma once

#include "platform/Component.h"
#include "platform/Handles.h"
#include "platform/Math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace forgebound {

class GuidedTutorial : public fb::ComponentOf<GuidedTutorial> {
public:
    static constexpr const char* kTypeName = "GuidedTutorial";

    struct tutorialStep {
        std::string target;    // path of the widget the hand points at (found when the step shows)
        std::string dragTo;    // for a drag, the path the hand moves on to; "" for a tap
        std::string message;   // localization key of the step's text
        std::string advanceOn; // the signal that ends the step; "" for a click of the target

        void fields(fb::Fields& f) {
            f("target", target)("dragTo", dragTo)("message", message)("advanceOn", advanceOn);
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

    // The signals of the game's bindings.
    void itemBought() { signal("itemBought"); }
    void itemDropped() { signal("itemDropped"); }
    // Ends the current step when it waits for this signal.
    void signal(const std::string& name);

    // The step shown now (steps.size() once all are done).
    size_t currentStep() const { return step_; }

private:
    void showStep();
    void advance();
    // The world point at the centre of a widget, or false while it is missing or hidden.
    bool pointOf(const std::string& path, fb::Vec3& at) const;

    size_t step_ = 0;
    double stepStarted_ = 0;
    fb::ObjectRef listenedButton_; // the target whose click this step waits for
};

} // namespace forgebound

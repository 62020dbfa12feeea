// Plays the states of an animator controller (data/animators/<controller>.json) on its object:
// typed parameters that game code sets, transitions that fire on them (consuming the triggers
// they use), one-shot states that hand over to their next state, and events at named moments of
// a state that call a registered method of the object's components by name (a swing's hit
// frame). Renderers read the current pose of named rig parts. The controller file is read at
// awake (or at the first call before it) and shared by every clone of the animator.
#pragma once

#include "platform/AnimatorController.h"
#include "platform/Component.h"

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace fb {

// A rig part's offset and rotation from its rest pose at the current moment of a state.
struct PartPose {
    std::string part;
    Vec2 offset;
    float rotation = 0;
};

// The same, naming the part by the controller's own text (valid while the controller lives), for
// callers that pose a rig every frame and must not copy names.
struct PartPoseView {
    const std::string* part = nullptr;
    Vec2 offset;
    float rotation = 0;
};

class Animator final : public ComponentOf<Animator> {
public:
    static constexpr const char* kTypeName = "Animator";
    Animator() { setUpdates(true); }

    void fields(Fields& f) override { f("controller", controllerName_); }
    // Loads the controller; throws fb::Error naming the file and the problem if it is malformed.
    void awake() override;
    void update() override;

    // Parameters. Setting or reading one the controller does not declare (or of another type)
    // changes nothing and is logged once per name.
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setInteger(std::string_view name, int value);
    int getInteger(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;
    // A trigger stays set until a transition uses it or it is reset.
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);

    // Enters a state now, at a fraction of its length; no transition or event of the skipped
    // part runs. An unknown state is logged and changes nothing.
    void play(std::string_view state, int layer = 0, float normalizedTime = 0);
    // The name of the layer's current state ("" without a controller).
    const std::string& currentState(int layer = 0) const;
    bool isInState(std::string_view state, int layer = 0) const;
    // How far the layer's state has played: looping states count on past 1 (1.5 is halfway
    // through the second play); one-shot states stop at 1.
    float normalizedTime(int layer = 0) const;
    float speed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed < 0 ? 0 : speed; }

    // The current pose of every part that the layer's state animates.
    std::vector<PartPose> pose(int layer = 0) const;
    // The same into a buffer the caller keeps, so a frame's posing allocates nothing.
    void poseInto(int layer, std::vector<PartPoseView>& out) const;
    // Runs `seconds` of animation at the current speed; update() runs the frame's delta time.
    void advance(float seconds);

    const std::string& controllerName() const { return controllerName_; }
    void setControllerName(std::string name) { controllerName_ = std::move(name); }
    // The loaded controller, or nullptr before loading or without a name.
    const AnimatorController* controller() const { return controller_.get(); }

private:
    struct Layer {
        int state = -1;
        float time = 0;       // seconds into the state, counting on across loops
        uint64_t entries = 0; // counts state changes, so an event handler's change is noticed
    };
    bool ensureLoaded() const;
    int parameter(std::string_view name, AnimatorParameterType type) const;
    void enter(int layer, int state, float time);
    void runTransitions(int layer);
    bool conditionsHold(const AnimatorTransition& t) const;
    // Advances one layer; false if the animator went away during an event.
    bool advanceLayer(int layer, float seconds);
    // Calls an event's method; false if the animator went away during it.
    bool fire(const AnimatorState& state, const AnimatorEvent& event);
    void reportOnce(const std::string& key, const std::string& text) const;

    std::string controllerName_;
    mutable std::shared_ptr<const AnimatorController> controller_;
    mutable std::vector<float> values_;
    mutable std::vector<Layer> layers_;
    float speed_ = 1;
    mutable std::set<std::string> reported_;
};

} // namespace fb

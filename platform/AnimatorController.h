// The data of one animator controller file, data/animators/<name>.json: typed parameters with
// defaults, states (length, looping, the state that follows a one-shot state, events at named
// moments, optional keyframes of named rig parts, a layer) and transitions guarded by conditions
// on the parameters. Animators load it once and share it between clones; it never changes after
// loading.
//
//     {"parameters": [{"name": "Run", "type": "bool", "default": true}, {"name": "Jab", "type": "trigger"}],
//      "states": [{"name": "Run", "length": 0.6, "loop": true},
//                 {"name": "Jab", "length": 0.5, "next": "Idle", "events": [{"time": 0.25, "call": "onHit"}],
//                  "pose": {"ArmR": [{"time": 0, "rotation": 0}, {"time": 0.5, "rotation": -80}]}}],
//      "transitions": [{"from": "any", "to": "Jab", "conditions": [{"parameter": "Jab"}]},
//                      {"from": "Idle", "to": "Run", "conditions": [{"parameter": "Run", "equals": true}]}]}
#pragma once

#include "platform/Fields.h"
#include "platform/Math.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fb {

enum class AnimatorParameterType { Bool, Int, Float, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultValue = 0; // bools and triggers as 0 or 1
};

// At `time` seconds into the state, call the method `call` on the animator's object.
struct AnimatorEvent {
    float time = 0;
    std::string call;
};

// Where a named part of the rig sits at a normalized time of its state, relative to its rest pose.
struct AnimatorKey {
    float time = 0; // 0..1 of the state's length
    Vec2 offset;
    float rotation = 0; // degrees
};

struct AnimatorPartTrack {
    std::string part;
    std::vector<AnimatorKey> keys; // by time
};

struct AnimatorState {
    std::string name;
    float length = 1; // seconds at speed 1
    bool loop = false;
    int next = -1; // state entered when a one-shot state ends (-1: hold the last frame)
    int layer = 0;
    std::vector<AnimatorEvent> events; // by time
    std::vector<AnimatorPartTrack> pose;
};

struct AnimatorCondition {
    enum class Test { Equals, Greater, Less, TriggerSet };
    int parameter = 0;
    Test test = Test::TriggerSet;
    float value = 0;
};

struct AnimatorTransition {
    int from = -1; // -1: from any state of the target's layer
    int to = 0;
    bool toSelf = false; // whether a transition from any state may restart the state it is in
    std::vector<AnimatorCondition> conditions;
};

class AnimatorController {
public:
    // Reads and checks a controller file; throws fb::Error naming the file and every problem.
    static std::shared_ptr<const AnimatorController> load(const std::filesystem::path& file);
    // The same from parsed JSON; `where` names the source in messages.
    static std::shared_ptr<const AnimatorController> fromJson(const Json& json, const std::string& where);

    const std::string& source() const { return source_; }
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorState>& states() const { return states_; }
    const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
    int layerCount() const { return layerCount_; }
    // The state a layer starts in: its first state in the file.
    int defaultState(int layer) const;
    int parameterIndex(std::string_view name) const;
    int stateIndex(std::string_view name) const;

private:
    std::string source_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;
    int layerCount_ = 0;
};

} // namespace fb

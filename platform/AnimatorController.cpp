/*
 * Turns controller JSON into a checked controller in which states and parameters refer to each
 * other by index instead of by name. The JSON is first read into plain definition structs, then
 * resolved in a fixed order: parameters, states, transitions, since transitions look up both of
 * the others. Problems gather in one Fields object while the work goes on, so a single error can
 * list them together. Until that final check the half-built controller may hold indices of -1 for
 * names that were not found.
 */
#include "platform/AnimatorController.h"

#include "platform/Error.h"
#include "platform/JsonFile.h"

#include <algorithm>
#include <optional>

namespace fb {
namespace {

// The file as written; checked and resolved into the controller below.
struct ParameterDef {
    std::string name, type;
    // Kept as raw JSON because the value allowed here depends on `type`; null means no default was
    // given.
    Json defaultValue;
    void fields(Fields& f) { f("name", name)("type", type)("default", defaultValue); }
};
struct EventDef {
    float time = 0;
    std::string call;
    void fields(Fields& f) { f("time", time)("call", call); }
};
struct KeyDef {
    // A fraction of the state's length, unlike an event's time, which is in seconds.
    float time = 0;
    Vec2 offset;
    float rotation = 0;
    void fields(Fields& f) { f("time", time)("offset", offset)("rotation", rotation); }
};
struct StateDef {
    std::string name;
    float length = 1;
    bool loop = false;
    std::string next;
    int layer = 0;
    std::vector<EventDef> events;
    // Starts as an empty object so that a state without a pose passes the object check during
    // loading.
    Json pose = Json::object();
    void fields(Fields& f) {
        f("name", name)("length", length)("loop", loop)("next", next)("layer", layer)("events", events)("pose", pose);
    }
};
struct ConditionDef {
    std::string parameter;
    // Optional, so that the tests written in the file can be counted; raw JSON, because the
    // parameter's type decides what they may hold.
    std::optional<Json> equals, greater, less;
    void fields(Fields& f) { f("parameter", parameter)("equals", equals)("greater", greater)("less", less); }
};
struct TransitionDef {
    std::string from, to;
    bool toSelf = false;
    std::vector<ConditionDef> conditions;
    void fields(Fields& f) { f("from", from)("to", to)("toSelf", toSelf)("conditions", conditions); }
};
struct FileDef {
    std::vector<ParameterDef> parameters;
    std::vector<StateDef> states;
    std::vector<TransitionDef> transitions;
    void fields(Fields& f) { f("parameters", parameters)("states", states)("transitions", transitions); }
};

std::optional<AnimatorParameterType> typeFromName(const std::string& name) {
    if (name == "bool") return AnimatorParameterType::Bool;
    if (name == "int") return AnimatorParameterType::Int;
    if (name == "float") return AnimatorParameterType::Float;
    if (name == "trigger") return AnimatorParameterType::Trigger;
    return std::nullopt;
}

// A value of a parameter's type: true/false for bools, a whole number for ints, any number for floats.
std::optional<float> valueOf(const Json& v, AnimatorParameterType type) {
    // Every type ends up as a float, so defaults and condition values share one form: true becomes
    // 1, the whole number 3 becomes 3.0. A value of the wrong type gives nullopt, which the caller
    // reports.
    switch (type) {
    case AnimatorParameterType::Bool:
        if (v.is_boolean()) return v.get<bool>() ? 1.f : 0.f;
        break;
    case AnimatorParameterType::Int:
        // A number written as 3.0 is not an integer in JSON terms and is refused here, while a
        // float parameter accepts both 3 and 3.0.
        if (v.is_number_integer()) return static_cast<float>(v.get<int>());
        break;
    case AnimatorParameterType::Float:
        if (v.is_number()) return v.get<float>();
        break;
    // Triggers take no value, so even `false` as a trigger's default is an error.
    case AnimatorParameterType::Trigger: break;
    }
    return std::nullopt;
}

// The wording for error messages; keep it in step with what valueOf accepts.
const char* expectedValue(AnimatorParameterType type) {
    switch (type) {
    case AnimatorParameterType::Bool: return "true or false";
    case AnimatorParameterType::Int: return "a whole number";
    case AnimatorParameterType::Float: return "a number";
    case AnimatorParameterType::Trigger: return "nothing";
    }
    return "";
}

} // namespace

std::shared_ptr<const AnimatorController> AnimatorController::load(const std::filesystem::path& file) {
    Json json;
    try {
        json = loadJsonFile(file);
    } catch (const Error& e) {
        throw Error(std::string("cannot load the animator controller ") + e.what());
    }
    // Called outside the try block because its own error already starts with the same words and
    // would otherwise get them twice.
    return fromJson(json, file.string());
}

std::shared_ptr<const AnimatorController> AnimatorController::fromJson(const Json& json, const std::string& where) {
    FileDef def;
    Fields f = Fields::reading(json, where, true);
    if (!json.is_object()) f.addError(where, "expected an object with \"parameters\", \"states\" and \"transitions\"");
    def.fields(f);
    f.finish();

    auto controller = std::make_shared<AnimatorController>();
    AnimatorController& c = *controller;
    c.source_ = where;
    for (size_t i = 0; i < def.parameters.size(); ++i) {
        const ParameterDef& p = def.parameters[i];
        std::string at = where + ".parameters[" + std::to_string(i) + "]";
        std::optional<AnimatorParameterType> type = typeFromName(p.type);
        // The parameter is not in the list yet, so a match here can only be an earlier one.
        if (p.name.empty())
            f.addError(at, "a parameter needs a \"name\"");
        else if (c.parameterIndex(p.name) >= 0)
            f.addError(at, "a second parameter named '" + p.name + "'");
        // Without a type the default cannot be checked, so the parameter is left out; a condition
        // that names it is then reported as well.
        if (!type) {
            f.addError(at + ".type", "expected bool, int, float or trigger, got \"" + p.type + "\"");
            continue;
        }
        AnimatorParameter parameter{p.name, *type, 0};
        if (!p.defaultValue.is_null()) {
            std::optional<float> v = valueOf(p.defaultValue, *type);
            if (v)
                parameter.defaultValue = *v;
            else
                f.addError(at + ".default",
                           std::string("expected ") + expectedValue(*type) + ", got " + p.defaultValue.dump());
        }
        c.parameters_.push_back(std::move(parameter));
    }

    // All states go in before any is checked, so `next` can name a state further down the file and
    // its layer is already known. The list does not grow after this, which keeps the `state`
    // reference below valid.
    for (const StateDef& s : def.states) c.states_.push_back({s.name, s.length, s.loop, -1, s.layer, {}, {}});
    for (size_t i = 0; i < def.states.size(); ++i) {
        const StateDef& s = def.states[i];
        AnimatorState& state = c.states_[i];
        std::string at = where + ".states[" + std::to_string(i) + "]";
        // The lookup returns the first state of that name: if states 0 and 2 are both "Run", state
        // 2 gets index 0 back and is reported.
        if (s.name.empty())
            f.addError(at, "a state needs a \"name\"");
        else if (c.stateIndex(s.name) != static_cast<int>(i))
            f.addError(at, "a second state named '" + s.name + "'");
        // Written as a negation so that a NaN length fails too.
        if (!(s.length > 0)) f.addError(at + ".length", "must be above 0 seconds");
        if (s.layer < 0) f.addError(at + ".layer", "must be 0 or more");
        // The count follows the highest layer used: states on layers 0 and 2 give 3, and the empty
        // layer 1 is reported after the loop.
        c.layerCount_ = std::max(c.layerCount_, s.layer + 1);
        if (!s.next.empty()) {
            if (s.loop) f.addError(at + ".next", "a looping state never ends, so it cannot have a next state");
            state.next = c.stateIndex(s.next);
            if (state.next < 0)
                f.addError(at + ".next", "no state named '" + s.next + "'");
            else if (c.states_[static_cast<size_t>(state.next)].layer != s.layer)
                f.addError(at + ".next", "the state '" + s.next + "' is on another layer");
        }
        for (size_t e = 0; e < s.events.size(); ++e) {
            const EventDef& event = s.events[e];
            std::string eat = at + ".events[" + std::to_string(e) + "]";
            if (event.call.empty()) f.addError(eat, "an event needs the name of the method to \"call\"");
            if (event.time < 0 || event.time > s.length)
                f.addError(eat + ".time", "must lie within the state's length of " + std::to_string(s.length) + " s");
            state.events.push_back({event.time, event.call});
        }
        // Stable, so events at the same moment keep their file order: a at 0.3, b at 0.1, c at 0.3
        // become b, a, c.
        std::stable_sort(state.events.begin(), state.events.end(),
                         [](const AnimatorEvent& a, const AnimatorEvent& b) { return a.time < b.time; });
        if (!s.pose.is_object()) {
            f.addError(at + ".pose", "expected an object of part names, got " + s.pose.dump());
            // Skips only the pose, which is the last step for a state.
            continue;
        }
        for (auto it = s.pose.begin(); it != s.pose.end(); ++it) {
            std::vector<KeyDef> keys;
            std::string pat = at + ".pose." + it.key();
            f.readValue(it.value(), pat, keys);
            AnimatorPartTrack track{it.key(), {}};
            for (const KeyDef& k : keys) {
                if (k.time < 0 || k.time > 1) f.addError(pat, "key times are fractions of the state, from 0 to 1");
                track.keys.push_back({k.time, k.offset, k.rotation});
            }
            if (track.keys.empty()) f.addError(pat, "a part needs at least one key");
            std::stable_sort(track.keys.begin(), track.keys.end(),
                             [](const AnimatorKey& a, const AnimatorKey& b) { return a.time < b.time; });
            state.pose.push_back(std::move(track));
        }
    }
    if (c.states_.empty()) f.addError(where + ".states", "a controller needs at least one state");
    // Ensures that defaultState finds a state for every layer below layerCount in a loaded
    // controller.
    for (int layer = 0; layer < c.layerCount_; ++layer)
        if (c.defaultState(layer) < 0) f.addError(where + ".states", "no state on layer " + std::to_string(layer));

    for (size_t i = 0; i < def.transitions.size(); ++i) {
        const TransitionDef& t = def.transitions[i];
        std::string at = where + ".transitions[" + std::to_string(i) + "]";
        AnimatorTransition transition;
        transition.toSelf = t.toSelf;
        transition.to = c.stateIndex(t.to);
        if (transition.to < 0) f.addError(at + ".to", "no state named '" + t.to + "'");
        // "any" leaves `from` at its default of -1. A failed lookup also gives -1, but it adds an
        // error, so the two cannot be confused in a loaded controller.
        if (t.from != "any") {
            transition.from = c.stateIndex(t.from);
            if (transition.from < 0)
                f.addError(at + ".from", "expected \"any\" or a state name, got '" + t.from + "'");
            else if (transition.to >= 0 && c.states_[static_cast<size_t>(transition.from)].layer !=
                                               c.states_[static_cast<size_t>(transition.to)].layer)
                f.addError(at, "the states '" + t.from + "' and '" + t.to + "' are on different layers");
        }
        for (size_t k = 0; k < t.conditions.size(); ++k) {
            const ConditionDef& cd = t.conditions[k];
            std::string cat = at + ".conditions[" + std::to_string(k) + "]";
            AnimatorCondition condition;
            condition.parameter = c.parameterIndex(cd.parameter);
            // The checks below index the parameter list to get the type, so an unknown parameter
            // has to stop here.
            if (condition.parameter < 0) {
                f.addError(cat + ".parameter", "no parameter named '" + cd.parameter + "'");
                continue;
            }
            AnimatorParameterType type = c.parameters_[static_cast<size_t>(condition.parameter)].type;
            // A trigger must have no test and keeps the default TriggerSet; other types need
            // exactly one. Writing both "greater": 2 and "less": 5 in one condition counts as 2
            // and is refused.
            int tests = int(cd.equals.has_value()) + int(cd.greater.has_value()) + int(cd.less.has_value());
            if (type == AnimatorParameterType::Trigger) {
                if (tests != 0) f.addError(cat, "a trigger condition only names the trigger");
            } else if (tests != 1) {
                f.addError(cat, "expected exactly one of \"equals\", \"greater\" or \"less\"");
            } else {
                // Exactly one test is present here, so this chain and the next pick the same one.
                const Json& v = cd.equals ? *cd.equals : cd.greater ? *cd.greater : *cd.less;
                condition.test = cd.equals    ? AnimatorCondition::Test::Equals
                                 : cd.greater ? AnimatorCondition::Test::Greater
                                              : AnimatorCondition::Test::Less;
                // Does not stop the value check: "greater": 3 on a bool reports both the test and
                // the value.
                if (type == AnimatorParameterType::Bool && condition.test != AnimatorCondition::Test::Equals)
                    f.addError(cat, "a bool condition tests \"equals\"");
                if (std::optional<float> value = valueOf(v, type))
                    condition.value = *value;
                else
                    f.addError(cat, std::string("expected ") + expectedValue(type) + ", got " + v.dump());
            }
            transition.conditions.push_back(condition);
        }
        c.transitions_.push_back(std::move(transition));
    }

    // Entries with errors were still added above, so this throw is what keeps them from reaching a
    // caller.
    if (!f.ok()) {
        std::string message = "cannot load the animator controller " + where + ":";
        for (const std::string& e : f.errors()) message += "\n  " + e;
        throw Error(message);
    }
    return controller;
}

// Returns -1 for a layer without states, which loading uses to find gaps.
int AnimatorController::defaultState(int layer) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].layer == layer) return static_cast<int>(i);
    return -1;
}

// While parameters are being loaded this sees only those added so far, and the duplicate check
// relies on that.
int AnimatorController::parameterIndex(std::string_view name) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return -1;
}

// Must return the first match, since loading compares the result with a state's own position to
// find duplicates. The comparison is exact, including case.
int AnimatorController::stateIndex(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

} // namespace fb

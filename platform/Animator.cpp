/*
 * Runs layered state machines over shared controller data, while parameter values, state clocks
 * and speed belong to each animator. Game code sets parameters; once a frame update() passes the
 * delta time to advance(), which for each layer first tries the transitions, then moves the clock,
 * firing events and handing ended one-shot states over to their successors. Renderers sample the
 * resulting clock through poseInto(). Loading is lazy, and ensureLoaded() fills the values and
 * layers that the other methods index. An event handler may change the state or destroy the
 * animator in mid-step, so the stepping code checks for both after each event.
 */
#include "platform/Animator.h"

#include "platform/DataCache.h"
#include "platform/Engine.h"

#include <cmath>

namespace fb {
namespace {

// currentState() returns a reference, so its answer for "no state" has to outlive the call.
const std::string kNoState;

const char* parameterTypeName(AnimatorParameterType type) {
    switch (type) {
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Int: return "int";
    case AnimatorParameterType::Float: return "float";
    case AnimatorParameterType::Trigger: return "trigger";
    }
    return "";
}

// Where in its own length a state is: looping states wrap, one-shot states stop at the end.
float phase(const AnimatorState& s, float time) {
    // At length 0.6 and time 0.9, fmod leaves 0.3, a phase of 0.5. The end of one play counts as 0
    // of the next.
    if (s.loop) return std::fmod(time, s.length) / s.length;
    return std::min(time / s.length, 1.f);
}

} // namespace

// Getters may come before awake (the object not yet active), so loading is lazy and the loaded
// data counts as a cache, not as state: hence the const loader.
bool Animator::ensureLoaded() const {
    // The name matters only until a controller is loaded. While it is empty nothing is kept, so a
    // name set later still loads.
    if (controller_) return true;
    if (controllerName_.empty()) return false;
    const std::filesystem::path file = engine().config().dataDir / "animators" / (controllerName_ + ".json");
    controller_ =
        engine().dataCache().get<AnimatorController>(file.string(), [&] { return AnimatorController::load(file); });
    // values_ runs parallel to the controller's parameters(), so one index serves both.
    values_.clear();
    for (const AnimatorParameter& p : controller_->parameters()) values_.push_back(p.defaultValue);
    layers_.assign(static_cast<size_t>(controller_->layerCount()), Layer{});
    for (size_t i = 0; i < layers_.size(); ++i) layers_[i].state = controller_->defaultState(static_cast<int>(i));
    return true;
}

void Animator::awake() { ensureLoaded(); }

void Animator::update() { advance(engine().time().deltaTime); }

void Animator::reportOnce(const std::string& key, const std::string& text) const {
    // Callers prefix the key with the kind of problem, so a missing state and a missing parameter
    // of the same name are each logged.
    if (reported_.insert(key).second) engine().log().warning("Animator on '" + object().path() + "': " + text);
}

int Animator::parameter(std::string_view name, AnimatorParameterType type) const {
    // Without a controller this fails silently; the report below needs a controller to name.
    if (!ensureLoaded()) return -1;
    int i = controller_->parameterIndex(name);
    if (i >= 0 && controller_->parameters()[static_cast<size_t>(i)].type == type) return i;
    reportOnce("parameter/" + std::string(name), "no " + std::string(parameterTypeName(type)) + " parameter '" +
                                                     std::string(name) + "' in " + controller_->source());
    return -1;
}

void Animator::setBool(std::string_view name, bool value) {
    if (int i = parameter(name, AnimatorParameterType::Bool); i >= 0)
        values_[static_cast<size_t>(i)] = value ? 1.f : 0.f;
}

bool Animator::getBool(std::string_view name) const {
    int i = parameter(name, AnimatorParameterType::Bool);
    return i >= 0 && values_[static_cast<size_t>(i)] != 0;
}

void Animator::setInteger(std::string_view name, int value) {
    // Every type is stored as a float, so integers are exact up to 16777216 in either direction.
    if (int i = parameter(name, AnimatorParameterType::Int); i >= 0)
        values_[static_cast<size_t>(i)] = static_cast<float>(value);
}

int Animator::getInteger(std::string_view name) const {
    int i = parameter(name, AnimatorParameterType::Int);
    return i >= 0 ? static_cast<int>(values_[static_cast<size_t>(i)]) : 0;
}

void Animator::setFloat(std::string_view name, float value) {
    if (int i = parameter(name, AnimatorParameterType::Float); i >= 0) values_[static_cast<size_t>(i)] = value;
}

float Animator::getFloat(std::string_view name) const {
    int i = parameter(name, AnimatorParameterType::Float);
    return i >= 0 ? values_[static_cast<size_t>(i)] : 0.f;
}

void Animator::setTrigger(std::string_view name) {
    if (int i = parameter(name, AnimatorParameterType::Trigger); i >= 0) values_[static_cast<size_t>(i)] = 1;
}

void Animator::resetTrigger(std::string_view name) {
    if (int i = parameter(name, AnimatorParameterType::Trigger); i >= 0) values_[static_cast<size_t>(i)] = 0;
}

void Animator::play(std::string_view name, int layer, float normalizedTime) {
    if (!ensureLoaded()) return;
    int state = controller_->stateIndex(name);
    // A state belongs to one layer, and asking for it on another counts as unknown.
    if (state < 0 || layer < 0 || layer >= controller_->layerCount() ||
        controller_->states()[static_cast<size_t>(state)].layer != layer) {
        reportOnce("state/" + std::to_string(layer) + "/" + std::string(name),
                   "no state '" + std::string(name) + "' on layer " + std::to_string(layer) + " in " +
                       controller_->source());
        return;
    }
    // Negative times start at 0, but there is no upper limit: 1.5 on a loop of 0.6 seconds enters
    // at 0.9, halfway through the second play.
    enter(layer, state, std::max(normalizedTime, 0.f) * controller_->states()[static_cast<size_t>(state)].length);
}

const std::string& Animator::currentState(int layer) const {
    if (!ensureLoaded() || layer < 0 || static_cast<size_t>(layer) >= layers_.size()) return kNoState;
    return controller_->states()[static_cast<size_t>(layers_[static_cast<size_t>(layer)].state)].name;
}

bool Animator::isInState(std::string_view state, int layer) const {
    // Without a controller the answer is false even for an empty name, which would otherwise equal
    // kNoState.
    return ensureLoaded() && currentState(layer) == state;
}

float Animator::normalizedTime(int layer) const {
    if (!ensureLoaded() || layer < 0 || static_cast<size_t>(layer) >= layers_.size()) return 0;
    const Layer& l = layers_[static_cast<size_t>(layer)];
    const AnimatorState& s = controller_->states()[static_cast<size_t>(l.state)];
    return s.loop ? l.time / s.length : std::min(l.time / s.length, 1.f);
}

std::vector<PartPose> Animator::pose(int layer) const {
    std::vector<PartPoseView> views;
    poseInto(layer, views);
    std::vector<PartPose> out;
    out.reserve(views.size());
    // Copies each part name, so the result does not depend on the controller's lifetime.
    for (const PartPoseView& v : views) out.push_back({*v.part, v.offset, v.rotation});
    return out;
}

void Animator::poseInto(int layer, std::vector<PartPoseView>& out) const {
    out.clear();
    if (!ensureLoaded() || layer < 0 || static_cast<size_t>(layer) >= layers_.size()) return;
    const Layer& l = layers_[static_cast<size_t>(layer)];
    const AnimatorState& s = controller_->states()[static_cast<size_t>(l.state)];
    float u = phase(s, l.time);
    for (const AnimatorPartTrack& track : s.pose) {
        const std::vector<AnimatorKey>& keys = track.keys;
        // Finds the first key later than u and blends from the key before it. With rotations 0 at
        // time 0 and -80 at 0.5, u = 0.25 gives t = 0.5 and -40. Before the first key or after the
        // last, both ends are the same key, the span is 0 and that key's pose holds.
        size_t next = 0;
        while (next < keys.size() && keys[next].time <= u) ++next;
        const AnimatorKey& a = keys[next == 0 ? 0 : next - 1];
        const AnimatorKey& b = keys[next == keys.size() ? keys.size() - 1 : next];
        float span = b.time - a.time;
        float t = span > 0 ? (u - a.time) / span : 0;
        out.push_back({&track.part, lerp(a.offset, b.offset, t), a.rotation + (b.rotation - a.rotation) * t});
    }
}

void Animator::enter(int layer, int state, float time) {
    Layer& l = layers_[static_cast<size_t>(layer)];
    l.state = state;
    l.time = time;
    // Counts re-entering the same state too, which comparing state indices would miss.
    ++l.entries;
}

bool Animator::conditionsHold(const AnimatorTransition& t) const {
    // All conditions must hold; an empty list always passes.
    for (const AnimatorCondition& c : t.conditions) {
        float v = values_[static_cast<size_t>(c.parameter)];
        switch (c.test) {
        case AnimatorCondition::Test::TriggerSet:
            if (v == 0) return false;
            break;
        case AnimatorCondition::Test::Equals:
            if (v != c.value) return false;
            break;
        case AnimatorCondition::Test::Greater:
            if (!(v > c.value)) return false;
            break;
        case AnimatorCondition::Test::Less:
            if (!(v < c.value)) return false;
            break;
        }
    }
    return true;
}

void Animator::runTransitions(int layer) {
    int current = layers_[static_cast<size_t>(layer)].state;
    for (const AnimatorTransition& t : controller_->transitions()) {
        if (controller_->states()[static_cast<size_t>(t.to)].layer != layer) continue;
        // A transition from any state skips its own target unless toSelf is set; otherwise a
        // lasting condition would restart that state every frame.
        if (t.from >= 0 ? t.from != current : (t.to == current && !t.toSelf)) continue;
        if (!conditionsHold(t)) continue;
        // Triggers are cleared only when the transition is taken, so a failed attempt leaves them
        // set. Layers share the values and run in order, so a trigger used by layer 0 is already
        // gone for layer 1.
        for (const AnimatorCondition& c : t.conditions)
            if (c.test == AnimatorCondition::Test::TriggerSet) values_[static_cast<size_t>(c.parameter)] = 0;
        enter(layer, t.to, 0);
        return; // one transition per layer and frame
    }
}

void Animator::advance(float seconds) {
    if (!ensureLoaded()) return;
    float step = seconds * speed_;
    for (size_t layer = 0; layer < layers_.size(); ++layer) {
        // Transitions come first, so a newly entered state receives this frame's step. They run
        // even at speed 0.
        runTransitions(static_cast<int>(layer));
        // False means this object is gone, so no member may be touched, not even the loop's
        // layers_.
        if (!advanceLayer(static_cast<int>(layer), step)) return;
    }
}

bool Animator::advanceLayer(int layer, float seconds) {
    // Bounds the hand-overs of one frame, so a ring of one-shot states cannot spin.
    for (int handovers = 0; handovers < 16; ++handovers) {
        Layer& l = layers_[static_cast<size_t>(layer)];
        const AnimatorState& s = controller_->states()[static_cast<size_t>(l.state)];
        uint64_t entries = l.entries;
        float before = l.time;
        if (s.loop) {
            // The window includes `before` and excludes `after`, so adjoining steps fire an event
            // once. With length 0.6, going from 0.5 to 0.8 visits the plays starting at 0 and 0.6:
            // an event at 0.1 is skipped at 0.1 and fires at 0.7.
            float after = before + seconds;
            // Stored before the events fire, so handlers read the new clock and a play() from a
            // handler is not overwritten.
            l.time = after;
            // Each play fires its events in order; an event at time t fires when the clock
            // passes from below t to t or beyond.
            for (float start = std::floor(before / s.length) * s.length; start < after; start += s.length)
                for (const AnimatorEvent& e : s.events) {
                    float at = start + e.time;
                    if (at < before || at >= after) continue;
                    if (!fire(s, e)) return false;
                    // The handler entered a state, so the rest of this step is dropped for the
                    // layer.
                    if (layers_[static_cast<size_t>(layer)].entries != entries) return true;
                }
            return true;
        }
        float after = std::min(before + seconds, s.length);
        // True only in the step that reaches the end. That step also fires events placed exactly
        // at the length; a state already holding its last frame fires none.
        bool ends = before < s.length && before + seconds >= s.length;
        l.time = after;
        for (const AnimatorEvent& e : s.events) {
            bool due = e.time >= before && (e.time < after || (ends && e.time <= s.length));
            if (!due) continue;
            if (!fire(s, e)) return false;
            if (layers_[static_cast<size_t>(layer)].entries != entries) return true;
        }
        if (!ends || s.next < 0) return true;
        // The unused time carries over: at 0.45 of 0.5, a step of 0.1 leaves 0.05 for the next
        // state. Whatever remains after 16 hand-overs is dropped.
        seconds = before + seconds - s.length;
        enter(layer, s.next, 0);
    }
    return true;
}

bool Animator::fire(const AnimatorState& state, const AnimatorEvent& event) {
    // The engine and the id are fetched before the call, because the members may be gone after it.
    Engine& engine = this->engine();
    uint64_t self = id();
    Component* receiver = nullptr;
    // The first component that has the method receives the event; later ones are not called.
    for (auto& c : object().components())
        if (c->hasMethod(event.call)) {
            receiver = c.get();
            break;
        }
    if (!receiver) {
        reportOnce("event/" + state.name + "/" + event.call,
                   "the event '" + event.call + "' of the state '" + state.name +
                       "' has no receiver: no component of the object registers a method of that name");
        return true;
    }
    receiver->call(event.call);
    // The handler may have destroyed this object on the spot.
    return engine.component(self) == this;
}

} // namespace fb

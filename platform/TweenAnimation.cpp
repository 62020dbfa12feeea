/*
 * Turns the animation described in a scene into one running tween. fields() resolves the names of
 * kind, ease and loop type to enums and reports bad values; awake() records the object's rest
 * state; restart() kills the old tween, puts the rest state back and plays anew. Enabling restarts
 * when autoplay is set, and disabling kills. The rest state is not captured again, so restarts in
 * mid-animation do not make the object drift.
 */
#include "platform/TweenAnimation.h"

#include "platform/Engine.h"
#include "platform/Graphic.h"

#include <utility>

namespace fb {
namespace {

constexpr std::pair<const char*, TweenAnimation::Kind> kKinds[] = {
    {"move", TweenAnimation::Kind::Move},     {"moveLocal", TweenAnimation::Kind::MoveLocal},
    {"scale", TweenAnimation::Kind::Scale},   {"punchScale", TweenAnimation::Kind::PunchScale},
    {"rotate", TweenAnimation::Kind::Rotate}, {"fade", TweenAnimation::Kind::Fade},
};

std::string kindNames() {
    std::string out;
    for (auto& [name, kind] : kKinds) out += (out.empty() ? "" : ", ") + std::string(name);
    return out;
}

// Takes the first graphic's alpha, as Tweens::fade does for its start value, or 1 when the object
// has no graphic.
float firstAlpha(const Object& object) {
    for (auto& c : object.components())
        if (const Graphic* g = c->graphic()) return g->alpha();
    return 1;
}

} // namespace

TweenAnimation::TweenAnimation() {
    method("restart", &TweenAnimation::restart);
    method("complete", &TweenAnimation::complete);
    method("kill", &TweenAnimation::kill);
}

void TweenAnimation::fields(Fields& f) {
    f("kind", kindName_)("to", to_)("by", by_)("duration", duration_)("delay", delay_)("ease", easeName_)(
        "loops", loops_)("loopType", loopTypeName_)("vibrato", vibrato_)("elasticity", elasticity_)("autoplay",
                                                                                                    autoplay_);
    // Everything below derives enums from the strings or checks input, which has no use when the
    // fields are not being read.
    if (!f.reading()) return;
    // Messages about a value name it as Fields does: the file, the object and the field.
    std::string at = f.path() + ".";
    bool knownKind = false;
    for (auto& [name, kind] : kKinds)
        if (kindName_ == name) {
            kind_ = kind;
            knownKind = true;
        }
    if (!knownKind) f.addError(at + "kind", "unknown kind '" + kindName_ + "'; expected one of " + kindNames());
    if (std::optional<Ease> ease = easeFromName(easeName_))
        ease_ = *ease;
    else
        f.addError(at + "ease", "unknown ease '" + easeName_ + "'; expected one of " + easeNames());
    if (loopTypeName_ == "restart")
        loopType_ = LoopType::Restart;
    else if (loopTypeName_ == "yoyo")
        loopType_ = LoopType::Yoyo;
    else
        f.addError(at + "loopType", "unknown loop type '" + loopTypeName_ + "'; expected restart or yoyo");
    // Equal flags mean both or neither were given, and either case is an error.
    if (to_.has_value() == by_.has_value()) f.addError(at + "to", "give exactly one of \"to\" and \"by\"");
    if (duration_ < 0) f.addError(at + "duration", "must be 0 or more seconds");
}

TweenAnimation::Rest TweenAnimation::capture() const {
    const Object& o = object();
    return {o.localPosition(), o.worldPosition(), o.localScale(), o.localRotation(), firstAlpha(o)};
}

// Writes back only the property this kind animates, so changes made elsewhere to the others
// survive a restart. A fade gives all graphics of the object the one recorded alpha.
void TweenAnimation::restore(const Rest& rest) {
    Object& o = object();
    switch (kind_) {
    case Kind::Move: o.setWorldPosition(rest.worldPosition); break;
    case Kind::MoveLocal: o.setLocalPosition(rest.localPosition); break;
    case Kind::Scale:
    case Kind::PunchScale: o.setLocalScale(rest.localScale); break;
    case Kind::Rotate: o.setLocalRotation(rest.rotation); break;
    case Kind::Fade:
        for (auto& c : o.components())
            if (Graphic* g = c->graphic()) g->setAlpha(rest.alpha);
        break;
    }
}

void TweenAnimation::awake() { rest_ = capture(); }

void TweenAnimation::onEnable() {
    if (autoplay_) restart();
}

// The object stays where the tween left it; the next restart() puts it back.
void TweenAnimation::onDisable() { kill(); }

void TweenAnimation::play() {
    Tweens& tweens = engine().tweens();
    Object& o = object();
    Vec3 v = to_ ? *to_ : by_ ? *by_ : Vec3{};
    // Without "to" the vector is an offset from the start value.
    bool relative = !to_;
    switch (kind_) {
    case Kind::Move: running_.tween = relative ? tweens.moveBy(o, v, duration_) : tweens.move(o, v, duration_); break;
    case Kind::MoveLocal:
        running_.tween = relative ? tweens.moveLocalBy(o, v, duration_) : tweens.moveLocal(o, v, duration_);
        break;
    // Scale, rotate and fade tweens take only end values, so an offset is added to the rest state:
    // rest scale 1 with "by" 0.2 ends at 1.2.
    case Kind::Scale: running_.tween = tweens.scale(o, relative ? rest_.localScale + v : v, duration_); break;
    // A punch is an offset by nature, so "to" and "by" act alike here.
    case Kind::PunchScale: running_.tween = tweens.punchScale(o, v, duration_, vibrato_, elasticity_); break;
    // Only z counts: a rest angle of 30 with "by" z 90 ends at 120 degrees.
    case Kind::Rotate: running_.tween = tweens.rotate(o, relative ? rest_.rotation + v.z : v.z, duration_); break;
    case Kind::Fade: running_.tween = tweens.fade(o, relative ? rest_.alpha + v.x : v.x, duration_); break;
    }
    running_.tween.ease(ease_).delay(delay_).loops(loops_, loopType_);
}

void TweenAnimation::restart() {
    // The order matters: the old tween must stop before the rest state is written, and play()
    // comes last so that the new tween starts from that state.
    kill();
    restore(rest_);
    play();
}

void TweenAnimation::complete() {
    engine().tweens().complete(running_.tween);
    running_.tween = {};
}

void TweenAnimation::kill() {
    engine().tweens().kill(running_.tween);
    running_.tween = {};
}

bool TweenAnimation::isPlaying() const { return engine().tweens().isRunning(running_.tween); }

} // namespace fb

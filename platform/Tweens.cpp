/*
 * Runs all tweens from one vector of entries kept in id order, which handles search by id.
 * Starting a tween appends an entry; update() waits out its delay, reads the start value from the
 * target, then writes an eased value each frame until the last play ends and the callback runs.
 * Setters and callbacks may start or end tweens in the middle of this, so ended entries are only
 * marked dead, and are erased once busy_ is back at 0. New entries can move the vector, so a
 * reference to an entry must not be used after such a call. byTarget_ and running_ must change
 * together with the entries.
 */
#include "platform/Tweens.h"

#include "platform/Engine.h"
#include "platform/Graphic.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace fb {
namespace {

constexpr float kPi = 3.14159265358979f;
// One bit per axis, so that a mask can name any mix of them.
constexpr uint8_t kAxisX = 1, kAxisY = 2, kAxisZ = 4, kAllAxes = kAxisX | kAxisY | kAxisZ;

constexpr std::pair<const char*, Ease> kEaseNames[] = {
    {"Linear", Ease::Linear},       {"InQuad", Ease::InQuad},       {"OutQuad", Ease::OutQuad},
    {"InOutQuad", Ease::InOutQuad}, {"OutCubic", Ease::OutCubic},   {"InOutSine", Ease::InOutSine},
    {"OutBack", Ease::OutBack},     {"OutBounce", Ease::OutBounce},
};

// `value` on the axes in `axes`, `current` on the others, so that an X-only tween leaves Y to
// whatever else moves it.
Vec3 onAxes(Vec3 current, Vec3 value, uint8_t axes) {
    return {axes & kAxisX ? value.x : current.x, axes & kAxisY ? value.y : current.y,
            axes & kAxisZ ? value.z : current.z};
}

// A swing that starts and ends at 0, peaks near 1 and dies down linearly; the backward swings are
// scaled by the elasticity.
float punchWave(float t, int vibrato, float elasticity) {
    // Both ends return an exact 0, since the sine of a multiple of a rounded pi would leave the
    // object slightly off its start value.
    if (t <= 0 || t >= 1) return 0;
    // Each swing is half a sine wave. With vibrato 10, t 0.05 gives 1 * 0.95 = 0.95 and t 0.15
    // gives -0.85, which an elasticity of 0.5 turns into -0.425.
    float wave = std::sin(kPi * static_cast<float>(std::max(vibrato, 1)) * t) * (1 - t);
    return wave < 0 ? wave * std::clamp(elasticity, 0.f, 1.f) : wave;
}

template <class F> void forEachGraphic(Object& target, F&& f) {
    for (auto& c : target.components())
        if (Graphic* g = c->graphic()) f(*g);
}

} // namespace

float applyEase(Ease ease, float t) {
    // Progress outside the range is clamped, and the ends are exact whatever rounding the curves
    // below would bring.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    // The two halves meet at t 0.5, where both formulas give 0.5.
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - (2 - 2 * t) * (2 - 2 * t) / 2;
    case Ease::OutCubic: return 1 - (1 - t) * (1 - t) * (1 - t);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::OutBack: {
        constexpr float c1 = 1.70158f, c3 = c1 + 1;
        float u = t - 1;
        // Overshoots before settling: t 0.5 gives about 1.09, so values past the end must be
        // expected by whoever receives them.
        return 1 + c3 * u * u * u + c1 * u * u;
    }
    case Ease::OutBounce: {
        constexpr float n = 7.5625f, d = 2.75f;
        // Four parabolas that touch 1 wherever they join. The later ones are shifted to their own
        // lowest points of 0.75, 0.9375 and 0.984375, so each bounce is shallower than the last.
        if (t < 1 / d) return n * t * t;
        if (t < 2 / d) {
            t -= 1.5f / d;
            return n * t * t + 0.75f;
        }
        if (t < 2.5f / d) {
            t -= 2.25f / d;
            return n * t * t + 0.9375f;
        }
        t -= 2.625f / d;
        return n * t * t + 0.984375f;
    }
    }
    return t;
}

std::optional<Ease> easeFromName(std::string_view name) {
    for (auto& [n, e] : kEaseNames)
        if (name == n) return e;
    return std::nullopt;
}

std::string easeNames() {
    std::string out;
    for (auto& [n, e] : kEaseNames) out += (out.empty() ? "" : ", ") + std::string(n);
    return out;
}

// What `to` means depends on the kind: an end value, an offset while `relative` is set, or the
// size of a punch. Rotate, Fade and Value use only x. `from` holds nothing useful until `begun` is
// set.
struct Tweens::Entry {
    uint64_t id = 0;
    ObjectRef target;
    Kind kind = Kind::Move;
    Vec3 from, to;
    bool relative = false; // `to` holds the offset until the tween begins
    uint8_t axes = kAllAxes;
    float duration = 0;
    float delay = 0;
    float elapsed = 0; // seconds into the current play
    Ease ease = Ease::Linear;
    int loops = 1;  // plays in all, -1 endless
    int played = 0; // plays finished
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    bool begun = false;
    bool dead = false;
    float height = 0; // jump
    int jumps = 1;
    int vibrato = 10; // punches
    float elasticity = 1;
    std::function<void()> onComplete;
    std::function<void(float)> set;
};

// ---------------------------------------------------------------- handle

Tween& Tween::ease(Ease ease) {
    // A default handle has no Tweens and an erased tween is not found; both make the call do
    // nothing.
    if (auto* e = tweens_ ? tweens_->find(id_) : nullptr) e->ease = ease;
    return *this;
}

Tween& Tween::delay(float seconds) {
    // Once the tween has begun the wait is over, so a later delay is ignored.
    if (auto* e = tweens_ ? tweens_->find(id_) : nullptr; e && !e->begun) e->delay = std::max(seconds, 0.f);
    return *this;
}

Tween& Tween::loops(int count, LoopType type) {
    if (auto* e = tweens_ ? tweens_->find(id_) : nullptr) {
        // Any negative count means endless, and 0 is raised to one play.
        e->loops = count < 0 ? -1 : std::max(count, 1);
        e->loopType = type;
    }
    return *this;
}

Tween& Tween::unscaled(bool unscaled) {
    if (auto* e = tweens_ ? tweens_->find(id_) : nullptr) e->unscaled = unscaled;
    return *this;
}

Tween& Tween::onComplete(std::function<void()> callback) {
    // A dead entry will not run a callback, so storing one would only keep its captures alive
    // until the entry is erased.
    if (auto* e = tweens_ ? tweens_->find(id_) : nullptr; e && !e->dead) e->onComplete = std::move(callback);
    return *this;
}

// ---------------------------------------------------------------- starting

Tweens::Tweens(Engine& engine) : engine_(engine) {}
Tweens::~Tweens() = default;

// Ids only grow and entries are appended, which keeps the vector sorted for find(). The new entry
// is the last one when this returns, so the callers below set their extra options through
// entries_.back() before anything else can start a tween.
Tween Tweens::start(Object& target, Kind kind, Vec3 to, float duration) {
    Entry e;
    e.id = nextId_++;
    e.target = target.ref();
    e.kind = kind;
    e.to = to;
    e.duration = std::max(duration, 0.f);
    byTarget_[keyOf(e.target)].push_back(e.id);
    entries_.push_back(std::move(e));
    ++running_;
    return Tween(this, entries_.back().id);
}

Tween Tweens::move(Object& target, Vec3 to, float duration) { return start(target, Kind::Move, to, duration); }

Tween Tweens::moveBy(Object& target, Vec3 by, float duration) {
    Tween t = start(target, Kind::Move, by, duration);
    // The offset is resolved in begin(), so it counts from where the object stands after the
    // delay, not from where it stands now.
    entries_.back().relative = true;
    return t;
}

Tween Tweens::moveLocal(Object& target, Vec3 to, float duration) {
    return start(target, Kind::MoveLocal, to, duration);
}

Tween Tweens::moveLocalBy(Object& target, Vec3 by, float duration) {
    Tween t = start(target, Kind::MoveLocal, by, duration);
    entries_.back().relative = true;
    return t;
}

Tween Tweens::moveLocalX(Object& target, float to, float duration) {
    Tween t = start(target, Kind::MoveLocal, {to, 0, 0}, duration);
    // The zeros passed for y and z are never written, because the mask keeps the target's current
    // values there.
    entries_.back().axes = kAxisX;
    return t;
}

Tween Tweens::moveLocalY(Object& target, float to, float duration) {
    Tween t = start(target, Kind::MoveLocal, {0, to, 0}, duration);
    entries_.back().axes = kAxisY;
    return t;
}

Tween Tweens::jump(Object& target, Vec3 to, float height, int jumps, float duration) {
    Tween t = start(target, Kind::Jump, to, duration);
    entries_.back().height = height;
    entries_.back().jumps = std::max(jumps, 1);
    return t;
}

Tween Tweens::punchPosition(Object& target, Vec3 punch, float duration, int vibrato, float elasticity) {
    Tween t = start(target, Kind::PunchPosition, punch, duration);
    entries_.back().vibrato = vibrato;
    entries_.back().elasticity = elasticity;
    return t;
}

Tween Tweens::scale(Object& target, Vec3 to, float duration) { return start(target, Kind::Scale, to, duration); }

Tween Tweens::scaleX(Object& target, float to, float duration) {
    Tween t = start(target, Kind::Scale, {to, 0, 0}, duration);
    entries_.back().axes = kAxisX;
    return t;
}

Tween Tweens::scaleY(Object& target, float to, float duration) {
    Tween t = start(target, Kind::Scale, {0, to, 0}, duration);
    entries_.back().axes = kAxisY;
    return t;
}

Tween Tweens::punchScale(Object& target, Vec3 punch, float duration, int vibrato, float elasticity) {
    Tween t = start(target, Kind::PunchScale, punch, duration);
    entries_.back().vibrato = vibrato;
    entries_.back().elasticity = elasticity;
    return t;
}

Tween Tweens::rotate(Object& target, float toDegrees, float duration) {
    // The single number travels in x, and begin() and apply() read it back from there.
    return start(target, Kind::Rotate, {toDegrees, 0, 0}, duration);
}

Tween Tweens::fade(Object& target, float toAlpha, float duration) {
    return start(target, Kind::Fade, {toAlpha, 0, 0}, duration);
}

Tween Tweens::value(Object& owner, float from, float to, float duration, std::function<void(float)> set) {
    Tween t = start(owner, Kind::Value, {to, 0, 0}, duration);
    Entry& e = entries_.back();
    e.from = {from, 0, 0};
    e.begun = true; // the start value is given, not read
    e.set = std::move(set);
    return t;
}

// ---------------------------------------------------------------- running

Tweens::Entry* Tweens::find(uint64_t id) { return const_cast<Entry*>(std::as_const(*this).find(id)); }

// A binary search by id. Dead entries are found too until they are erased, so callers that care
// must check `dead`. Id 0 is never handed out and gives null.
const Tweens::Entry* Tweens::find(uint64_t id) const {
    auto it =
        std::lower_bound(entries_.begin(), entries_.end(), id, [](const Entry& e, uint64_t v) { return e.id < v; });
    return it != entries_.end() && it->id == id ? &*it : nullptr;
}

// Runs once per tween, either from update() when the delay is over or from finish() when a waiting
// tween is completed early.
void Tweens::begin(Entry& e, Object& target) {
    e.begun = true;
    switch (e.kind) {
    case Kind::Move:
    case Kind::Jump: e.from = target.worldPosition(); break;
    case Kind::MoveLocal:
    case Kind::PunchPosition: e.from = target.localPosition(); break;
    case Kind::Scale:
    case Kind::PunchScale: e.from = target.localScale(); break;
    case Kind::Rotate: e.from = {target.localRotation(), 0, 0}; break;
    case Kind::Fade: {
        // A target without a Graphic starts from an alpha of 1.
        float alpha = 1;
        bool first = true;
        forEachGraphic(target, [&](Graphic& g) {
            if (first) alpha = g.alpha();
            first = false;
        });
        e.from = {alpha, 0, 0};
        break;
    }
    case Kind::Value: break;
    }
    if (e.relative) {
        // From here on `to` is an end value like any other: a start x of 10 and an offset of 5
        // give 15.
        e.to = e.from + e.to;
        e.relative = false;
    }
}

// Each value is worked out from `from` and `to`, not added to the last one, so errors do not build
// up over the frames.
void Tweens::apply(Entry& e, Object& target, float t) {
    Vec3 v = lerp(e.from, e.to, t);
    switch (e.kind) {
    case Kind::Move: target.setWorldPosition(onAxes(target.worldPosition(), v, e.axes)); break;
    case Kind::MoveLocal: target.setLocalPosition(onAxes(target.localPosition(), v, e.axes)); break;
    // With 2 jumps and t 0.25 the sine is 1, so the object is the full height above the straight
    // line.
    case Kind::Jump:
        // The arc vanishes at every landing, and exactly so at the end.
        if (t < 1) v.y += e.height * std::abs(std::sin(kPi * static_cast<float>(e.jumps) * t));
        target.setWorldPosition(v);
        break;
    // Here `to` is the reach of the swing, so the position returns to `from` when the wave ends at
    // 0.
    case Kind::PunchPosition: target.setLocalPosition(e.from + e.to * punchWave(t, e.vibrato, e.elasticity)); break;
    case Kind::Scale: target.setLocalScale(onAxes(target.localScale(), v, e.axes)); break;
    case Kind::PunchScale: target.setLocalScale(e.from + e.to * punchWave(t, e.vibrato, e.elasticity)); break;
    case Kind::Rotate: target.setLocalRotation(v.x); break;
    case Kind::Fade: forEachGraphic(target, [&](Graphic& g) { g.setAlpha(v.x); }); break;
    case Kind::Value:
        if (e.set) e.set(v.x);
        break;
    }
}

// Three yoyo plays end at the end value, two at the start value. An endless yoyo has no last play,
// so completing it goes to the end value.
void Tweens::applyEnd(Entry& e, Object& target) {
    // A finite yoyo with an even number of plays ends where it started.
    bool back = e.loopType == LoopType::Yoyo && e.loops > 0 && e.loops % 2 == 0;
    apply(e, target, back ? 0.f : 1.f);
}

void Tweens::finish(Entry& e, bool toEnd) {
    if (e.dead) return;
    // Copied now because applyEnd() may run a setter that moves the entries, after which `e` can't
    // be read.
    uint64_t id = e.id;
    if (Object* target = engine_.get(e.target); target && toEnd) {
        // Completing a tween that is still waiting must first read its start value, which also
        // turns a relative offset into an end value.
        if (!e.begun) begin(e, *target);
        applyEnd(e, *target);
    }
    // A value setter may have started tweens (moving `e`) or ended this one.
    Entry* self = find(id);
    if (!self || self->dead) return;
    // The callback is moved out and the entry marked dead before the call, so the callback sees
    // this tween as ended, can't complete it again, and may start tweens that move the entries.
    std::function<void()> callback = std::move(self->onComplete);
    self->dead = true;
    --running_;
    if (callback) callback();
}

// Runs no callback and erases nothing, so kill() can call it while it walks the target's id list.
void Tweens::endSilently(Entry& e) {
    if (e.dead) return;
    // The value setter stays until the entry is erased: it may be the caller.
    e.dead = true;
    e.onComplete = nullptr;
    --running_;
}

void Tweens::update(float dt, float unscaledDt) {
    // Keeps entries from being erased during the loop, so the index stays on the right entry even
    // when a callback kills tweens.
    ++busy_;
    // The count is taken once, so tweens started by callbacks in this call wait for the next one.
    size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = entries_[i];
        if (e.dead) continue;
        Object* target = engine_.get(e.target);
        if (!target) {
            endSilently(e);
            continue;
        }
        float step = e.unscaled ? unscaledDt : dt;
        if (!e.begun) {
            if (e.delay > step) {
                e.delay -= step;
                continue;
            }
            // The part of the frame left after the delay counts towards the play: with 0.01 s of
            // delay left and a step of 0.02, the tween starts 0.01 s in.
            step -= e.delay;
            e.delay = 0;
            begin(e, *target);
        }
        e.elapsed += step;
        // Ends at once whatever the loop count. Going on would divide by zero below, and an
        // endless tween would never leave the loop.
        if (e.duration <= 0) {
            finish(e, true);
            continue;
        }
        bool ended = false;
        // One long frame may finish several plays: with a duration of 0.25 and 0.6 elapsed, two
        // plays are counted and 0.1 s of the third remains.
        while (e.elapsed >= e.duration) {
            ++e.played;
            if (e.loops >= 0 && e.played >= e.loops) {
                ended = true;
                break;
            }
            e.elapsed -= e.duration;
        }
        if (ended) {
            finish(e, true);
            continue;
        }
        float raw = e.elapsed / e.duration;
        // Odd plays run backwards. Progress is flipped before easing, so the way back retraces the
        // same curve: 0.25 becomes 0.75.
        if (e.loopType == LoopType::Yoyo && e.played % 2 == 1) raw = 1 - raw;
        apply(e, *target, applyEase(e.ease, raw));
    }
    --busy_;
    compactNow(); // a frame looks at every entry anyway
}

// ---------------------------------------------------------------- completing and killing

void Tweens::complete(Object& target) {
    auto own = byTarget_.find(keyOf(target.ref()));
    if (own == byTarget_.end()) return;
    std::vector<uint64_t> ids = own->second; // callbacks may start tweens of the target
    ++busy_;
    for (uint64_t id : ids)
        if (Entry* e = find(id)) finish(*e, true);
    --busy_;
    compact();
}

void Tweens::complete(Tween tween) {
    // Without this, a callback that kills other tweens could erase entries while finish() is still
    // working on one.
    ++busy_;
    if (Entry* e = find(tween.id())) finish(*e, true);
    --busy_;
    compact();
}

void Tweens::kill(Object& target, bool complete) {
    if (complete) return this->complete(target);
    auto own = byTarget_.find(keyOf(target.ref()));
    if (own == byTarget_.end()) return;
    for (uint64_t id : own->second)
        if (Entry* e = find(id)) endSilently(*e);
    // Comes after the loop because it may erase the very list the loop walks. Inside update() or
    // complete() it erases nothing.
    compact();
}

void Tweens::kill(Tween tween) {
    if (Entry* e = find(tween.id())) endSilently(*e);
    compact();
}

bool Tweens::isTweening(const Object& target) const {
    auto own = byTarget_.find(keyOf(target.ref()));
    if (own == byTarget_.end()) return false;
    // The list keeps the ids of dead entries until they are erased, so being listed does not prove
    // that a tween runs.
    return std::any_of(own->second.begin(), own->second.end(), [&](uint64_t id) {
        const Entry* e = find(id);
        return e && !e->dead;
    });
}

bool Tweens::isRunning(Tween tween) const {
    const Entry* e = find(tween.id());
    return e && !e->dead;
}

void Tweens::compact() {
    // The difference is the number of dead entries. With 10 running, 10 dead ones stay and the
    // 11th triggers a sweep, which spreads its cost over many endings.
    if (entries_.size() - running_ > running_) compactNow();
}

void Tweens::compactNow() {
    if (busy_ > 0 || entries_.size() == running_) return;
    // The id lists are cleaned first, while the dead entries still tell their targets. An id stays
    // listed as long as its entry exists, so the lookup finds its list.
    for (const Entry& e : entries_) {
        if (!e.dead) continue;
        auto own = byTarget_.find(keyOf(e.target));
        std::erase(own->second, e.id);
        if (own->second.empty()) byTarget_.erase(own);
    }
    // The remaining entries keep their order, which find() and the start-order updates rely on.
    std::erase_if(entries_, [](const Entry& e) { return e.dead; });
}

} // namespace fb

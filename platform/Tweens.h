// Tweens: moves, jumps, scales, punches, rotations and fades of scene objects over a duration,
// with easing, delay, loops and completion callbacks. Game components start them through
// engine.tweens() in a builder style:
//
//     engine.tweens().moveLocal(item, home, 0.3f).ease(fb::Ease::OutQuad).onComplete([ref] { ... });
//
// The engine advances them once per frame, in the order they were started. Every tween belongs to
// a target object held by handle: a tween whose target was destroyed ends silently. Callbacks may
// start, complete or kill tweens, including those of their own target.
#pragma once

#include "platform/Handles.h"
#include "platform/Math.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace fb {

class Engine;
class Object;
class Tweens;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutCubic, InOutSine, OutBack, OutBounce };

// The eased fraction of progress t in [0, 1]; every ease maps 0 to 0 and 1 to 1.
float applyEase(Ease ease, float t);
// The ease of a name as data files spell it ("OutQuad"), or nothing.
std::optional<Ease> easeFromName(std::string_view name);
// The names easeFromName accepts, comma-separated, for messages.
std::string easeNames();

enum class LoopType {
    Restart, // every play runs from the start value to the end value
    Yoyo,    // plays alternate forwards and backwards
};

// A started tween. Configure it right after starting it; the handle stays safe to use after the
// tween has ended (the calls then do nothing), but not after its engine is gone.
class Tween {
public:
    Tween() = default;
    uint64_t id() const { return id_; }
    bool empty() const { return id_ == 0; }

    Tween& ease(Ease ease);
    // Waits this many seconds before the tween reads its start value and begins.
    Tween& delay(float seconds);
    // Plays `count` times in all (-1: until killed or completed).
    Tween& loops(int count, LoopType type = LoopType::Restart);
    // Runs on unscaled time: it keeps going while the game's time scale is 0.
    Tween& unscaled(bool unscaled = true);
    // Called once when the last play ends or the tween is completed, never when killed.
    Tween& onComplete(std::function<void()> callback);

    friend bool operator==(const Tween& a, const Tween& b) { return a.id_ == b.id_; }

private:
    friend class Tweens;
    Tween(Tweens* tweens, uint64_t id) : tweens_(tweens), id_(id) {}
    Tweens* tweens_ = nullptr;
    uint64_t id_ = 0;
};

class Tweens {
public:
    explicit Tweens(Engine& engine);
    ~Tweens();
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // --- position (world units for world objects, canvas pixels for UI objects) ---
    Tween move(Object& target, Vec3 to, float duration);
    Tween moveBy(Object& target, Vec3 by, float duration);
    Tween moveLocal(Object& target, Vec3 to, float duration);
    Tween moveLocalBy(Object& target, Vec3 by, float duration);
    Tween moveLocalX(Object& target, float to, float duration);
    Tween moveLocalY(Object& target, float to, float duration);
    // Moves to a world point along `jumps` arcs that rise `height` above the straight line.
    Tween jump(Object& target, Vec3 to, float height, int jumps, float duration);
    // Shakes the local position by up to `punch` and returns to where it started. `vibrato` is the
    // number of swings; `elasticity` (0..1) how far each swing goes back past the start.
    Tween punchPosition(Object& target, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);

    // --- local scale and rotation ---
    Tween scale(Object& target, Vec3 to, float duration);
    Tween scaleX(Object& target, float to, float duration);
    Tween scaleY(Object& target, float to, float duration);
    Tween punchScale(Object& target, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
    // Local rotation in degrees about the screen axis.
    Tween rotate(Object& target, float toDegrees, float duration);

    // Alpha of every Graphic component on the target (starting from the first one's alpha).
    Tween fade(Object& target, float toAlpha, float duration);
    // Any value: `set` receives the eased value every frame. `owner` ends the tween when destroyed.
    Tween value(Object& owner, float from, float to, float duration, std::function<void(float)> set);

    // Jumps every tween of the target to its end and runs their callbacks, in start order. Tweens
    // that those callbacks start keep running.
    void complete(Object& target);
    void complete(Tween tween);
    // Stops every tween of the target where it is (completing them first if asked).
    void kill(Object& target, bool complete = false);
    void kill(Tween tween);
    bool isTweening(const Object& target) const;
    bool isRunning(Tween tween) const;

    // Advances every running tween; called once per frame by the engine. Tweens started by
    // callbacks during this call begin in the next frame.
    void update(float dt, float unscaledDt);
    size_t runningCount() const { return running_; }

private:
    friend class Tween;
    enum class Kind { Move, MoveLocal, Jump, PunchPosition, Scale, PunchScale, Rotate, Fade, Value };
    struct Entry;

    Tween start(Object& target, Kind kind, Vec3 to, float duration);
    Entry* find(uint64_t id);
    const Entry* find(uint64_t id) const;
    // Reads the start value from the target (after the delay).
    void begin(Entry& e, Object& target);
    // Writes the value at eased progress `t` of the current play.
    void apply(Entry& e, Object& target, float t);
    void applyEnd(Entry& e, Object& target);
    // Ends a tween: writes its end value if asked, then runs its callback.
    void finish(Entry& e, bool toEnd);
    void endSilently(Entry& e);
    // Erases ended entries once they are as many as the running ones, so ending a tween costs
    // the same however many others run.
    void compact();
    void compactNow();
    static uint64_t keyOf(ObjectRef target) { return uint64_t(target.index) << 32 | target.generation; }

    Engine& engine_;
    std::vector<Entry> entries_; // in start order, which is also id order
    // The ids of each target's entries not yet erased, in start order, so that completing or
    // killing one object's tweens does not look at everyone else's.
    std::unordered_map<uint64_t, std::vector<uint64_t>> byTarget_;
    uint64_t nextId_ = 1;
    size_t running_ = 0;
    int busy_ = 0; // nesting of update/complete/kill; entries are only erased at depth 0
};

} // namespace fb

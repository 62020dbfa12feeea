// A tween set up in a scene file on the object it animates: a move, scale, punch, rotation or
// fade with its duration, delay, ease and loops. It plays by itself when enabled (autoplay), and
// buttons, scenes and game code restart, complete or kill it by name ("restart", "complete",
// "kill"), as the attention effects on buttons do.
//
//     {"type": "TweenAnimation", "kind": "punchScale", "by": [0.2, 0.2, 0], "duration": 0.4,
//      "loops": -1, "ease": "OutQuad"}
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Tweens.h"

#include <optional>
#include <string>

namespace fb {

class TweenAnimation final : public ComponentOf<TweenAnimation> {
public:
    static constexpr const char* kTypeName = "TweenAnimation";
    enum class Kind { Move, MoveLocal, Scale, PunchScale, Rotate, Fade };

    TweenAnimation();

    void fields(Fields& f) override;
    void awake() override;
    void onEnable() override;
    void onDisable() override;

    // Puts the object back where the animation starts and plays it from the beginning.
    void restart();
    // Jumps the running animation to its end.
    void complete();
    // Stops it where it is.
    void kill();
    bool isPlaying() const;

private:
    struct Rest {
        Vec3 localPosition, worldPosition, localScale;
        float rotation = 0, alpha = 1;
    };
    Rest capture() const;
    void restore(const Rest& rest);
    void play();

    std::string kindName_ = "move";
    Kind kind_ = Kind::Move;
    // The end value, or with `by` the change from the start value: a position or scale; the
    // angle in degrees as z for rotations; the alpha as x for fades.
    std::optional<Vec3> to_, by_;
    float duration_ = 1;
    float delay_ = 0;
    std::string easeName_ = "Linear";
    Ease ease_ = Ease::Linear;
    int loops_ = 1; // plays in all, -1 endless
    std::string loopTypeName_ = "restart";
    LoopType loopType_ = LoopType::Restart;
    int vibrato_ = 10;
    float elasticity_ = 1;
    bool autoplay_ = true;

    // The running tween; a clone animates its own object, so a copy starts without one.
    struct Running {
        Tween tween;
        Running() = default;
        Running(const Running&) {}
        Running& operator=(const Running&) = delete;
    };
    Rest rest_;
    Running running_;
};

} // namespace fb

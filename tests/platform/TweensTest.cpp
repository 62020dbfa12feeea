/*
 * Tests the engine's tweens, which are started through engine.tweens(), configured by chained
 * calls on the returned handle and advanced by engine.step(). The checks cover where values land,
 * when callbacks run and what ends a tween early: a kill, a completion, a disabled component or a
 * destroyed target. Callbacks may start and kill tweens themselves, so the order in which tweens
 * advance matters. Where no ease is set, the expected numbers rest on linear progress.
 */
#include "platform/Tweens.h"
#include "platform/Engine.h"
#include "platform/Graphic.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

fb::EngineConfig quiet() {
    fb::EngineConfig c;
    c.logToStderr = false;
    return c;
}

void run(fb::Engine& engine, float seconds, float dt = 0.05f) {
    // The tolerance keeps a rounding error in the summed t from adding a step, so 1 second at 0.05
    // stays 20 steps.
    for (float t = 0; t < seconds - 1e-4f; t += dt) engine.step(dt);
}

// A drawable whose colour tweens can fade.
class Tint : public fb::ComponentOf<Tint>, public fb::Graphic {
public:
    static constexpr const char* kTypeName = "Tint";
    fb::Color color() const override { return colour; }
    void setColor(fb::Color c) override { colour = c; }
    fb::Color colour;
};

// A flying pickup: its flight books its value on arrival, and disabling it completes the flight
// first so that nothing is lost.
class Pickup : public fb::ComponentOf<Pickup> {
public:
    static constexpr const char* kTypeName = "Pickup";
    void fly(fb::Vec3 to) {
        // booked belongs to the caller and is written through on arrival, so it must be set before
        // the flight can end, which includes the component being disabled.
        engine().tweens().move(object(), to, 0.7f).onComplete([this] { ++*booked; });
    }
    void onDisable() override { engine().tweens().complete(object()); }
    int* booked = nullptr;
};

TEST(Tweens, EveryEaseStartsAtZeroAndEndsAtOne) {
    for (fb::Ease ease : {fb::Ease::Linear, fb::Ease::InQuad, fb::Ease::OutQuad, fb::Ease::InOutQuad,
                          fb::Ease::OutCubic, fb::Ease::InOutSine, fb::Ease::OutBack, fb::Ease::OutBounce}) {
        EXPECT_EQ(fb::applyEase(ease, 0), 0.f) << static_cast<int>(ease);
        EXPECT_EQ(fb::applyEase(ease, 1), 1.f) << static_cast<int>(ease);
    }
    EXPECT_FLOAT_EQ(fb::applyEase(fb::Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(fb::applyEase(fb::Ease::InQuad, 0.5f), 0.25f);
    EXPECT_GT(fb::applyEase(fb::Ease::OutBack, 0.8f), 1.f); // overshoots before settling
}

TEST(Tweens, EaseNamesReadBackAndUnknownNamesAreRefused) {
    EXPECT_EQ(fb::easeFromName("OutBounce"), fb::Ease::OutBounce);
    EXPECT_EQ(fb::easeFromName("Linear"), fb::Ease::Linear);
    EXPECT_FALSE(fb::easeFromName("outbounce"));
    EXPECT_NE(fb::easeNames().find("InOutSine"), std::string::npos);
}

TEST(Tweens, MoveLocalReachesItsTargetAndCallsBackOnce) {
    fb::Engine engine(quiet());
    fb::Object& o = engine.createObject("o");
    int calls = 0;
    engine.tweens().moveLocal(o, {10, 0, 0}, 1.f).ease(fb::Ease::OutQuad).onComplete([&] { ++calls; });
    engine.step(0.5);
    EXPECT_FLOAT_EQ(o.localPosition().x, 7.5f);
    run(engine, 1.f);
    EXPECT_EQ(o.localPosition(), (fb::Vec3{10, 0, 0}));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(engine.tweens().runningCount(), 0u);
}

TEST(Tweens, RelativeMoveStartsFromWhereTheObjectIsWhenItsDelayEnds) {
    fb::Engine engine(quiet());
    fb::Object& o = engine.createObject("o");
    engine.tweens().moveLocalBy(o, {-10, 0, 0}, 1.f).delay(0.5f);
    engine.step(0.25);
    o.setLocalPosition({3, 1, 0}); // placed at its spawn point while the tween waits
    run(engine, 2.f);
    // The start is read when the delay ends, so 3 - 10 gives -7 and y stays 1. Reading it when the
    // tween was created would lead to -10 and 0 instead.
    EXPECT_EQ(o.localPosition(), (fb::Vec3{-7, 1, 0}));
}

TEST(Tweens, TweensAdvanceInTheOrderTheyWereStarted) {
    // Two tweens end in the same frame and share a callback that mirrors the X scale: the move
    // (started first) calls back before the X-scale tween writes its end value, which then
    // calls back as well, so the object ends facing right at 0.3.
    fb::Engine engine(quiet());
    fb::Object& ally = engine.createObject("ally");
    ally.setLocalScale({0.1f, 0.1f, 1});
    auto mirror = [&] {
        fb::Vec3 s = ally.localScale();
        ally.setLocalScale({-s.x, s.y, s.z});
    };
    // In the opposite order the X-scale tween would write -0.3 and flip it to 0.3, and the move's
    // callback would then flip it back to -0.3.
    engine.tweens().moveLocal(ally, {5, 0, 0}, 1.f).onComplete(mirror);
    engine.tweens().scaleX(ally, -0.3f, 1.f).onComplete(mirror);
    // Advances last in the final frame, so it must write y alone; writing the whole scale could
    // undo the mirrored x.
    engine.tweens().scaleY(ally, 0.3f, 1.f);
    run(engine, 1.f, 0.1f);
    EXPECT_FLOAT_EQ(ally.localScale().x, 0.3f);
    EXPECT_FLOAT_EQ(ally.localScale().y, 0.3f);
}

TEST(Tweens, JumpLandsExactlyOnItsTargetAndArcsOnTheWay) {
    fb::Engine engine(quiet());
    fb::Object& mine = engine.createObject("mine");
    mine.setWorldPosition({0, 0, 0});
    engine.tweens().jump(mine, {0.8f, 2.066f, 140}, 0.5f, 2, 0.4f);
    engine.step(0.1); // the top of the first of two arcs
    // A quarter of the 0.4 seconds has passed, so the straight line to the target has risen by
    // 2.066 * 0.25 and the arc adds its full height of 0.5.
    EXPECT_NEAR(mine.worldPosition().y, 2.066f * 0.25f + 0.5f, 1e-4);
    engine.step(0.1); // the first landing
    EXPECT_NEAR(mine.worldPosition().y, 2.066f * 0.5f, 1e-4);
    engine.step(0.1);
    // Takes the total to 0.45 seconds, past the end, and the extra time must not show in the final
    // position.
    engine.step(0.15);
    EXPECT_EQ(mine.worldPosition(), (fb::Vec3{0.8f, 2.066f, 140}));
}

TEST(Tweens, CompletingTheTweensOfADisabledTargetRunsTheirCallbacks) {
    fb::Engine engine(quiet());
    int booked = 0;
    fb::Object& coin = engine.createObject("coin");
    auto& pickup = coin.addComponent<Pickup>();
    pickup.booked = &booked;
    pickup.fly({100, 50, 0});
    engine.step(0.1);
    // onDisable() completes the flight inside this call, so the booking and the end position are
    // visible before another step.
    coin.setActive(false); // returned to the pool mid-flight
    EXPECT_EQ(booked, 1);
    EXPECT_EQ(coin.worldPosition(), (fb::Vec3{100, 50, 0}));
    EXPECT_FALSE(engine.tweens().isTweening(coin));
    run(engine, 1.f);
    EXPECT_EQ(booked, 1);
}

TEST(Tweens, CompletingATargetRunsCallbacksInStartOrderAndLeavesNewTweensRunning) {
    fb::Engine engine(quiet());
    fb::Object& o = engine.createObject("o");
    std::vector<std::string> log;
    engine.tweens().scale(o, {2, 2, 2}, 1.f).onComplete([&] {
        log.push_back("scale");
        engine.tweens().moveLocal(o, {1, 0, 0}, 1.f); // a follow-up started by the callback
    });
    engine.tweens().rotate(o, 90, 1.f).delay(5.f).onComplete([&] { log.push_back("rotate"); });
    // complete() deals with the tweens present when it is called. The move added by the scale
    // callback is not among them, so it remains as the one running tween counted below.
    engine.tweens().complete(o);
    EXPECT_EQ(log, (std::vector<std::string>{"scale", "rotate"}));
    EXPECT_EQ(o.localScale(), (fb::Vec3{2, 2, 2}));
    EXPECT_FLOAT_EQ(o.localRotation(), 90.f); // completed before its delay ran out
    EXPECT_TRUE(engine.tweens().isTweening(o));
    EXPECT_EQ(engine.tweens().runningCount(), 1u);
}

TEST(Tweens, ADestroyedTargetEndsItsTweenSilently) {
    fb::Engine engine(quiet());
    fb::Object& o = engine.createObject("o");
    bool called = false;
    fb::Tween t = engine.tweens().moveLocal(o, {1, 1, 0}, 1.f).onComplete([&] { called = true; });
    engine.step(0.1);
    engine.destroy(o);
    // Long enough for the tween to have finished had its target lived, so a late callback would be
    // noticed.
    run(engine, 2.f);
    EXPECT_FALSE(called);
    EXPECT_FALSE(engine.tweens().isRunning(t));
    EXPECT_EQ(engine.tweens().runningCount(), 0u);
    t.ease(fb::Ease::OutQuad).onComplete([&] { called = true; }); // a stale handle does nothing
    engine.step(0.1);
    EXPECT_FALSE(called);
}

TEST(Tweens, ACallbackMayKillAnotherTweenOfItsOwnTarget) {
    // A hit text rises and fades; when the fade ends it stops the rise and starts over.
    fb::Engine engine(quiet());
    fb::Object& text = engine.createObject("text");
    auto& tint = text.addComponent<Tint>();
    fb::Tween rise = engine.tweens().moveBy(text, {0, 0.5f, 0}, 2.f);
    int restarts = 0;
    engine.tweens().fade(text, 0.3f, 1.f).onComplete([&] {
        engine.tweens().kill(rise);
        // Must come before the new scale is started, or it would kill that one too. The fade's own
        // callback is making this call, so killing by target has to cope with the tween that is
        // just finishing.
        engine.tweens().kill(text); // nothing else left on it but this finished fade
        engine.tweens().scale(text, {2, 2, 2}, 1.f);
        ++restarts;
    });
    run(engine, 1.f, 0.1f);
    EXPECT_EQ(restarts, 1);
    EXPECT_FLOAT_EQ(tint.colour.a, 0.3f);
    float y = text.worldPosition().y;
    // The rise covers 0.5 in 2 seconds, so when it is stopped after 1 second it stands near 0.25.
    EXPECT_GT(y, 0.2f);
    EXPECT_LT(y, 0.3f);
    EXPECT_EQ(engine.tweens().runningCount(), 1u);
    run(engine, 1.f, 0.1f);
    EXPECT_FLOAT_EQ(text.worldPosition().y, y); // the rise stayed stopped
    EXPECT_EQ(text.localScale(), (fb::Vec3{2, 2, 2}));
}

TEST(Tweens, KillingStopsWhereItIsUnlessAskedToComplete) {
    fb::Engine engine(quiet());
    fb::Object& a = engine.createObject("a");
    fb::Object& b = engine.createObject("b");
    int calls = 0;
    engine.tweens().moveLocal(a, {10, 0, 0}, 1.f).onComplete([&] { ++calls; });
    engine.tweens().moveLocal(b, {10, 0, 0}, 1.f).onComplete([&] { ++calls; });
    engine.step(0.5);
    engine.tweens().kill(a);
    engine.tweens().kill(b, true);
    run(engine, 1.f);
    EXPECT_FLOAT_EQ(a.localPosition().x, 5.f);
    EXPECT_FLOAT_EQ(b.localPosition().x, 10.f);
    // Only b is counted: the plain kill leaves a at 5 without a callback, while passing true takes
    // b to 10 and calls back.
    EXPECT_EQ(calls, 1);
}

TEST(Tweens, YoyoLoopsComeBackAndEndlessLoopsKeepGoing) {
    fb::Engine engine(quiet());
    fb::Object& yoyo = engine.createObject("yoyo");
    fb::Object& endless = engine.createObject("endless");
    bool done = false;
    engine.tweens().moveLocal(yoyo, {4, 0, 0}, 1.f).loops(2, fb::LoopType::Yoyo).onComplete([&] { done = true; });
    engine.tweens().rotate(endless, 360, 1.f).loops(-1);
    run(engine, 1.5f, 0.1f);
    EXPECT_NEAR(yoyo.localPosition().x, 2.f, 1e-3); // halfway back
    EXPECT_FALSE(done);
    run(engine, 1.f, 0.1f);
    // Two yoyo loops are one trip out and one back, 2 seconds in all, so the finished tween rests
    // at its start and not at the target of 4.
    EXPECT_EQ(yoyo.localPosition().x, 0.f);
    EXPECT_TRUE(done);
    run(engine, 10.f, 0.1f);
    EXPECT_TRUE(engine.tweens().isTweening(endless));
}

TEST(Tweens, UnscaledTweensRunWhileGameTimeIsPaused) {
    fb::Engine engine(quiet());
    // A zero scale stops game time, while the unscaled tween must go on following the time given
    // to step().
    engine.time().timeScale = 0;
    fb::Object& menu = engine.createObject("menu");
    fb::Object& world = engine.createObject("world");
    engine.tweens().scale(menu, {2, 2, 2}, 0.5f).unscaled();
    engine.tweens().scale(world, {2, 2, 2}, 0.5f);
    run(engine, 1.f);
    EXPECT_EQ(menu.localScale(), (fb::Vec3{2, 2, 2}));
    EXPECT_EQ(world.localScale(), (fb::Vec3{1, 1, 1}));
}

TEST(Tweens, PunchScaleSwingsAndReturnsToItsStart) {
    fb::Engine engine(quiet());
    fb::Object& icon = engine.createObject("icon");
    icon.setLocalScale({0.9f, 1, 1});
    engine.tweens().punchScale(icon, {0.2f, 0.2f, 0.2f}, 0.4f, 10, 1);
    float widest = 0.9f, narrowest = 0.9f;
    // 45 steps of 0.01 make 0.45 seconds, just beyond the 0.4 second punch, so the loop sees the
    // whole swing and its end.
    for (int i = 0; i < 45; ++i) {
        engine.step(0.01);
        widest = std::max(widest, icon.localScale().x);
        narrowest = std::min(narrowest, icon.localScale().x);
    }
    // The swing must pass the start of 0.9 by more than 0.1 on both sides and then return to it
    // exactly, leaving no drift.
    EXPECT_GT(widest, 1.0f);
    EXPECT_LT(narrowest, 0.8f);
    EXPECT_EQ(icon.localScale(), (fb::Vec3{0.9f, 1, 1}));
    EXPECT_EQ(engine.tweens().runningCount(), 0u);
}

TEST(Tweens, FadeSetsTheAlphaOfEveryGraphicOnTheObject) {
    fb::Engine engine(quiet());
    fb::Object& o = engine.createObject("o");
    auto& first = o.addComponent<Tint>();
    auto& second = o.addComponent<Tint>();
    first.colour = {1, 0, 0, 1};
    engine.tweens().fade(o, 0, 1.f);
    engine.step(0.5);
    // The first graphic starts at alpha 1, so half way to 0 is 0.5; the second has to follow in
    // the same tween.
    EXPECT_FLOAT_EQ(first.colour.a, 0.5f);
    EXPECT_FLOAT_EQ(second.colour.a, 0.5f);
    EXPECT_EQ(first.colour.r, 1.f); // the colour itself stays
}

TEST(Tweens, ValueTweenFeedsItsSetterUntilItsOwnerIsDestroyed) {
    fb::Engine engine(quiet());
    fb::Object& owner = engine.createObject("owner");
    std::vector<float> seen;
    engine.tweens().value(owner, 10, 20, 1.f, [&](float v) { seen.push_back(v); });
    engine.step(0.5);
    engine.destroy(owner);
    engine.step(0.5);
    // Only the value from the first step is there: 10 + 10 * 0.5 = 15. The setter is not called
    // with 10 at the start, nor with 20 once the owner is destroyed.
    EXPECT_EQ(seen, (std::vector<float>{15}));
}

TEST(Tweens, UiObjectsMoveInCanvasPixels) {
    fb::Engine engine(quiet());
    fb::Object& canvas = engine.createObject("Canvas");
    canvas.setRect({});
    fb::Object& icon = engine.createObject("icon", &canvas);
    icon.setRect({});
    fb::Vec3 start = icon.worldPosition();
    // The target is built from the measured position, so the test does not depend on where the
    // canvas puts an empty rect.
    engine.tweens().move(icon, start + fb::Vec3{100, -40, 0}, 0.5f);
    run(engine, 1.f);
    EXPECT_NEAR(icon.worldPosition().x, start.x + 100, 1e-3);
    EXPECT_NEAR(icon.worldPosition().y, start.y - 40, 1e-3);
    EXPECT_NEAR(icon.localPosition().x, 100, 1e-3);
}

} // namespace

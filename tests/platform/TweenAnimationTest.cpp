/*
 * Builds TweenAnimation components from JSON, attaches them to objects and steps the engine to see
 * where the objects end up. read() makes the component through the engine's registry and fills its
 * fields, and the tests then control it with call() and the names "restart", "complete" and
 * "kill". The last test attaches nothing and looks only at the errors from reading.
 */
#include "platform/TweenAnimation.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/Tweens.h"

#include <gtest/gtest.h>

namespace {

fb::EngineConfig quiet() {
    fb::EngineConfig c;
    c.logToStderr = false;
    return c;
}

// Reads a TweenAnimation from scene-file JSON the way the scene loader does.
std::unique_ptr<fb::Component> read(fb::Engine& engine, const fb::Json& json,
                                    std::vector<std::string>* errors = nullptr) {
    std::unique_ptr<fb::Component> c = engine.registry().create("TweenAnimation");
    fb::Fields f = fb::Fields::reading(json, "scene.json: button: TweenAnimation", true);
    c->fields(f);
    // Comes after the component has read its fields and before the errors are fetched, so that
    // leftover keys such as "speed" can be reported as unknown.
    f.finish();
    // Without this pointer the caller learns nothing of problems in the JSON.
    if (errors) *errors = f.errors();
    return c;
}

TEST(TweenAnimation, PlaysByItselfWhenEnabledAndRestartsFromItsStart) {
    fb::Engine engine(quiet());
    fb::Object& button = engine.createObject("button");
    button.setLocalPosition({1, 2, 0});
    button.addComponent(
        read(engine, {{"kind", "moveLocal"}, {"by", {0, 10, 0}}, {"duration", 1}, {"ease", "OutQuad"}}));
    engine.step(0.5);
    // OutQuad at half time gives 1 - 0.5 * 0.5 = 0.75, so 7.5 of the 10 units are added to the
    // starting 2.
    EXPECT_FLOAT_EQ(button.localPosition().y, 2 + 7.5f);
    auto* animation = button.getComponent<fb::TweenAnimation>();
    animation->call("restart");
    // The object is back at its start at once, without a step in between.
    EXPECT_EQ(button.localPosition(), (fb::Vec3{1, 2, 0}));
    engine.step(0.5);
    EXPECT_FLOAT_EQ(button.localPosition().y, 2 + 7.5f); // relative to the start, not to where it was
    animation->call("complete");
    // Completing jumps to the end value, 2 + 10 = 12, whatever time is left.
    EXPECT_EQ(button.localPosition(), (fb::Vec3{1, 12, 0}));
    EXPECT_FALSE(animation->isPlaying());
}

TEST(TweenAnimation, KillStopsAnEndlessAnimationWhereItIs) {
    fb::Engine engine(quiet());
    fb::Object& hand = engine.createObject("hand");
    hand.addComponent(
        read(engine, {{"kind", "scale"}, {"to", {2, 2, 1}}, {"duration", 1}, {"loops", -1}, {"loopType", "yoyo"}}));
    engine.step(0.25);
    hand.getComponent<fb::TweenAnimation>()->call("kill");
    fb::Vec3 held = hand.localScale();
    // Another half second would move a tween that was still running, so an unchanged scale shows
    // that it stopped.
    engine.step(0.5);
    EXPECT_EQ(hand.localScale(), held);
    // A quarter of the way from 1 to 2, as no ease is given and the progress is even.
    EXPECT_FLOAT_EQ(held.x, 1.25f);
    EXPECT_EQ(engine.tweens().runningCount(), 0u);
}

TEST(TweenAnimation, AClonePlaysItsOwnTween) {
    fb::Engine engine(quiet());
    fb::Object& original = engine.createObject("original");
    original.addComponent(read(engine, {{"kind", "rotate"}, {"to", {0, 0, 90}}, {"duration", 1}}));
    engine.step(0.5);
    // Cloned halfway, at 45 degrees. Killing the copy's tween must leave it there while the
    // original goes on to 90.
    fb::Object& copy = engine.instantiate(original);
    copy.getComponent<fb::TweenAnimation>()->call("kill");
    engine.step(0.5);
    EXPECT_FLOAT_EQ(original.localRotation(), 90.f);
    EXPECT_FLOAT_EQ(copy.localRotation(), 45.f);
}

TEST(TweenAnimation, UnknownNamesAreLoadErrors) {
    fb::Engine engine(quiet());
    struct Case {
        fb::Json json;
        std::string problem;
    };
    std::vector<Case> cases = {
        {{{"kind", "wobble"}, {"to", {1, 1, 1}}}, "unknown kind 'wobble'"},
        {{{"kind", "scale"}, {"to", {1, 1, 1}}, {"ease", "Springy"}}, "unknown ease 'Springy'"},
        {{{"kind", "scale"}, {"to", {1, 1, 1}}, {"ease", ""}},
         "scene.json: button: TweenAnimation.ease: unknown ease ''"},
        {{{"kind", "scale"}, {"to", {1, 1, 1}}, {"loopType", "pingpong"}}, "unknown loop type 'pingpong'"},
        {{{"kind", "scale"}}, "exactly one of \"to\" and \"by\""},
        {{{"kind", "scale"}, {"to", {1, 1, 1}}, {"speed", 2}},
         "scene.json: button: TweenAnimation.speed: unknown field"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        read(engine, c.json, &errors);
        // Exactly one error per case: a bad name must not set off further messages. The first case
        // gives no ease or loop type, so leaving those out is no error.
        ASSERT_EQ(errors.size(), 1u) << c.json.dump();
        EXPECT_NE(errors[0].find(c.problem), std::string::npos) << errors[0];
    }
}

} // namespace

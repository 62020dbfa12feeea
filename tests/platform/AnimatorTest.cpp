/*
 * Steps an animator on a bare engine with the project's data and checks its states, triggers,
 * events and poses against the "sample" controller. A test adds the animator to an object, sets
 * parameters and then steps, because a transition is taken only in a step. Events reach a
 * component of the same object through methods registered by name. The last tests load faulty or
 * absent controller files and expect an error.
 */
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/Error.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

fb::EngineConfig sampleData() {
    fb::EngineConfig c;
    c.logToStderr = false;
    c.dataDir = std::filesystem::path(FB_SOURCE_DIR) / "data";
    return c;
}

// Counts the animation events its object receives.
class Rig : public fb::ComponentOf<Rig> {
public:
    static constexpr const char* kTypeName = "Rig";
    Rig() {
        // An event names its method as text, so a method that is not registered here cannot be
        // reached by an animation.
        method("onHit", &Rig::onHit);
        method("onBlink", &Rig::onBlink);
    }
    void onHit() { ++hits; }
    void onBlink() { ++blinks; }
    int hits = 0, blinks = 0;
};

fb::Animator& animator(fb::Object& o, const char* controller = "sample") {
    auto a = std::make_unique<fb::Animator>();
    // The name is set before the object takes the component over, so it is known once the
    // controller is needed. The object owns the animator from then on, and the returned reference
    // is valid only as long as it keeps it.
    a->setControllerName(controller);
    return static_cast<fb::Animator&>(o.addComponent(std::move(a)));
}

void run(fb::Engine& engine, int frames, double dt = 0.1) {
    for (int i = 0; i < frames; ++i) engine.step(dt);
}

size_t linesContaining(const fb::Log& log, const std::string& text) {
    size_t n = 0;
    // Adds 1 for a line that contains the text, however often the text occurs in it.
    for (const std::string& line : log.lines()) n += line.find(text) != std::string::npos;
    return n;
}

TEST(Animator, BoolAndIntegerParametersChooseTheTransition) {
    fb::Engine engine(sampleData());
    fb::Object& hero = engine.createObject("hero");
    fb::Animator& a = animator(hero);
    EXPECT_EQ(a.currentState(), "Run");
    EXPECT_TRUE(a.getBool("Run"));
    EXPECT_FLOAT_EQ(a.getFloat("runSpeed"), 1.f);
    // The weapon type alone does not end the run; it decides where the hero goes once Run is
    // false: 1 leads to ReadyMelee2H and 0 to ReadyMelee1H.
    a.setInteger("WeaponType", 1);
    a.setBool("Run", false);
    engine.step(0.1);
    EXPECT_TRUE(a.isInState("ReadyMelee2H"));
    a.setBool("Run", true);
    engine.step(0.1);
    EXPECT_TRUE(a.isInState("Run"));
    a.setInteger("WeaponType", 0);
    a.setBool("Run", false);
    engine.step(0.1);
    EXPECT_TRUE(a.isInState("ReadyMelee1H"));
    EXPECT_EQ(a.getInteger("WeaponType"), 0);
}

TEST(Animator, ATriggerFiresOneTransitionAndIsConsumed) {
    fb::Engine engine(sampleData());
    fb::Object& hero = engine.createObject("hero");
    hero.addComponent<Rig>();
    fb::Animator& a = animator(hero);
    a.setBool("Run", false);
    a.setTrigger("Jab");
    engine.step(0.1);
    EXPECT_TRUE(a.isInState("Jab"));
    // The swing lasts 0.5 s, so one step of 0.1 s gives 0.2. The step that takes the transition
    // already moves the new state forward.
    EXPECT_FLOAT_EQ(a.normalizedTime(), 0.2f);
    engine.step(0.1);
    EXPECT_FLOAT_EQ(a.normalizedTime(), 0.4f); // not restarted: the trigger was used up
    // Together with the two steps before, these make up the full 0.5 s of the swing.
    run(engine, 3);
    EXPECT_TRUE(a.isInState("ReadyMelee1H")); // the one-shot swing handed over to its next state
    a.setTrigger("Jab");
    // Withdrawn before any step has seen it, the trigger must leave no trace.
    a.resetTrigger("Jab");
    engine.step(0.1);
    EXPECT_TRUE(a.isInState("ReadyMelee1H"));
}

TEST(Animator, TheHitEventCallsItsMethodOnceAtItsMoment) {
    fb::Engine engine(sampleData());
    fb::Object& hero = engine.createObject("hero");
    Rig& rig = hero.addComponent<Rig>();
    fb::Animator& a = animator(hero);
    a.setBool("Run", false);
    a.setTrigger("Jab");
    run(engine, 2); // 0.2 s into the swing
    EXPECT_EQ(rig.hits, 0);
    // The event lies between 0.2 s and 0.3 s, so it is due in this third step. The ten steps after
    // it outlast the swing and must not repeat the call.
    engine.step(0.1);
    EXPECT_EQ(rig.hits, 1);
    run(engine, 10);
    EXPECT_EQ(rig.hits, 1);
    a.setTrigger("Jab");
    // Five steps are one whole swing, so exactly one more hit is due.
    run(engine, 5);
    EXPECT_EQ(rig.hits, 2);
}

TEST(Animator, ALoopingStateCallsItsEventOncePerLoopAtItsSpeed) {
    fb::Engine engine(sampleData());
    fb::Object& hero = engine.createObject("hero");
    Rig& rig = hero.addComponent<Rig>();
    fb::Animator& a = animator(hero);
    EXPECT_EQ(a.currentState(1), "Blink");
    run(engine, 60); // three 2 s loops with the event 1.5 s into each
    EXPECT_EQ(rig.blinks, 3);
    EXPECT_NEAR(a.normalizedTime(1), 3.0, 1e-3);
    // At double speed 20 steps cover 4 s of animation, which is two loops and two more blinks: 3 +
    // 2 = 5.
    a.setSpeed(2);
    run(engine, 20);
    EXPECT_EQ(rig.blinks, 5);
    a.setSpeed(0); // frozen
    float held = a.normalizedTime(1);
    // At normal speed these 4 s would bring two more blinks. At speed 0 nothing is added to the
    // time, so it can be compared exactly.
    run(engine, 40);
    EXPECT_EQ(rig.blinks, 5);
    EXPECT_EQ(a.normalizedTime(1), held);
}

TEST(Animator, AnEventWithoutReceiverIsReportedOnce) {
    fb::Engine engine(sampleData());
    fb::Object& prop = engine.createObject("prop");
    fb::Animator& a = animator(prop);
    // Six steps are longer than the 0.5 s swing, so each round can start a new one, and three
    // rounds must still leave a single line in the log.
    for (int swing = 0; swing < 3; ++swing) {
        a.setTrigger("Jab");
        run(engine, 6);
    }
    // This count finds any line about the event and the next one the exact wording; both being 1
    // means there is no second report in other words.
    EXPECT_EQ(linesContaining(engine.log(), "'onHit'"), 1u);
    EXPECT_EQ(linesContaining(engine.log(), "Animator on 'prop': the event 'onHit' of the state 'Jab'"), 1u);
}

TEST(Animator, PlayEntersAStateAtAMomentAndThePoseFollowsItsKeys) {
    fb::Engine engine(sampleData());
    fb::Object& hero = engine.createObject("hero");
    fb::Animator& a = animator(hero);
    a.play("Jab", 0, 0.25f);
    // No step comes first: play() alone is enough for the pose to be that of the chosen moment.
    std::vector<fb::PartPose> pose = a.pose();
    ASSERT_EQ(pose.size(), 1u);
    EXPECT_EQ(pose[0].part, "ArmR");
    EXPECT_FLOAT_EQ(pose[0].offset.x, 0.1f);
    EXPECT_FLOAT_EQ(pose[0].offset.y, 0.05f);
    EXPECT_FLOAT_EQ(pose[0].rotation, -40.f);
    a.play("Run");
    // Moves this animator alone, without an engine step. A loop lasts 0.6 s, so 0.9 s is one loop
    // and a half.
    a.advance(0.3f + 0.6f); // halfway through the second loop
    ASSERT_EQ(a.pose().size(), 1u);
    EXPECT_NEAR(a.pose()[0].rotation, 20.f, 1e-3);
}

TEST(Animator, UnknownStatesAndParametersChangeNothingAndAreReportedOnce) {
    fb::Engine engine(sampleData());
    fb::Object& hero = engine.createObject("hero");
    fb::Animator& a = animator(hero);
    // Wrong calls are made twice to show that the second one is not logged again.
    a.play("Dance");
    a.play("Dance");
    a.play("Blink", 0);     // exists, but on layer 1
    a.setBool("Jab", true); // a trigger, not a bool
    a.setBool("Jab", true);
    EXPECT_EQ(a.currentState(), "Run");
    EXPECT_EQ(linesContaining(engine.log(), "no state 'Dance' on layer 0"), 1u);
    EXPECT_EQ(linesContaining(engine.log(), "no state 'Blink' on layer 0"), 1u);
    EXPECT_EQ(linesContaining(engine.log(), "no bool parameter 'Jab'"), 1u);
}

TEST(Animator, MalformedControllerFilesNameTheFileAndTheProblem) {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "fb_animator_test";
    // A controller is looked up by its name in the "animators" folder of the data directory, so
    // "bad" leads to the file written below.
    std::filesystem::create_directories(dir / "animators");
    struct Case {
        std::string text, problem;
    };
    // Each text is faulty in one way and is paired with a part of the message it must cause. The
    // misspelt "lenght" belongs to its case: an unknown field is an error and is not skipped.
    // Where a place is given, it is the path inside the JSON, with indexes from 0.
    std::vector<Case> cases = {
        {"{", "not valid JSON"},
        {R"({"states": [{"name": "A", "lenght": 1}]})", ".states[0].lenght: unknown field"},
        {R"({"states": [{"name": "A", "length": 0}]})", ".states[0].length: must be above 0"},
        {R"({"states": [{"name": "A", "next": "B"}]})", ".states[0].next: no state named 'B'"},
        {R"({"states": [{"name": "A", "loop": true, "events": [{"time": 2, "call": "f"}]}]})",
         ".states[0].events[0].time"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "any", "to": "A", "conditions": [{"parameter": "Go"}]}]})",
         "no parameter named 'Go'"},
        {R"({"parameters": [{"name": "Go", "type": "bool"}], "states": [{"name": "A"}],
             "transitions": [{"from": "any", "to": "A", "conditions": [{"parameter": "Go", "equals": 1}]}]})",
         "expected true or false, got 1"},
        {R"({"parameters": [{"name": "Go", "type": "trigger"}], "states": [{"name": "A"}],
             "transitions": [{"from": "any", "to": "A", "conditions": [{"parameter": "Go", "equals": true}]}]})",
         "a trigger condition only names the trigger"},
        {R"({"parameters": [{"name": "Go", "type": "string"}], "states": [{"name": "A"}]})",
         "expected bool, int, float or trigger"},
        {R"({"states": [{"name": "A", "layer": 1}]})", "no state on layer 0"},
        {R"({"states": []})", "at least one state"},
    };
    for (const Case& c : cases) {
        // The unnamed stream is closed at the end of this statement, so the text is on disk before
        // the engine reads it. Each case overwrites the file of the one before.
        std::ofstream(dir / "animators" / "bad.json") << c.text;
        fb::EngineConfig config = sampleData();
        config.dataDir = dir;
        // A new engine for each case, so nothing loaded under the name "bad" can be carried over.
        fb::Engine engine(config);
        fb::Object& o = engine.createObject("o");
        try {
            animator(o, "bad");
            // Reached only when the faulty file was accepted. The failure is recorded without
            // leaving the loop, so the remaining cases are still tried.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const fb::Error& e) {
            std::string message = e.what();
            // The message must say which file is wrong as well as what is wrong in it, so the two
            // are checked separately.
            EXPECT_NE(message.find((dir / "animators" / "bad.json").string()), std::string::npos) << message;
            EXPECT_NE(message.find(c.problem), std::string::npos) << message;
        }
    }
    std::filesystem::remove_all(dir);
}

TEST(Animator, AMissingControllerFileIsAnError) {
    fb::Engine engine(sampleData());
    fb::Object& o = engine.createObject("o");
    // The error comes while the animator is being added, so a wrong name is noticed at once and
    // not at the first step.
    EXPECT_THROW(animator(o, "nonexistent"), fb::Error);
}

} // namespace

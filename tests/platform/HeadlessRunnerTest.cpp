#include "backends/headless/HeadlessRunner.h"

#include "platform/DateTime.h"
#include "platform/Engine.h"

#include <gtest/gtest.h>

namespace {

// Counts the quits it is told about, as the game controller saves on each.
class QuitCounter : public fb::ComponentOf<QuitCounter> {
public:
    static constexpr const char* kTypeName = "QuitCounter";
    void onApplicationQuit() override { ++quits; }
    int quits = 0;
};

// Counts the frames it sees, and how many it had seen when the game quit.
class FrameCounter : public fb::ComponentOf<FrameCounter> {
public:
    static constexpr const char* kTypeName = "FrameCounter";
    FrameCounter() { setUpdates(true); }
    void update() override { ++frames; }
    void onApplicationQuit() override { framesAtQuit = frames; }
    int frames = 0;
    int framesAtQuit = -1;
};

fb::EngineConfig quiet() {
    fb::EngineConfig c;
    c.logToStderr = false;
    return c;
}

fb::HeadlessOptions runOf(double seconds, const char* script) {
    fb::HeadlessOptions options;
    options.seconds = seconds;
    if (*script) options.script = fb::Script::parse(script, "test");
    return options;
}

TEST(HeadlessRunner, EveryEndOfARunQuitsTheGameOnce) {
    struct Case {
        const char* script;
        double seconds;
        bool quitEarly; // the summary's "quit": the game quit before the run was over
    } cases[] = {
        {"", 1, false},                    // the seconds are used up
        {"wait 0.5\n", 1, false},          // the seconds outlast the script
        {"wait 0.5\nquit\n", 5, true},     // the script quits
        {"quit\nwait 1\nquit\n", 5, true}, // and quits again
    };
    for (const Case& c : cases) {
        fb::Engine engine(quiet());
        auto& counter = engine.createObject("game").addComponent<QuitCounter>();
        fb::Json summary = fb::HeadlessRunner::run(engine, runOf(c.seconds, c.script));
        EXPECT_EQ(counter.quits, 1) << c.script;
        EXPECT_TRUE(engine.hasQuit()) << c.script;
        EXPECT_EQ(summary["quit"], c.quitEarly) << c.script;
    }
}

TEST(HeadlessRunner, NoFrameRunsAfterAQuit) {
    // The summary is written after the quit saved the game; a frame in between would make them
    // disagree.
    auto quitByHand = [](fb::Engine& e) {
        if (e.time().unscaledTime >= 1) e.quit();
    };
    for (const char* script : {"quit\n", "wait 0.5\nquit\n", ""}) {
        fb::Engine engine(quiet());
        auto& counter = engine.createObject("game").addComponent<FrameCounter>();
        fb::HeadlessOptions options = runOf(5, script);
        if (!*script) options.beforeFrame = quitByHand;
        fb::Json summary = fb::HeadlessRunner::run(engine, options);
        EXPECT_EQ(counter.frames, counter.framesAtQuit) << script;
        EXPECT_EQ(summary["frames"].get<int>(), counter.frames) << script;
    }
}

TEST(HeadlessRunner, ARunLastsUntilTheLastWaitOfItsScriptIsOver) {
    constexpr double kStep = 1.0 / 60.0;
    struct Case {
        const char* script;
        double seconds;
        double expected;
    } cases[] = {
        {"wait 2\n", 0.5, 2},           // a trailing wait outlasts the seconds
        {"wait 0.5\nwait 1.5\n", 0, 2}, // waits add up
        {"wait 1\n", 3, 3},             // the seconds outlast the script
    };
    for (const Case& c : cases) {
        fb::Engine engine(quiet());
        fb::Json summary = fb::HeadlessRunner::run(engine, runOf(c.seconds, c.script));
        // Each wait ends on the first frame at or past its time, so two may add two frames.
        EXPECT_GE(summary["seconds"].get<double>(), c.expected - 1e-9) << c.script;
        EXPECT_LE(summary["seconds"].get<double>(), c.expected + 2 * kStep + 1e-9) << c.script;
    }
}

TEST(HeadlessRunner, TheDateMovesWithGameTimeAndTheScriptsDateSteps) {
    struct Case {
        const char* script;
        double seconds;
        const char* end; // the local date-time when the run is over
    } cases[] = {
        {"date 2030-01-01T23:00:00\n", 7200, "2030-01-02T01:00:00"},                   // a night passes midnight
        {"date 2030-01-01T00:00:00\nadvance-date 28800\n", 60, "2030-01-01T08:01:00"}, // steps add up
    };
    for (const Case& c : cases) {
        fb::Engine engine(quiet());
        fb::HeadlessRunner::run(engine, runOf(c.seconds, c.script));
        const double off = engine.clock().now().secondsSince(*fb::DateTime::parseIso(c.end));
        EXPECT_NEAR(off, 0, 0.05) << c.script;
    }
}

TEST(HeadlessRunner, AnAutomaticPlayerStartsOnceTheScriptHasPlayedItsSteps) {
    fb::Engine engine(quiet());
    fb::HeadlessOptions options = runOf(2, "wait 1\n");
    double firstCall = -1;
    options.beforeFrame = [&](fb::Engine& e) {
        if (firstCall < 0) firstCall = e.time().unscaledTime;
    };
    fb::HeadlessRunner::run(engine, options);
    EXPECT_GE(firstCall, 1 - 1e-9);
    EXPECT_LT(firstCall, 1.1);
}

} // namespace

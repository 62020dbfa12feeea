/*
 * Exercises calls booked by method name with a delay or an interval, driven by virtual time alone.
 * A test books calls on a Recorder, steps the engine, then compares the log with the expected
 * order or count. Entries of "a" and "b" carry the frame number, which shows that two calls shared
 * a frame.
 */
#include "platform/Invoker.h"
#include "platform/Engine.h"
#include "platform/Error.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records the order of its named calls; "cancelB" cancels "b" from inside a handler.
class Recorder : public fb::ComponentOf<Recorder> {
public:
    static constexpr const char* kTypeName = "Recorder";
    // invoke(), cancelInvoke() and isInvoking() find a handler by these names; a name not
    // registered here raises fb::Error.
    Recorder() {
        method("a", &Recorder::a);
        method("b", &Recorder::b);
        method("cancelB", &Recorder::cancelB);
    }
    void a() { log->push_back("a@" + std::to_string(engine().time().frameCount)); }
    void b() { log->push_back("b@" + std::to_string(engine().time().frameCount)); }
    void cancelB() {
        log->push_back("cancelB");
        cancelInvoke("b");
    }
    std::vector<std::string>* log = nullptr;
};

struct InvokerFixture : ::testing::Test {
    fb::Engine engine{[] {
        fb::EngineConfig c;
        c.logToStderr = false;
        return c;
    }()};
    std::vector<std::string> log;
    // Members are built in declaration order, so rec must stay below engine and log, which its
    // initializer uses.
    Recorder& rec = [this]() -> Recorder& {
        auto& r = engine.createObject("r").addComponent<Recorder>();
        r.log = &log;
        return r;
    }();
    void run(double seconds, double dt = 0.1) {
        // The small margin keeps rounding in t from adding a frame: run(0.3, 0.3) steps once, and
        // run(2.05) takes 21 steps of 0.1, ending at 2.1.
        for (double t = 0; t < seconds - 1e-9; t += dt) engine.step(dt);
    }
};

TEST_F(InvokerFixture, CallsDueInTheSameFrameRunInDueOrder) {
    // Booked in the reverse of their due times, so running them in booking order would fail.
    rec.invoke("b", 0.25);
    rec.invoke("a", 0.21);
    run(0.3, 0.3);
    EXPECT_EQ(log, (std::vector<std::string>{"a@1", "b@1"}));
}

TEST_F(InvokerFixture, ACallCancelledByAnEarlierHandlerOfTheFrameDoesNotRun) {
    rec.invoke("cancelB", 0.1);
    rec.invoke("b", 0.2);
    run(0.5, 0.5);
    EXPECT_EQ(log, (std::vector<std::string>{"cancelB"}));
    EXPECT_FALSE(rec.isInvoking("b"));
}

TEST_F(InvokerFixture, RepeatingCallRunsOnItsIntervalUntilCancelled) {
    rec.invokeRepeating("a", 1.0, 0.5);
    run(2.05);
    EXPECT_EQ(log.size(), 3u); // at 1.0, 1.5, 2.0
    EXPECT_TRUE(rec.isInvoking("a"));
    rec.cancelInvoke();
    run(2);
    EXPECT_EQ(log.size(), 3u);
    EXPECT_FALSE(rec.isInvoking());
}

TEST_F(InvokerFixture, TwoHoursOfVirtualTimeRunAllCallsOfAMinuteCadence) {
    rec.invokeRepeating("a", 60, 60);
    run(7200, 1.0);
    // 7200 / 60 = 120, which includes the call due exactly at the last step.
    EXPECT_EQ(log.size(), 120u);
}

TEST_F(InvokerFixture, UnregisteredNameIsAnErrorNamingComponentAndMethod) {
    try {
        rec.invoke("saveGame", 1);
        FAIL() << "expected an error";
    } catch (const fb::Error& e) {
        std::string what = e.what();
        EXPECT_NE(what.find("Recorder"), std::string::npos);
        EXPECT_NE(what.find("saveGame"), std::string::npos);
    }
    EXPECT_THROW(rec.isInvoking("nope"), fb::Error);
    EXPECT_THROW(rec.cancelInvoke("nope"), fb::Error);
}

TEST_F(InvokerFixture, CallsOfADestroyedComponentAreDropped) {
    rec.invoke("a", 0.1);
    engine.destroy(rec.object());
    run(1);
    EXPECT_TRUE(log.empty());
    // An empty log alone would also fit a call that is skipped but still queued.
    EXPECT_EQ(engine.invoker().pendingCount(), 0u);
}

} // namespace

/*
 * Exercises the object tree, component lifecycle, handles, cloning, deferred work and saving
 * through small probe components that record what they are told. Time moves only when a test calls
 * step(). Outside a frame, activating and destroying take effect before the call returns, while a
 * destruction asked for inside a frame waits until its updates are done. Tests therefore hold an
 * ObjectRef wherever an object may die, and resolve it through the engine again before use.
 */
#include "platform/Engine.h"
#include "platform/SaveFiles.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <random>
#include <thread>

namespace {

// Logs its lifecycle calls into a shared list.
class Lifecycle : public fb::ComponentOf<Lifecycle> {
public:
    static constexpr const char* kTypeName = "Lifecycle";
    Lifecycle() { setUpdates(true); }
    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
    // Records nothing while log is null, so a test chooses the moment from which calls are noted.
    void note(const char* what) {
        if (log) log->push_back(object().name() + ":" + what);
    }
    std::vector<std::string>* log = nullptr;
    fb::ObjectRef other;
    // Shows the reference to the field visitor. The cloning test relies on it being redirected to
    // the copy's own child.
    void fields(fb::Fields& f) override { f("other", other); }
};

fb::EngineConfig quiet() {
    fb::EngineConfig c;
    c.logToStderr = false;
    return c;
}

TEST(Engine, LifecycleCallsComeInTheirOrder) {
    fb::Engine engine(quiet());
    std::vector<std::string> log;
    fb::Object& o = engine.createObject("o");
    auto& c = o.addComponent<Lifecycle>();
    c.log = &log; // awake/enable already ran; log from here on
    // The first step runs start and then update; the second runs update alone.
    engine.step(0.1);
    engine.step(0.1);
    o.setActive(false);
    // The object is inactive here, so this frame adds nothing to the log.
    engine.step(0.1);
    o.setActive(true);
    // Destroying an active object disables it first. Both calls are logged at once, without
    // another step.
    engine.destroy(o);
    EXPECT_EQ(log, (std::vector<std::string>{"o:start", "o:update", "o:update", "o:disable", "o:enable", "o:disable",
                                             "o:destroy"}));
}

TEST(Engine, InactiveParentKeepsChildAsleepUntilActivated) {
    fb::Engine engine(quiet());
    std::vector<std::string> log;
    fb::Object& parent = engine.createObject("p");
    // Hidden before the child exists, so the component added below does not wake in addComponent
    // and log can be set in time to catch its awake.
    parent.setActive(false);
    fb::Object& child = engine.createObject("c", &parent);
    auto& c = child.addComponent<Lifecycle>();
    c.log = &log;
    engine.step(0.1);
    EXPECT_TRUE(log.empty());
    parent.setActive(true);
    engine.step(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"c:awake", "c:enable", "c:start", "c:update"}));
}

// Counts its enables and disables, to compare with its object's state.
class Enabled : public fb::ComponentOf<Enabled> {
public:
    static constexpr const char* kTypeName = "Enabled";
    Enabled() = default;
    // Passing on only the base leaves on at 0. The implicit copy would take over the 1 of an
    // active original, and the clone's own enable would make it 2.
    Enabled(const Enabled& original) : ComponentOf(original) {} // a clone starts its own count
    void onEnable() override { ++on; }
    void onDisable() override { --on; }
    int on = 0;
};

TEST(Engine, EveryObjectIsActiveExactlyWhenItAndAllAboveItAreAndItsComponentsAreToldSo) {
    // Random showing, hiding, moving, cloning and destroying in a tree where many objects are
    // hidden themselves; after each change every object's state follows its parent's and each
    // component has been enabled once while its object is active, never otherwise.
    fb::Engine engine(quiet());
    // The fixed seed makes the sequence of changes the same on each run, so a failing step can be
    // reproduced.
    std::mt19937 random(5);
    // Handles stay in this list after their objects are destroyed; get() then gives null for them.
    std::vector<fb::ObjectRef> objects;
    fb::Object& root = engine.createObject("root");
    objects.push_back(root.ref());
    for (int i = 0; i < 60; ++i) {
        fb::Object* parent = engine.get(objects[random() % objects.size()]);
        fb::Object& o = engine.createObject(std::to_string(i), parent);
        o.addComponent<Enabled>();
        // The component was enabled when it was added, so hiding the object must bring its count
        // from 1 back to 0.
        if (random() % 3 == 0) o.setActive(false);
        objects.push_back(o.ref());
    }
    // Walks down the tree, handing each child its parent's state as above. It is a std::function
    // because a lambda held in auto could not call itself by name.
    std::function<void(const fb::Object&, bool, int)> check = [&](const fb::Object& o, bool above, int step) {
        ASSERT_EQ(o.activeInHierarchy(), above && o.activeSelf()) << o.path() << " after step " << step;
        // The root carries no Enabled, so the component may be null.
        if (auto* e = o.getComponent<Enabled>()) {
            ASSERT_EQ(e->on, o.activeInHierarchy() ? 1 : 0) << o.path() << " after step " << step;
        }
        for (const fb::Object* child : o.children()) check(*child, o.activeInHierarchy(), step);
    };
    for (int step = 0; step < 400; ++step) {
        // Index 0 is the root. Starting at 1 keeps it from being toggled, moved, cloned or
        // destroyed, though it can still be picked as a parent below.
        fb::Object* o = engine.get(objects[1 + random() % (objects.size() - 1)]);
        if (!o) continue;
        switch (random() % 5) {
        case 0:
        case 1: o->setActive(!o->activeSelf()); break;
        case 2:
            // The target may be dead or the object itself, and both are skipped. It may also lie
            // below the object that is to move.
            if (fb::Object* to = engine.get(objects[random() % objects.size()]); to && to != o) o->setParent(to, false);
            break;
        // Clones join the pool and can be changed in later steps. Only the top object of a clone
        // gets a handle; the walk from the roots still checks those below it.
        case 3: objects.push_back(engine.instantiate(*o, engine.get(objects[random() % objects.size()])).ref()); break;
        default:
            // One in four of one case in five destroys, about 20 of the 400 steps, so that the
            // tree is not emptied early.
            if (random() % 4 == 0) engine.destroy(*o);
        }
        for (const fb::Object* r : engine.roots()) check(*r, true, step);
    }
}

TEST(Engine, ChildPathsFindObjectsAndDeadHandlesResolveToNothing) {
    fb::Engine engine(quiet());
    fb::Object& root = engine.createObject("Canvas");
    fb::Object& view = engine.createObject("updateView", &root);
    fb::Object& port = engine.createObject("Viewport", &view);
    fb::Object& map = engine.createObject("map", &port);
    EXPECT_EQ(root.find("updateView/Viewport/map"), &map);
    EXPECT_EQ(engine.find("Canvas/updateView/Viewport/map"), &map);
    EXPECT_EQ(map.path(), "Canvas/updateView/Viewport/map");
    EXPECT_EQ(root.find("updateView/nothing"), nullptr);
    fb::ObjectRef ref = map.ref();
    // Destroys the parent of the port, so the map two levels down goes with it and its handle must
    // stop resolving.
    engine.destroy(view);
    EXPECT_EQ(engine.get(ref), nullptr);
    fb::Object& reused = engine.createObject("again");
    EXPECT_EQ(engine.get(ref), nullptr) << "a reused slot must not revive an old handle";
    EXPECT_EQ(engine.get(reused.ref()), &reused);
}

TEST(Engine, InstantiatedTemplateReferencesPointIntoTheClone) {
    fb::Engine engine(quiet());
    fb::Object& tmpl = engine.createObject("coin");
    fb::Object& glow = engine.createObject("glow", &tmpl);
    auto& c = tmpl.addComponent<Lifecycle>();
    // Points at a child of the template itself. After cloning, the copy's reference must lead to
    // the copy's glow and not to this one.
    c.other = glow.ref();
    fb::Object& copy = engine.instantiate(tmpl);
    auto* cc = copy.getComponent<Lifecycle>();
    ASSERT_NE(cc, nullptr);
    EXPECT_NE(cc->id(), c.id());
    EXPECT_EQ(engine.get(cc->other), copy.find("glow"));
    EXPECT_NE(copy.find("glow"), &glow);
}

TEST(Engine, ComponentsAreFoundByTypeBelowAnObject) {
    fb::Engine engine(quiet());
    fb::Object& root = engine.createObject("root");
    fb::Object& a = engine.createObject("a", &root);
    fb::Object& b = engine.createObject("b", &a);
    auto& c = b.addComponent<Lifecycle>();
    EXPECT_EQ(root.getComponentInChildren<Lifecycle>(), &c);
    // The upward search begins at the object itself: the component sits on b.
    EXPECT_EQ(b.getComponentInParent<Lifecycle>(), &c);
    a.setActive(false);
    // b is still active itself, but its hidden parent is enough to leave it out unless inactive
    // objects are asked for.
    EXPECT_EQ(root.getComponentInChildren<Lifecycle>(), nullptr);
    EXPECT_EQ(root.getComponentInChildren<Lifecycle>(true), &c);
}

// Destroys its own object while it wakes up, as a second game controller does.
class SelfDestroyer : public fb::ComponentOf<SelfDestroyer> {
public:
    static constexpr const char* kTypeName = "SelfDestroyer";
    void awake() override { engine().destroy(object()); }
    void onEnable() override { enabled = true; }
    bool enabled = false;
};

TEST(Engine, AnObjectDestroyedDuringItsOwnAwakeGoesWhenTheCallReturns) {
    fb::Engine engine(quiet());
    fb::Object& o = engine.createObject("second");
    fb::ObjectRef ref = o.ref();
    // The returned reference is not kept, because the component and its object are gone once this
    // call is over.
    o.addComponent<SelfDestroyer>(); // outside a frame: awake runs here
    EXPECT_EQ(engine.get(ref), nullptr);
    fb::Object& parent = engine.createObject("parent");
    parent.setActive(false);
    fb::Object& child = engine.createObject("child", &parent);
    child.addComponent<SelfDestroyer>();
    fb::ObjectRef childRef = child.ref();
    // The same again, with awake now set off by activating the parent. The child goes while the
    // parent has to survive it.
    parent.setActive(true);
    EXPECT_EQ(engine.get(childRef), nullptr);
    EXPECT_NE(engine.get(parent.ref()), nullptr);
    engine.step(0.1);
}

// Runs a hook from its update, as a tap handler or a hit would run inside a frame.
class FrameHook : public fb::ComponentOf<FrameHook> {
public:
    static constexpr const char* kTypeName = "FrameHook";
    FrameHook() { setUpdates(true); }
    void update() override {
        // Calling an empty std::function throws, so a component without a hook does nothing.
        if (hook) hook();
    }
    void fields(fb::Fields&) override {}
    std::function<void()> hook;
};

TEST(Engine, AnActionBetweenFramesWaitsForTheFramesUpdatesAndDestructionsAndRunsOutsideIt) {
    fb::Engine engine(quiet());
    std::vector<std::string> log;
    fb::Object& first = engine.createObject("first");
    auto& hook = first.addComponent<FrameHook>(); // updates before the doomed object
    fb::Object& doomed = engine.createObject("doomed");
    doomed.addComponent<Lifecycle>().log = &log;
    const fb::ObjectRef doomedRef = doomed.ref();
    // Both start with the value that fails, so an action that never ran cannot pass unnoticed.
    bool ranInFrame = true, doomedAlive = true;
    bool asked = false;
    hook.hook = [&] {
        if (asked) return;
        asked = true;
        engine.destroy(doomed);
        engine.runBetweenFrames([&] {
            ranInFrame = engine.inFrame();
            doomedAlive = engine.get(doomedRef) != nullptr;
            log.push_back("between");
        });
    };
    engine.step(0.1);
    EXPECT_FALSE(ranInFrame);
    EXPECT_FALSE(doomedAlive);
    // The doomed object is started but never updated, because the hook destroys it earlier in the
    // same frame. Its disable and destroy follow, and only then the action.
    EXPECT_EQ(log, (std::vector<std::string>{"doomed:start", "doomed:disable", "doomed:destroy", "between"}));
    // Outside a frame it runs at once.
    int calls = 0;
    engine.runBetweenFrames([&] { ++calls; });
    EXPECT_EQ(calls, 1);
}

TEST(Engine, ReparentingKeepsWorldPosition) {
    fb::Engine engine(quiet());
    fb::Object& a = engine.createObject("a");
    a.setLocalPosition({10, 0, 0});
    a.setLocalScale({2, 2, 1});
    fb::Object& b = engine.createObject("b");
    b.setLocalPosition({4, 6, 0});
    b.setParent(&a);
    EXPECT_FLOAT_EQ(b.worldPosition().x, 4);
    EXPECT_FLOAT_EQ(b.worldPosition().y, 6);
    // The local position undoes the parent's offset and scale: (4 - 10) / 2 = -3.
    EXPECT_FLOAT_EQ(b.localPosition().x, -3);
    EXPECT_EQ(engine.roots().size(), 1u);
}

// Saves on pausing and on quitting, as the game controller does.
class SavesOnLeaving : public fb::ComponentOf<SavesOnLeaving> {
public:
    static constexpr const char* kTypeName = "SavesOnLeaving";
    void onApplicationPause(bool paused) override {
        // Coming back from a pause saves nothing, which is why the test counts two commits and not
        // three.
        if (paused) save("paused");
    }
    void onApplicationQuit() override { save("quit"); }
    void save(const char* when) {
        auto writer = engine().saves().writer("main.sgf");
        writer.write("when", when);
        writer.commit();
    }
};

TEST(Engine, PausingAndQuittingReturnOnceWhatTheGameSavedIsOnDisk) {
    fb::EngineConfig config = quiet();
    // A random name keeps test runs from sharing a directory.
    config.saveDir =
        std::filesystem::temp_directory_path() / ("fb-engine-save-" + std::to_string(std::random_device{}()));
    config.backgroundSaves = true;
    fb::Engine engine(config);
    engine.createObject("game").addComponent<SavesOnLeaving>();
    // Atomic because background saving may call the hook on another thread.
    std::atomic<int> commits = 0;
    engine.saves().setBeforeReplace([&](const std::filesystem::path&) {
        // The count rises only after this delay, so a pause or quit that returned without waiting
        // for the write would still see the old number.
        std::this_thread::sleep_for(std::chrono::milliseconds(50)); // a slow disk
        ++commits;
        return true;
    });
    engine.setApplicationPaused(true);
    EXPECT_EQ(commits, 1);
    engine.setApplicationPaused(false);
    engine.quit();
    EXPECT_EQ(commits, 2);
    // Opens the directory anew, so the value comes from the file and not from the engine's own
    // save object. The quit came last and replaced what the pause had written.
    EXPECT_EQ(*fb::SaveFiles(config.saveDir, engine.log()).reader("main.sgf").read("when"), "quit");
    std::filesystem::remove_all(config.saveDir);
}

} // namespace

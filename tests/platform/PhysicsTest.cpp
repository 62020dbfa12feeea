/*
 * Checks when box colliders start and stop touching, and which objects hear of it. Most tests
 * build objects through thing(), step the engine in frames of 0.1 s and compare the events noted
 * by Contacts, including the frame number. That number separates a contact ended at once by a call
 * from one ended by the next step. Other tests ask isTouching() or the contact and collider counts
 * directly.
 */
#include "platform/Physics.h"
#include "platform/Body.h"
#include "platform/BoxCollider.h"
#include "platform/Engine.h"

#include <gtest/gtest.h>

namespace {

fb::EngineConfig quiet() {
    fb::EngineConfig c;
    c.logToStderr = false;
    return c;
}

// Notes the trigger events its object receives, as "enter:<other object>" at a frame.
class Contacts : public fb::ComponentOf<Contacts> {
public:
    static constexpr const char* kTypeName = "Contacts";
    void onTriggerEnter(fb::Collider& other) override { note("enter:", other); }
    void onTriggerExit(fb::Collider& other) override { note("exit:", other); }
    void note(const char* what, fb::Collider& other) {
        // The other object's name is read during the event, so an exit must be delivered while
        // that object still exists.
        events.push_back(what + other.object().name() + "@" + std::to_string(engine().time().frameCount));
    }
    std::vector<std::string> events;
};

// References into the engine's objects, so a Thing must not be used after its object is destroyed
// or the engine is gone.
struct Thing {
    fb::Object& object;
    fb::BoxCollider& box;
    Contacts& contacts;
};

// Builds an object at (x, 0) with a box and a Contacts. It gets a Body only for a nonzero
// velocity, so the still objects show that contacts need no Body.
Thing thing(fb::Engine& engine, const char* name, float x, bool trigger, fb::Vec2 velocity = {}) {
    fb::Object& o = engine.createObject(name);
    o.setWorldPosition({x, 0, 0});
    auto& box = o.addComponent<fb::BoxCollider>();
    box.setTrigger(trigger);
    if (velocity.x != 0 || velocity.y != 0) o.addComponent<fb::Body>().setVelocity(velocity);
    return {o, box, o.addComponent<Contacts>()};
}

TEST(Physics, TwoMovingBodiesEnterAndLeaveEachOther) {
    fb::Engine engine(quiet());
    // Unit boxes closing at 2 units per second from 3.1 apart overlap from the 11th frame of
    // 0.1 s to the 20th.
    Thing hero = thing(engine, "hero", 0, true, {1, 0});
    Thing monster = thing(engine, "monster", 3.1f, false, {-1, 0});
    for (int frame = 0; frame < 30; ++frame) engine.step(0.1);
    // The centres are 3.1 - 0.2n apart after n frames: 1.1 at frame 10, 0.9 at frame 11. By frame
    // 20 they have passed to 0.9 on the other side, and at frame 21 they are 1.1 apart again.
    EXPECT_EQ(hero.contacts.events, (std::vector<std::string>{"enter:monster@11", "exit:monster@21"}));
    EXPECT_EQ(monster.contacts.events, (std::vector<std::string>{"enter:hero@11", "exit:hero@21"}));
    EXPECT_EQ(engine.physics().contactCount(), 0u);
}

TEST(Physics, BoxesFollowTheObjectsScaleAndOffset) {
    fb::Engine engine(quiet());
    Thing a = thing(engine, "a", 0, true);
    // A unit box reaches 0.5 to either side, so b covers 1.4 to 2.4 while a ends at 0.5.
    Thing b = thing(engine, "b", 1.9f, false);
    engine.step(0.1);
    EXPECT_FALSE(engine.physics().isTouching(a.box, b.box));
    a.object.setLocalScale({-3, 1, 1}); // mirrored and wider: reaches to x = 1.5
    engine.step(0.1);
    EXPECT_TRUE(engine.physics().isTouching(a.box, b.box));
    // Moves b's box to 2.4 to 3.4 without moving the object, clear of a's edge at 1.5.
    b.box.setOffset({1, 0});
    engine.step(0.1);
    EXPECT_FALSE(engine.physics().isTouching(a.box, b.box));
}

TEST(Physics, OnlyPairsWithATriggerOnDifferentObjectsTouch) {
    fb::Engine engine(quiet());
    Thing wall = thing(engine, "wall", 0, false);
    Thing crate = thing(engine, "crate", 0.5f, false);
    wall.object.addComponent<fb::BoxCollider>().setTrigger(true); // a second box on the same object
    engine.step(0.1);
    // Three boxes overlap, but only the trigger and the crate count: wall and crate have no
    // trigger between their first boxes, and the wall's two boxes share an object. The event
    // reaches the wall's Contacts although the trigger is its second box.
    EXPECT_EQ(wall.contacts.events, (std::vector<std::string>{"enter:crate@1"}));
    EXPECT_EQ(crate.contacts.events, (std::vector<std::string>{"enter:wall@1"}));
    EXPECT_EQ(engine.physics().contactCount(), 1u);
}

TEST(Physics, ADeactivatedColliderEndsItsContactAtOnce) {
    fb::Engine engine(quiet());
    Thing hero = thing(engine, "hero", 0, true);
    Thing bullet = thing(engine, "bullet", 0.5f, false);
    engine.step(0.1);
    bullet.object.setActive(false); // despawned while touching
    // No step ran since the enter, so the exit also carries frame 1.
    EXPECT_EQ(hero.contacts.events, (std::vector<std::string>{"enter:bullet@1", "exit:bullet@1"}));
    EXPECT_EQ(bullet.contacts.events, (std::vector<std::string>{"enter:hero@1"})); // its own parts are off
    bullet.object.setActive(true);
    engine.step(0.1);
    // Switching it back on reports nothing by itself; the overlap is found anew in the next step.
    EXPECT_EQ(hero.contacts.events.back(), "enter:bullet@2");
}

TEST(Physics, ADestroyedColliderEndsItsContactWithoutTouchingFreedMemory) {
    fb::Engine engine(quiet());
    Thing hero = thing(engine, "hero", 0, true);
    fb::Object& bullet = engine.createObject("bullet");
    bullet.addComponent<fb::BoxCollider>();
    engine.step(0.1);
    engine.destroy(bullet);
    engine.step(0.1);
    // The exit is stamped 1 although another frame has run, so it came from destroy() and not from
    // the later step.
    EXPECT_EQ(hero.contacts.events, (std::vector<std::string>{"enter:bullet@1", "exit:bullet@1"}));
    EXPECT_EQ(engine.physics().colliderCount(), 1u);
}

// Despawns whatever enters it, as bullet catchers do.
class Catcher : public fb::ComponentOf<Catcher> {
public:
    static constexpr const char* kTypeName = "Catcher";
    void onTriggerEnter(fb::Collider& other) override { other.object().setActive(false); }
};

TEST(Physics, AHandlerThatSwitchesTheOtherSideOffStopsFurtherEnters) {
    fb::Engine engine(quiet());
    fb::Object& area = engine.createObject("area");
    area.addComponent<fb::BoxCollider>().setTrigger(true);
    // Must be added before the Contacts: the test relies on handlers of one object running in the
    // order its components were added.
    area.addComponent<Catcher>();
    auto& watcher = area.addComponent<Contacts>();
    Thing bullet = thing(engine, "bullet", 0, false);
    engine.step(0.1);
    // The catcher ran first and ended the contact; the watcher hears only that it ended.
    EXPECT_EQ(watcher.events, (std::vector<std::string>{"exit:bullet@1"}));
    // The bullet was switched off before its own enter was delivered, so it hears neither event.
    EXPECT_TRUE(bullet.contacts.events.empty());
    EXPECT_EQ(engine.physics().contactCount(), 0u);
}

} // namespace

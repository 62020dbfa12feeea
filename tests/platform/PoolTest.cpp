/*
 * Checks that the pool hands despawned clones out again instead of making new ones. A test makes
 * an inactive template, spawns clones of it, despawns them and spawns again, then compares object
 * identity, the pool's counts and the enable and disable calls that Spawnee logs. The awkward
 * cases are a despawn from inside onDisable, an object the pool did not make, and a clone
 * destroyed while it waits for reuse.
 */
#include "platform/Pool.h"
#include "platform/Engine.h"

#include <gtest/gtest.h>

namespace {

fb::EngineConfig quiet() {
    fb::EngineConfig c;
    c.logToStderr = false;
    return c;
}

// Notes where its object is whenever it is enabled and disabled.
class Spawnee : public fb::ComponentOf<Spawnee> {
public:
    static constexpr const char* kTypeName = "Spawnee";
    void onEnable() override {
        // The position is read inside the callback, so the log shows whether it was set before the
        // object was enabled.
        log.push_back("enable@" + std::to_string(static_cast<int>(object().worldPosition().x)));
    }
    void onDisable() override {
        log.push_back("disable");
        // Calls back into the pool while its despawn of this same object is still under way.
        if (despawnAgain) engine().pool().despawn(object());
    }
    std::vector<std::string> log;
    bool despawnAgain = false;
};

fb::Object& makeTemplate(fb::Engine& engine, const char* name) {
    fb::Object& t = engine.createObject(name);
    // A template stays inactive; the tests expect its clones to become active on spawn all the
    // same.
    t.setActive(false);
    t.addComponent<Spawnee>();
    return t;
}

TEST(Pool, ADespawnedCloneIsReusedForItsOwnTemplateOnly) {
    fb::Engine engine(quiet());
    fb::Object& coin = makeTemplate(engine, "coin");
    fb::Object& gem = makeTemplate(engine, "gem");
    fb::Object& first = engine.pool().spawn(coin, {1, 0, 0}, 0);
    fb::ObjectRef firstRef = first.ref();
    engine.pool().despawn(first);
    EXPECT_FALSE(engine.pool().isSpawned(first));
    EXPECT_EQ(engine.pool().despawnedCount(), 1u);
    fb::Object& other = engine.pool().spawn(gem, {2, 0, 0}, 0);
    // A coin clone is waiting at this point, and the gem must not receive it.
    EXPECT_NE(other.ref(), firstRef);
    fb::Object& again = engine.pool().spawn(coin, {3, 0, 0}, 45);
    EXPECT_EQ(again.ref(), firstRef);
    EXPECT_TRUE(again.activeInHierarchy());
    EXPECT_TRUE(engine.pool().isSpawned(again));
    EXPECT_FLOAT_EQ(again.worldRotation(), 45.f);
    EXPECT_EQ(engine.pool().spawnedCount(), 2u);
    EXPECT_EQ(engine.pool().despawnedCount(), 0u);
    EXPECT_FALSE(coin.activeSelf()); // the template itself is left alone
}

TEST(Pool, EverySpawnEnablesTheObjectAtItsPositionAndEveryDespawnDisablesIt) {
    fb::Engine engine(quiet());
    fb::Object& templ = makeTemplate(engine, "text");
    fb::Object& parent = engine.createObject("effects");
    parent.setWorldPosition({100, 0, 0});
    // With the parent at x = 100, the logged "enable@5" shows that the position is in world space;
    // a local one would give 105.
    fb::Object& o = engine.pool().spawn(templ, {5, 0, 0}, 0, &parent);
    EXPECT_EQ(o.parent(), &parent);
    engine.pool().despawn(o);
    engine.pool().spawn(templ, {7, 0, 0}, 0);
    // Reuse must also clear the old parent. o is still valid here because the second spawn
    // returned the same clone.
    EXPECT_EQ(o.parent(), nullptr);
    EXPECT_EQ(o.getComponent<Spawnee>()->log, (std::vector<std::string>{"enable@5", "disable", "enable@7"}));
}

TEST(Pool, DespawningAgainFromOnDisableIsHarmless) {
    fb::Engine engine(quiet());
    fb::Object& templ = makeTemplate(engine, "coin");
    fb::Object& o = engine.pool().spawn(templ, {}, 0);
    o.getComponent<Spawnee>()->despawnAgain = true;
    engine.pool().despawn(o);
    engine.pool().despawn(o);
    EXPECT_FALSE(o.isDestroyed());
    // A clone listed twice as waiting would later be handed to two users at once.
    EXPECT_EQ(engine.pool().despawnedCount(), 1u);
    EXPECT_EQ(&engine.pool().spawn(templ, {}, 0), &o);
}

TEST(Pool, AnObjectThePoolNeverSpawnedIsDestroyedInstead) {
    fb::Engine engine(quiet());
    fb::Object& stray = engine.createObject("stray");
    fb::ObjectRef ref = stray.ref();
    engine.pool().despawn(stray);
    EXPECT_EQ(engine.get(ref), nullptr);
}

TEST(Pool, ACloneDestroyedWithItsSceneIsNotHandedOutAgain) {
    fb::Engine engine(quiet());
    fb::Object& templ = makeTemplate(engine, "bullet");
    // Marks only the template to outlive a scene change; the clone is then destroyed by hand in
    // place of one.
    engine.dontDestroyOnLoad(templ);
    fb::Object& o = engine.pool().spawn(templ, {}, 0);
    fb::ObjectRef ref = o.ref();
    engine.pool().despawn(o);
    engine.destroy(o);
    fb::Object& fresh = engine.pool().spawn(templ, {}, 0);
    // References are compared, not addresses, as a new object may be given the memory of the
    // destroyed one.
    EXPECT_NE(fresh.ref(), ref);
    EXPECT_TRUE(fresh.activeInHierarchy());
    // The destroyed clone must also leave the count of waiting ones, not just be passed over.
    EXPECT_EQ(engine.pool().despawnedCount(), 0u);
}

} // namespace

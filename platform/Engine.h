// One running game world: the scene tree, the virtual clock, and the services components reach
// through it (delayed calls, tweens, physics, pointer events, pools, save files, date-time,
// localization, audio, log, platform SDKs). There is no process-wide state: a test may create
// several engines side by side.
#pragma once

#include "platform/Component.h"
#include "platform/Handles.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Time.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace fb {

class Invoker;
class Tweens;
class Physics;
class EventSystem;
class Pool;
class SaveFiles;
class LocalClock;
class Localization;
class AudioDevice;
class SaveExchange;
class ComponentRegistry;
class DataCache;
class SceneLoad;
class Services;
class Settings;

struct EngineConfig {
    uint64_t seed = 1;
    std::filesystem::path dataDir = "data"; // scenes, tables, localization
    std::filesystem::path saveDir = "save"; // the player's save files
    std::string language;                   // "" = from the environment (LANG)
    bool logToStderr = true;
    // Save commits run on a writer thread (the game); off, they finish before they return (tests).
    bool backgroundSaves = false;
    // Registers component types beyond the engine's own before any scene loads (a test's pieces).
    std::function<void(ComponentRegistry&)> registerComponents;
    // The data files already read, shared by the engines of one process that start the game again
    // and again; empty: the engine reads every file when it needs it.
    std::shared_ptr<DataCache> dataCache;
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    const EngineConfig& config() const { return config_; }

    // --- objects ---
    // Creates an active object under `parent` (nullptr: a scene root).
    Object& createObject(std::string name, Object* parent = nullptr);
    Object* get(ObjectRef ref) const {
        if (ref.generation == 0 || ref.index >= slots_.size()) return nullptr;
        const Slot& slot = slots_[ref.index];
        if (slot.generation != ref.generation || !slot.object || slot.object->isDestroyed()) return nullptr;
        return slot.object.get();
    }
    // Deep clone of a template with its components and children, placed under `parent`.
    // References inside the template point into the clone.
    Object& instantiate(const Object& original, Object* parent = nullptr);
    // Destroys at the end of the current frame (immediately when no frame is running).
    void destroy(Object& object);
    void destroyImmediate(Object& object);
    // The object and its children survive scene changes.
    void dontDestroyOnLoad(Object& object);
    const std::vector<Object*>& roots() const { return roots_; }
    // The object at a path whose first name is a scene root ("Canvas/board/cell3").
    Object* find(std::string_view path) const;
    size_t objectCount() const { return liveObjects_; }

    // --- components ---
    Component* component(uint64_t id) const {
        auto it = components_.find(id);
        return it == components_.end() ? nullptr : it->second;
    }
    template <class T> T* get(ComponentRef<T> ref) const { return componentCast<T>(component(ref.id)); }
    // First component of type T in the active scene tree, or nullptr.
    template <class T> T* findComponent(bool includeInactive = false) const {
        for (Object* root : roots_)
            if (T* t = root->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    // Well-known instances of the game (the game controller), kept per engine, not in statics.
    template <class T> T* singleton() const {
        auto it = findSingleton(typeid(T));
        // The id was stored from a T, so a live component under it is that T.
        return it == singletons_.end() ? nullptr : static_cast<T*>(component(it->id));
    }
    template <class T> void setSingleton(T* instance) {
        auto it = findSingleton(typeid(T));
        if (instance && it != singletons_.end())
            it->id = instance->id();
        else if (instance)
            singletons_.push_back({&typeid(T), instance->id()});
        else if (it != singletons_.end())
            singletons_.erase(it);
    }

    // --- frames ---
    // Runs one frame of `dt` unscaled seconds: pending starts, pointer events, updates, due calls,
    // tweens, physics, then destruction of the objects destroyed during the frame.
    void step(double dt);
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    bool inFrame() const { return inFrame_; }
    // Runs `call` once late in the current frame, after the tweens, physics and services and
    // before the destroyed objects go, so what it draws is current when the next frame's input
    // comes. Outside a frame it runs at once. Calls queued by such a call run in the same pass.
    void atFrameEnd(std::function<void()> call);
    // Runs `action` at the next frame boundary: once the running frame has ended (its destructions
    // and its scene change done, nothing of it still running), or at once outside a frame.
    void runBetweenFrames(std::function<void()> action);

    // --- application events ---
    void setApplicationPaused(bool paused);
    bool isApplicationPaused() const { return paused_; }
    // Tells every component the application quits and marks the engine as finished.
    void quit();
    bool hasQuit() const { return quit_; }
    // The back key (Escape, Android back) is held down in this frame.
    bool isBackKeyDown() const { return backKey_; }
    void setBackKeyDown(bool down) { backKey_ = down; }
    // The system language ("English", "Chinese", "ChineseSimplified", ...).
    const std::string& systemLanguage() const { return language_; }
    // Screen kept awake: the game asks for it; a backend may honour it.
    void setKeepScreenOn(bool on) { keepScreenOn_ = on; }
    bool keepScreenOn() const { return keepScreenOn_; }

    // --- scenes ---
    // Loads data/scenes/<name>.json, replacing every object not kept by dontDestroyOnLoad.
    // Throws fb::Error naming the file, the object path and the problem.
    void loadScene(const std::string& name);
    // Loads over the next frames; the new scene replaces the old only once activation is allowed.
    // The handle stays valid after the load ends (done, or failed with its error).
    std::shared_ptr<SceneLoad> loadSceneAsync(const std::string& name);
    const std::string& activeScene() const { return activeScene_; }
    // Why the last scene loaded over frames could not be built ("" while none failed).
    const std::string& sceneError() const { return sceneError_; }

    // --- services ---
    Random& random() { return random_; }
    Log& log() { return log_; }
    Invoker& invoker() { return *invoker_; }
    Tweens& tweens() { return *tweens_; }
    Physics& physics() { return *physics_; }
    EventSystem& events() { return *events_; }
    Pool& pool() { return *pool_; }
    SaveFiles& saves() { return *saves_; }
    // The settings of this device (battery saver, log size), beside the save files.
    Settings& settings() { return *settings_; }
    LocalClock& clock() { return *clock_; }
    Localization& localization() { return *localization_; }
    AudioDevice& audio() { return *audio_; }
    void setAudioDevice(std::unique_ptr<AudioDevice> device);
    // How the player exports and imports a save; nullptr when the front end set none.
    SaveExchange* saveExchange() { return saveExchange_.get(); }
    void setSaveExchange(std::unique_ptr<SaveExchange> exchange);
    ComponentRegistry& registry() { return *registry_; }
    // The data files read so far (a cache that keeps nothing unless the config shares one).
    DataCache& dataCache() const { return *dataCache_; }
    // Ads, analytics, cloud store and game services.
    Services& services() { return *services_; }

    // Called by Object and Component; not for game code.
    void componentAdded(Component& component);
    void objectActivated(Object& object);
    void objectDeactivated(Object& object);
    void rootsChanged(Object& object, Object* oldParent);
    // Lifecycle calls nest; destruction asked for inside them waits until the outermost returns.
    void beginLifecycle();
    void endLifecycle();

private:
    friend class SceneLoad;
    friend class SceneLoader;
    friend class SceneBuilder;
    // An inactive object outside the scene tree, for loaders that place it later.
    Object& createDetached(std::string name, Object* parent);
    struct Slot {
        std::unique_ptr<Object> object;
        uint32_t generation = 0;
    };
    void enableComponent(Component& c);
    void disableComponent(Component& c);
    void runStarts();
    void runUpdates();
    void addUpdatable(Component& c);
    void flushDestroyed();
    void tellActiveComponents(const std::function<void(Component&)>& tell);
    void destroyNow(Object& object);
    void releaseSlot(Object& object);
    Object& cloneTree(const Object& original, Object* parent, std::unordered_map<uint32_t, Object*>& map);
    void replaceScene(std::vector<Object*> newRoots, const std::string& name);
    void runFrameEnd();

    EngineConfig config_;
    Log log_;
    Random random_;
    Time time_;
    std::string language_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    std::vector<Object*> roots_;
    size_t liveObjects_ = 0;
    uint64_t nextComponentId_ = 1;
    std::unordered_map<uint64_t, Component*> components_;
    // A few well-known instances, looked up thousands of times a second: a short list searched
    // by the address of the type's information is cheaper than hashing its name.
    struct Singleton {
        const std::type_info* type;
        uint64_t id;
    };
    std::vector<Singleton> singletons_;
    std::vector<Singleton>::iterator findSingleton(const std::type_info& type);
    std::vector<Singleton>::const_iterator findSingleton(const std::type_info& type) const;
    std::vector<uint64_t> pendingStart_;
    std::vector<Component*> updatable_; // components that asked for update(), in order; null = destroyed
    size_t updatableHoles_ = 0;         // nulls in updatable_, closed after the next updates
    std::vector<ObjectRef> toDestroy_;
    std::vector<std::function<void()>> frameEnd_;
    bool inFrame_ = false;
    int lifecycleDepth_ = 0;
    bool paused_ = false;
    bool quit_ = false;
    bool backKey_ = false;
    bool keepScreenOn_ = false;
    std::string activeScene_;
    std::string sceneError_;
    std::pair<std::vector<Object*>, std::string> pendingScene_;
    bool hasPendingScene_ = false;
    std::vector<std::function<void()>> betweenFrames_;

    std::unique_ptr<Invoker> invoker_;
    std::unique_ptr<Tweens> tweens_;
    std::unique_ptr<Physics> physics_;
    std::unique_ptr<EventSystem> events_;
    std::unique_ptr<Pool> pool_;
    std::unique_ptr<SaveFiles> saves_;
    std::unique_ptr<Settings> settings_;
    std::unique_ptr<LocalClock> clock_;
    std::unique_ptr<Localization> localization_;
    std::unique_ptr<AudioDevice> audio_;
    std::unique_ptr<SaveExchange> saveExchange_;
    std::unique_ptr<ComponentRegistry> registry_;
    std::shared_ptr<DataCache> dataCache_;
    std::unique_ptr<Services> services_;
    std::shared_ptr<SceneLoad> sceneLoad_;
};

} // namespace fb

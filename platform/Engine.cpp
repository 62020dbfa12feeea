#include "platform/Engine.h"

#include "platform/Audio.h"
#include "platform/ComponentRegistry.h"
#include "platform/DataCache.h"
#include "platform/DateTime.h"
#include "platform/Error.h"
#include "platform/EventSystem.h"
#include "platform/Invoker.h"
#include "platform/Localization.h"
#include "platform/Physics.h"
#include "platform/Pool.h"
#include "platform/SaveExchange.h"
#include "platform/SaveFiles.h"
#include "platform/SceneLoader.h"
#include "platform/Services.h"
#include "platform/Settings.h"
#include "platform/StandardComponents.h"
#include "platform/Tweens.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <span>
#include <utility>

namespace fb {
namespace {

// The ids of an object's components as they are when taken, for lifecycle calls that may add or
// remove components; the few most objects have stay on the stack.
class ComponentIds {
public:
    explicit ComponentIds(const Object& object) {
        const auto& components = object.components();
        uint64_t* ids =
            components.size() <= few_.size() ? few_.data() : (more_.resize(components.size()), more_.data());
        for (size_t i = 0; i < components.size(); ++i) ids[i] = components[i]->id();
        all_ = {ids, components.size()};
    }
    std::span<const uint64_t> all() const { return all_; }

private:
    std::array<uint64_t, 8> few_;
    std::vector<uint64_t> more_;
    std::span<const uint64_t> all_;
};

// "zh_CN.UTF-8" -> "ChineseSimplified"; anything else we have no table for reads as English.
std::string languageFromEnvironment() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        // The first variable that is set and not empty decides alone: LC_ALL=en_US gives English
        // even when LANG is zh_CN.
        if (!value || !*value) continue;
        std::string v = value;
        // Must come before the general zh test, which would also match these two and give
        // Simplified.
        if (v.rfind("zh_TW", 0) == 0 || v.rfind("zh_HK", 0) == 0) return "ChineseTraditional";
        if (v.rfind("zh", 0) == 0) return "ChineseSimplified";
        return "English";
    }
    return "English";
}

// Maps references inside a cloned tree to their counterparts in the clone.
class CloneRefs : public RefContext {
public:
    CloneRefs(Engine& engine, const std::unordered_map<uint32_t, Object*>& objects,
              const std::unordered_map<uint64_t, uint64_t>& components)
        : engine_(engine), objects_(objects), components_(components) {}
    // Cloning copies field values directly, so a path lookup here is answered with an error.
    Object* resolve(std::string_view, std::string& error) override {
        error = "no paths while cloning";
        return nullptr;
    }
    uint64_t componentOn(Object*, bool (*)(Component*)) override { return 0; }
    std::string pathOf(ObjectRef) override { return {}; }
    std::string pathOfComponent(uint64_t) override { return {}; }
    // A reference to an object inside the cloned tree moves to its copy; one that points outside
    // the tree, or no longer resolves, stays as it is. A cloned button thus refers to its own
    // cloned label but still to the shared panel elsewhere.
    ObjectRef remap(ObjectRef ref) override {
        Object* original = engine_.get(ref);
        if (!original) return ref;
        auto it = objects_.find(original->ref().index);
        return it == objects_.end() ? ref : it->second->ref();
    }
    // The same rule for component ids: unknown ids are kept.
    uint64_t remapComponent(uint64_t id) override {
        auto it = components_.find(id);
        return it == components_.end() ? id : it->second;
    }

private:
    Engine& engine_;
    const std::unordered_map<uint32_t, Object*>& objects_;
    const std::unordered_map<uint64_t, uint64_t>& components_;
};

} // namespace

Engine::Engine(EngineConfig config) : config_(std::move(config)), random_(config_.seed) {
    log_.setEcho(config_.logToStderr);
    language_ = config_.language.empty() ? languageFromEnvironment() : config_.language;
    invoker_ = std::make_unique<Invoker>(*this);
    tweens_ = std::make_unique<Tweens>(*this);
    physics_ = std::make_unique<Physics>(*this);
    events_ = std::make_unique<EventSystem>(*this);
    pool_ = std::make_unique<Pool>(*this);
    saves_ = std::make_unique<SaveFiles>(config_.saveDir, log_);
    saves_->setBackgroundCommits(config_.backgroundSaves);
    settings_ = std::make_unique<Settings>(*saves_, log_);
    clock_ = std::make_unique<LocalClock>();
    dataCache_ = config_.dataCache ? config_.dataCache : std::make_shared<DataCache>(false);
    localization_ = std::make_unique<Localization>(config_.dataDir, language_, log_, dataCache_.get());
    audio_ = std::make_unique<SilentAudioDevice>();
    registry_ = std::make_unique<ComponentRegistry>();
    registerStandardComponents(*registry_);
    if (config_.registerComponents) config_.registerComponents(*registry_);
    services_ = std::make_unique<Services>();
    slots_.emplace_back(); // slot 0 is never used, so an empty ObjectRef never resolves
}

Engine::~Engine() {
    // Tear down the tree without lifecycle calls into a half-destroyed engine.
    sceneLoad_.reset();
    for (auto& slot : slots_)
        if (slot.object) slot.object->destroyed_ = true;
    // These tables hold raw pointers into the objects, so they are emptied before the slots that
    // own the objects.
    components_.clear();
    updatable_.clear();
    slots_.clear();
}

void Engine::setAudioDevice(std::unique_ptr<AudioDevice> device) { audio_ = std::move(device); }

void Engine::setSaveExchange(std::unique_ptr<SaveExchange> exchange) { saveExchange_ = std::move(exchange); }

// ---------------------------------------------------------------- objects

Object& Engine::createObject(std::string name, Object* parent) {
    uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    // Each use of a slot gets a new generation. If slot 5 was handed out with generation 1, freed
    // and reused with 2, an old reference {5, 1} no longer matches.
    ++slot.generation;
    // Generation 0 is not handed out, even when the counter wraps around.
    if (slot.generation == 0) ++slot.generation;
    slot.object.reset(new Object(*this, ObjectRef{index, slot.generation}, std::move(name)));
    Object& object = *slot.object;
    ++liveObjects_;
    if (parent) {
        object.parent_ = parent;
        parent->children_.push_back(&object);
        object.propagateActive(parent->activeInHierarchy_);
    } else {
        roots_.push_back(&object);
        object.propagateActive(true);
    }
    return object;
}

Object* Engine::find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (Object* root : roots_) {
        // Root names need not be unique: when the rest of the path is not found under one match,
        // the search goes on to the next. For "A/B" the head is "A" and the rest "B"; without a
        // slash the head is the whole path.
        if (root->name() != head) continue;
        if (slash == std::string_view::npos) return root;
        if (Object* found = root->find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

Object& Engine::createDetached(std::string name, Object* parent) {
    Object& object = createObject(std::move(name), nullptr);
    // createObject has just put the object at the end of the roots, so removing the last entry
    // takes it out again.
    roots_.pop_back();
    // While this is false, componentAdded runs no hooks. Whoever attaches the object must later
    // call propagateActive to wake the tree.
    object.activeInHierarchy_ = false;
    object.parent_ = parent;
    if (parent) parent->children_.push_back(&object);
    return object;
}

Object& Engine::cloneTree(const Object& original, Object* parent, std::unordered_map<uint32_t, Object*>& map) {
    // Build the copy detached and inactive, so no lifecycle call sees a half-built clone.
    Object& copy = createDetached(original.name(), parent);
    copy.tag_ = original.tag_;
    // The object's own switch is copied, not its state in the hierarchy, so a switched-off child
    // stays off in the clone.
    copy.active_ = original.active_;
    copy.blocksRaycasts_ = original.blocksRaycasts_;
    copy.localPosition_ = original.localPosition_;
    copy.localRotation_ = original.localRotation_;
    copy.localScale_ = original.localScale_;
    copy.rect_ = original.rect_;
    // Keyed by the original's slot index, which is how CloneRefs looks objects up.
    map[original.ref().index] = &copy;
    for (Object* child : original.children_) cloneTree(*child, &copy, map);
    return copy;
}

Object& Engine::instantiate(const Object& original, Object* parent) {
    std::unordered_map<uint32_t, Object*> objects;
    // Cloned without a parent and attached at the end. This also lets a copy be placed under a
    // descendant of the original without the walk running into the copy itself.
    Object& copy = cloneTree(original, nullptr, objects);
    // Components after the whole tree exists, then references remapped into the clone.
    std::unordered_map<uint64_t, uint64_t> componentIds;
    std::vector<Component*> added;
    std::vector<std::pair<const Object*, Object*>> pairs;
    for (auto& [index, clone] : objects) pairs.emplace_back(slots_[index].object.get(), clone);
    for (auto& [from, to] : pairs) {
        for (auto& c : from->components_) {
            std::unique_ptr<Component> cc = c->clone();
            // Component's copy constructor leaves owner and id unset, so they are filled in here.
            cc->object_ = to;
            cc->id_ = nextComponentId_++;
            componentIds[c->id_] = cc->id_;
            components_[cc->id_] = cc.get();
            // The clone inherits the wish for updates but not a place in the update list.
            if (cc->updates_) addUpdatable(*cc);
            added.push_back(cc.get());
            to->components_.push_back(std::move(cc));
        }
    }
    CloneRefs refs(*this, objects, componentIds);
    Fields remap = Fields::remapping(refs);
    // Done only when both maps are complete, since a field may refer to a component that was
    // cloned later than its own.
    for (Component* c : added) c->fields(remap);
    // Now place it; activation runs awake/onEnable in tree order.
    copy.parent_ = parent;
    if (parent)
        parent->children_.push_back(&copy);
    else
        roots_.push_back(&copy);
    // A world clone starts where its template is; a UI clone keeps the template's anchored position.
    if (!copy.isUi()) copy.setWorldPosition(original.worldPosition());
    // The first moment hooks can run: the copy is linked, placed and its references point to the
    // right targets.
    copy.propagateActive(parent ? parent->activeInHierarchy_ : true);
    return copy;
}

void Engine::destroy(Object& object) {
    if (object.destroyed_) return;
    // Inside a frame or a lifecycle call the caller may still be running on that object: defer.
    if (!inFrame_ && lifecycleDepth_ == 0) return destroyImmediate(object);
    // Switched off at once, though its memory stays valid until the flush.
    object.setActive(false);
    // Queued as a reference, not a pointer: if the object is queued twice or goes with its parent
    // first, the later lookup finds nothing.
    toDestroy_.push_back(object.ref());
}

void Engine::destroyImmediate(Object& object) {
    if (object.destroyed_) return;
    // onDisable/onDestroy handlers that destroy other objects get them at the end of this call.
    beginLifecycle();
    // Done while the object is still linked into the tree, so onDisable handlers can still reach
    // its parent.
    if (object.activeInHierarchy_) object.setActive(false);
    if (object.parent_) {
        auto& siblings = object.parent_->children_;
        // Only the top of the destroyed subtree is unlinked; its descendants disappear along with
        // their parents' lists.
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &object), siblings.end());
        object.parent_ = nullptr;
    } else {
        roots_.erase(std::remove(roots_.begin(), roots_.end(), &object), roots_.end());
    }
    destroyNow(object);
    endLifecycle();
}

void Engine::destroyNow(Object& object) {
    object.destroyed_ = true;
    for (Object* child : object.children_) destroyNow(*child);
    for (auto& c : object.components_) {
        if (c->awoken_) c->onDestroy();
        invoker_->cancelAll(c->id_);
        components_.erase(c->id_);
        if (c->updateSlot_ < updatable_.size() && updatable_[c->updateSlot_] == c.get()) {
            updatable_[c->updateSlot_] = nullptr;
            ++updatableHoles_;
        }
    }
    std::erase_if(singletons_, [this](const Singleton& s) { return !components_.count(s.id); });
    releaseSlot(object);
}

void Engine::releaseSlot(Object& object) {
    uint32_t index = object.ref().index;
    --liveObjects_;
    freeSlots_.push_back(index);
    // Frees the object, so the index was copied beforehand and the reference must not be used
    // afterwards.
    slots_[index].object.reset();
}

void Engine::dontDestroyOnLoad(Object& object) {
    Object* root = &object;
    while (root->parent_) root = root->parent_;
    // Marked on the root, because replaceScene looks at roots alone when it decides what survives.
    root->persistent_ = true;
}

void Engine::flushDestroyed() {
    // Objects destroyed by onDisable/onDestroy calls of this flush are taken in the same loop.
    ++lifecycleDepth_;
    while (!toDestroy_.empty()) {
        std::vector<ObjectRef> pending;
        // Swapping empties the queue, so handlers can add to it without changing the vector being
        // walked.
        pending.swap(toDestroy_);
        for (ObjectRef ref : pending)
            if (Object* object = get(ref)) destroyImmediate(*object);
    }
    --lifecycleDepth_;
}

// ---------------------------------------------------------------- components

void Engine::componentAdded(Component& c) {
    c.id_ = nextComponentId_++;
    components_[c.id_] = &c;
    if (c.updates_) addUpdatable(c);
    // On an inactive object even awake waits, until objectActivated comes by.
    if (c.object().activeInHierarchy()) enableComponent(c);
}

// Brings a component as far as its state allows: awake once in its life, onEnable at each switch
// to enabled, and a queued start if it has not started. A disabled component on an active object
// still gets awake.
void Engine::enableComponent(Component& c) {
    beginLifecycle();
    if (!c.awoken_) {
        // Flags are set before the hook they guard, so a nested activation does not run the hook
        // twice.
        c.awoken_ = true;
        c.awake();
        // awake may have deactivated its object or destroyed it (deferred until the call returns)
        if (!c.object().activeInHierarchy() || c.object().isDestroyed()) return endLifecycle();
    }
    // enabled_ is read after awake, which may have switched the component off.
    if (c.enabled_ && !c.enabledCalled_) {
        c.enabledCalled_ = true;
        c.onEnable();
        // Queued by id, since the component may be gone by the time starts run.
        if (!c.started_) pendingStart_.push_back(c.id_);
    }
    endLifecycle();
}

void Engine::beginLifecycle() { ++lifecycleDepth_; }

void Engine::endLifecycle() {
    // Only the outermost hook flushes, and only outside a frame; step() flushes for itself.
    if (--lifecycleDepth_ == 0 && !inFrame_ && !toDestroy_.empty()) flushDestroyed();
}

void Engine::disableComponent(Component& c) {
    if (c.enabledCalled_) {
        // Cleared first, so that a nested disable does not call onDisable again.
        c.enabledCalled_ = false;
        beginLifecycle();
        c.onDisable();
        endLifecycle();
    }
}

void Engine::objectActivated(Object& object) {
    // Snapshot: a lifecycle call may add components.
    ComponentIds ids(object);
    for (uint64_t id : ids.all()) {
        Component* c = component(id);
        if (!c || !object.activeInHierarchy_) return;
        enableComponent(*c);
    }
}

void Engine::objectDeactivated(Object& object) {
    ComponentIds ids(object);
    for (uint64_t id : ids.all())
        if (Component* c = component(id)) disableComponent(*c);
}

std::vector<Engine::Singleton>::const_iterator Engine::findSingleton(const std::type_info& type) const {
    // The same type's information is one object in one program; names compare only across
    // libraries that each have a copy.
    auto it = std::find_if(singletons_.begin(), singletons_.end(), [&](const Singleton& s) { return s.type == &type; });
    if (it != singletons_.end()) return it;
    return std::find_if(singletons_.begin(), singletons_.end(), [&](const Singleton& s) { return *s.type == type; });
}

std::vector<Engine::Singleton>::iterator Engine::findSingleton(const std::type_info& type) {
    return singletons_.begin() + (std::as_const(*this).findSingleton(type) - singletons_.cbegin());
}

void Engine::rootsChanged(Object& object, Object* oldParent) {
    // Called after parent_ has changed, so the old parent has to be passed in. An object that
    // becomes a root goes to the end of the list.
    if (!oldParent) roots_.erase(std::remove(roots_.begin(), roots_.end(), &object), roots_.end());
    if (!object.parent_) roots_.push_back(&object);
}

// ---------------------------------------------------------------- frames

void Engine::runStarts() {
    // Starts queued by components enabled during these starts run in the same pass.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = component(pendingStart_[i]);
        // A component switched off before its start is dropped here, but started_ stays false, so
        // the next enabling queues it again.
        if (!c || c->started_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        c->start();
    }
    pendingStart_.clear();
}

void Engine::addUpdatable(Component& c) {
    // Remembering the place lets destroyNow clear the entry without a search.
    c.updateSlot_ = updatable_.size();
    updatable_.push_back(&c);
}

void Engine::runUpdates() {
    // Components added during updates start next frame. A component destroyed during the pass
    // leaves a null in its slot, so the list is walked by index and read afresh each time.
    size_t count = updatable_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = updatable_[i];
        if (c && c->started_ && c->isActiveAndEnabled()) c->update();
    }
    // Most frames destroy nothing: the list is closed up only when it has holes.
    if (updatableHoles_ == 0) return;
    updatableHoles_ = 0;
    size_t kept = 0;
    for (size_t i = 0; i < updatable_.size(); ++i) {
        Component* c = updatable_[i];
        if (!c) continue;
        c->updateSlot_ = kept;
        updatable_[kept++] = c;
    }
    updatable_.resize(kept);
}

void Engine::atFrameEnd(std::function<void()> call) {
    if (inFrame_)
        frameEnd_.push_back(std::move(call));
    else
        call();
}

void Engine::runFrameEnd() {
    for (size_t i = 0; i < frameEnd_.size(); ++i) {
        std::function<void()> call = std::move(frameEnd_[i]); // a call may queue more
        call();
    }
    frameEnd_.clear();
}

void Engine::step(double dt) {
    inFrame_ = true;
    time_.unscaledDeltaTime = static_cast<float>(dt);
    time_.deltaTime = static_cast<float>(dt * time_.timeScale);
    time_.unscaledTime += dt;
    time_.time += time_.deltaTime;
    ++time_.frameCount;

    if (sceneLoad_) {
        sceneLoad_->step();
        if (sceneLoad_->isDone()) sceneLoad_.reset();
    }
    runStarts();
    events_->process();
    runUpdates();
    invoker_->runDue(time_.time);
    tweens_->update(time_.deltaTime, time_.unscaledDeltaTime);
    physics_->step(time_.deltaTime);
    services_->update(time_.unscaledDeltaTime);
    runFrameEnd();
    runStarts();
    flushDestroyed();
    if (hasPendingScene_) {
        hasPendingScene_ = false;
        auto [built, name] = std::move(pendingScene_);
        replaceScene(std::move(built), name);
    }
    inFrame_ = false;
    // An action may ask for another boundary: that one waits for the next frame's end.
    std::vector<std::function<void()>> actions;
    actions.swap(betweenFrames_);
    for (auto& action : actions) action();
}

void Engine::runBetweenFrames(std::function<void()> action) {
    if (inFrame_ || lifecycleDepth_ > 0)
        betweenFrames_.push_back(std::move(action));
    else
        action();
}

// ---------------------------------------------------------------- application events

void Engine::tellActiveComponents(const std::function<void(Component&)>& tell) {
    // In creation order; by id, since a handler may create or destroy components.
    std::vector<uint64_t> ids;
    for (auto& [id, c] : components_) ids.push_back(id);
    // Ids are given out in rising order, so sorting them gives the order of creation. Components
    // created by a handler are not in the list and are not told.
    std::sort(ids.begin(), ids.end());
    for (uint64_t id : ids)
        if (Component* c = component(id); c && c->isActiveAndEnabled()) tell(*c);
}

void Engine::setApplicationPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    // Handlers run before the wait, so that saves they make are waited for too.
    tellActiveComponents([paused](Component& c) { c.onApplicationPause(paused); });
    // A paused app may be killed without another word: what it saved must be on disk first.
    if (paused) saves_->waitForCommits();
}

void Engine::quit() {
    // The handlers are told once, however often quit is called.
    if (quit_) return;
    quit_ = true;
    tellActiveComponents([](Component& c) { c.onApplicationQuit(); });
    saves_->waitForCommits();
}

// ---------------------------------------------------------------- scenes

void Engine::replaceScene(std::vector<Object*> newRoots, const std::string& name) {
    // A copy, because destroyImmediate removes entries from roots_.
    std::vector<Object*> old = roots_;
    for (Object* root : old)
        if (!root->persistent_) destroyImmediate(*root);
    // Set before the new roots wake, so their awake hooks already see the new scene name.
    activeScene_ = name;
    for (Object* root : newRoots) {
        roots_.push_back(root);
        root->propagateActive(true);
    }
}

void Engine::loadScene(const std::string& name) {
    // Built before the old scene is touched, so if building throws, the current scene stays.
    std::vector<Object*> built = SceneLoader::build(*this, SceneLoader::sceneFile(*this, name));
    // During a frame the caller may be one of the objects the new scene replaces: swap at its end.
    if (inFrame_) {
        pendingScene_ = {std::move(built), name};
        hasPendingScene_ = true;
    } else {
        replaceScene(std::move(built), name);
    }
}

std::shared_ptr<SceneLoad> Engine::loadSceneAsync(const std::string& name) {
    // The engine's share is what step() advances each frame and drops once it is done; the
    // caller's share keeps the handle usable after that.
    sceneLoad_ = std::make_shared<SceneLoad>(*this, name);
    return sceneLoad_;
}

} // namespace fb

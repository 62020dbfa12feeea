// Base of every behaviour attached to a scene object. The engine calls the lifecycle hooks in this
// order: awake (when the object first becomes active), onEnable, start (before the component's
// first frame), update (every frame, only for components that ask for it), onDisable, onDestroy.
// Methods registered by name can be called later with invoke/invokeRepeating, from button
// bindings in scene files and from animation events.
#pragma once

#include "platform/Fields.h"
#include "platform/Graphic.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace fb {

class Engine;
class Object;
class Collider;
class PointerHandler;

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    // A clone copies the fields and the method table, never the owner or the id.
    Component(const Component& other) : methods_(other.methods_), enabled_(other.enabled_), updates_(other.updates_) {}
    Component& operator=(const Component&) = delete;

    // The type name used in scene files and messages.
    virtual const char* typeName() const = 0;
    virtual std::unique_ptr<Component> clone() const = 0;
    // Lists the fields that scene files may set, in declaration order.
    virtual void fields(Fields&) {}
    // This component as something drawn with a colour, or nullptr; cheaper than a cross-cast in
    // per-frame code such as fades.
    virtual Graphic* graphic() { return nullptr; }
    // This component as a receiver of pointer events, or nullptr; the hit test and the event
    // delivery ask every component on the pointer's path, where a cross-cast would cost hundreds
    // of instructions.
    virtual PointerHandler* pointerHandler() { return nullptr; }
    // One address per component class made with ComponentOf (its classKind()), or nullptr:
    // recognises a component's exact class with one comparison (componentCast).
    virtual const void* kind() const { return nullptr; }
    // Checks what can only be checked once every field of the scene is read (a button's binding to
    // a method of another component); throws fb::Error naming the problem. Scene loading calls it.
    virtual void validate() const {}

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    // A trigger collider of another object started or stopped touching one of this object's.
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    // The application went to the background (true) or came back (false).
    virtual void onApplicationPause(bool) {}
    virtual void onApplicationQuit() {}

    Object& object() const { return *object_; }
    Engine& engine() const;
    uint64_t id() const { return id_; }
    template <class T> ComponentRef<T> refAs() { return {id_}; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const; // defined in Object.h, which knows the object
    bool wantsUpdate() const { return updates_; }

    // Calls a registered method by name after `delay` seconds of game time.
    void invoke(std::string_view method, double delay);
    // Calls it after `delay`, then every `interval` seconds until cancelled.
    void invokeRepeating(std::string_view method, double delay, double interval);
    // Cancels pending calls of one method, or of every method of this component.
    void cancelInvoke(std::string_view method);
    void cancelInvoke();
    bool isInvoking(std::string_view method) const;
    bool isInvoking() const;
    // Seconds of game time until each pending call of the method, soonest first (empty: none).
    std::vector<double> invokeTimesLeft(std::string_view method) const;
    // Calls a registered method now.
    void call(std::string_view method);
    bool hasMethod(std::string_view method) const;

protected:
    // Registers a method that may be called by name (delayed calls, buttons, animation events).
    template <class D> void method(std::string name, void (D::*fn)()) {
        methods_.emplace_back(std::move(name), [fn](Component& self) { (static_cast<D&>(self).*fn)(); });
    }
    // Asks for update() every frame.
    void setUpdates(bool updates) { updates_ = updates; }

private:
    friend class Engine;
    friend class Object;
    friend class Invoker;
    using Method = std::function<void(Component&)>;
    const Method* findMethod(std::string_view name) const;
    const Method& requireMethod(std::string_view name) const;

    Object* object_ = nullptr;
    uint64_t id_ = 0;
    std::vector<std::pair<std::string, Method>> methods_;
    bool enabled_ = true;
    bool updates_ = false;
    size_t updateSlot_ = SIZE_MAX; // place in the engine's update list
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false; // onEnable ran without a matching onDisable
};

// Supplies typeName() and clone() for a component class:
//     class Image : public ComponentOf<Image> { public: static constexpr const char* kTypeName = "Image"; };
template <class Derived, class Base = Component> class ComponentOf : public Base {
public:
    using Base::Base;
    // The class whose kind() this is: a class derived further has the kind of its ComponentOf.
    using KindOwner = Derived;
    static const void* classKind() { return &kKind; }
    const void* kind() const override { return &kKind; }
    const char* typeName() const override { return Derived::kTypeName; }
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
    Graphic* graphic() override {
        if constexpr (std::is_base_of_v<Graphic, Derived>)
            return static_cast<Derived*>(this);
        else
            return nullptr;
    }
    PointerHandler* pointerHandler() override {
        if constexpr (std::is_base_of_v<PointerHandler, Derived>)
            return static_cast<Derived*>(this);
        else
            return nullptr;
    }

private:
    static constexpr char kKind = 0;
};

// The component as a T, or nullptr. A final T is recognised by its exact class: by its kind when
// it is made with ComponentOf<T>, a compare of two addresses, else by its type_info, which
// compares names. A failed cross-cast search through a component with several bases costs
// hundreds of instructions, and the layout and drawing passes ask every component of every
// object every frame.
template <class T> T* componentCast(Component* c) {
    if constexpr (std::is_final_v<T>) {
        if constexpr (requires { typename T::KindOwner; } && std::is_same_v<typename T::KindOwner, T>)
            return c && c->kind() == T::classKind() ? static_cast<T*>(c) : nullptr;
        else
            return c && typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
    } else {
        return dynamic_cast<T*>(c);
    }
}
template <class T> const T* componentCast(const Component* c) { return componentCast<T>(const_cast<Component*>(c)); }

} // namespace fb

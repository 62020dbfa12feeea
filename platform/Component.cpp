/*
 * Switches components on and off, and looks up and calls their methods by name. Delayed calls are
 * kept by the engine's invoker under the component's id, and the calls here only forward to it.
 * Whatever reaches the engine goes through the owning object, so it needs a component that is
 * already attached.
 */
#include "platform/Component.h"

#include "platform/Engine.h"
#include "platform/Error.h"
#include "platform/Invoker.h"

namespace fb {

Engine& Component::engine() const { return object_->engine(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Without an owner or under an inactive object only the flag changes, and no hook runs here.
    if (!object_ || !object_->activeInHierarchy()) return;
    if (enabled) {
        engine().objectActivated(*object_); // runs awake/onEnable for this component as needed
    } else if (enabledCalled_) {
        // Cleared before the hook runs, so the state is already settled if onDisable itself calls
        // setEnabled.
        enabledCalled_ = false;
        onDisable();
    }
}

const Component::Method* Component::findMethod(std::string_view name) const {
    // If a name was registered twice, the first registration is the one found.
    for (auto& [n, fn] : methods_)
        if (n == name) return &fn;
    return nullptr;
}

const Component::Method& Component::requireMethod(std::string_view name) const {
    if (const Method* fn = findMethod(name)) return *fn;
    std::string where = object_ ? " on '" + object_->path() + "'" : "";
    throw Error(std::string(typeName()) + where + " has no method '" + std::string(name) +
                "' that can be called by name; register it with method() in its constructor");
}

bool Component::hasMethod(std::string_view name) const { return findMethod(name) != nullptr; }

void Component::call(std::string_view name) {
    const Method& fn = requireMethod(name);
    Method copy = fn; // the method may change this component's method table
    copy(*this);
}

void Component::invoke(std::string_view name, double delay) { engine().invoker().schedule(*this, name, delay, -1); }

void Component::invokeRepeating(std::string_view name, double delay, double interval) {
    engine().invoker().schedule(*this, name, delay, interval);
}

void Component::cancelInvoke(std::string_view name) {
    // Throws for an unregistered name, so a misspelling is not mistaken for a method with nothing
    // pending.
    requireMethod(name);
    engine().invoker().cancel(id_, name);
}

void Component::cancelInvoke() { engine().invoker().cancelAll(id_); }

bool Component::isInvoking(std::string_view name) const {
    requireMethod(name);
    return engine().invoker().isPending(id_, name);
}

std::vector<double> Component::invokeTimesLeft(std::string_view method) const {
    requireMethod(method);
    return engine().invoker().timesLeft(id_, method, engine().time().time);
}

bool Component::isInvoking() const { return engine().invoker().isPending(id_); }

} // namespace fb

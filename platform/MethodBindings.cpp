/*
 * Resolves a binding from its object ref and method name on every use, so no component pointer is
 * kept between calls. check stops with an exception at the first binding it cannot resolve, while
 * call logs such a binding and goes on. Both pick the component through receiver, so they agree on
 * who would get the call.
 */
#include "platform/MethodBindings.h"

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Error.h"

namespace fb {
namespace {

Component* receiver(Object& target, const std::string& method) {
    for (auto& c : target.components())
        if (c->hasMethod(method)) return c.get();
    return nullptr;
}

// Builds the shared start of the messages, such as Button on 'Canvas/menu': onClick[0] calls
// 'open'; the callers append what went wrong.
std::string describe(const Component& owner, const char* list, size_t index, const MethodBinding& b) {
    return std::string(owner.typeName()) + " on '" + owner.object().path() + "': " + list + "[" +
           std::to_string(index) + "] calls '" + b.method + "'";
}

} // namespace

void MethodBindings::check(const Component& owner, const char* list) const {
    Engine& engine = owner.engine();
    for (size_t i = 0; i < entries_.size(); ++i) {
        const MethodBinding& b = entries_[i];
        Object* target = engine.get(b.target);
        if (!target)
            throw Error(describe(owner, list, i, b) + " on no object (\"target\" is missing or names nothing)");
        if (!receiver(*target, b.method))
            throw Error(describe(owner, list, i, b) + " on '" + target->path() +
                        "', but no component there registered a method of that name");
    }
}

void MethodBindings::call(const Component& owner, const char* list) const {
    Engine& engine = owner.engine();
    // A call may change this list (a handler rebinding the button): walk a copy.
    std::vector<MethodBinding> calls = entries_;
    for (size_t i = 0; i < calls.size(); ++i) {
        const MethodBinding& b = calls[i];
        // Looked up only when its turn comes, because an earlier call in this loop may have
        // destroyed the target or its component.
        Object* target = engine.get(b.target);
        Component* c = target ? receiver(*target, b.method) : nullptr;
        if (!c) {
            engine.log().error(describe(owner, list, i, b) +
                               (target ? " on '" + target->path() + "', which no longer has it"
                                       : " on an object that no longer exists"));
            continue;
        }
        c->call(b.method);
    }
}

} // namespace fb

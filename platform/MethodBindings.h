// Calls set up in a scene file, {"target": path, "method": name}: each calls the method of that
// name on the first component of the target object that registered it. Buttons (onClick) and
// toggles (onValueChanged) hold a list of them.
#pragma once

#include "platform/Fields.h"
#include "platform/Handles.h"

#include <string>
#include <vector>

namespace fb {

class Component;

struct MethodBinding {
    ObjectRef target;
    std::string method;
    void fields(Fields& f) { f("target", target)("method", method); }
};

class MethodBindings {
public:
    std::vector<MethodBinding>& entries() { return entries_; }
    const std::vector<MethodBinding>& entries() const { return entries_; }
    void add(ObjectRef target, std::string method) { entries_.push_back({target, std::move(method)}); }
    // Throws fb::Error naming the owner, the list, the target and the method for a binding whose
    // target is missing or has no component that registered the method. `list` is "onClick", ...
    void check(const Component& owner, const char* list) const;
    // Calls every binding in order. A target destroyed since, or one that lost the method, is
    // logged as an error and skipped: the game goes on.
    void call(const Component& owner, const char* list) const;

private:
    std::vector<MethodBinding> entries_;
};

} // namespace fb

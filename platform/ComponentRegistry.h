// The component types that scene files may name, by type name. The engine registers its own
// widgets and helpers; the game registers its components at start-up.
#pragma once

#include "platform/Component.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fb {

class ComponentRegistry {
public:
    template <class T> void add() {
        factories_[T::kTypeName] = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    }
    bool has(const std::string& typeName) const { return factories_.count(typeName) != 0; }
    // A new component of the named type, or nullptr for an unknown name.
    std::unique_ptr<Component> create(const std::string& typeName) const {
        auto it = factories_.find(typeName);
        return it == factories_.end() ? nullptr : it->second();
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (auto& [name, factory] : factories_) out.push_back(name);
        return out;
    }

private:
    std::map<std::string, std::function<std::unique_ptr<Component>()>> factories_;
};

} // namespace fb

// Handles to scene objects and components that stay safe across time: a handle whose object or
// component has been destroyed resolves to nothing instead of freed memory.
#pragma once

#include <cstdint>

namespace fb {

// A scene object: its slot in the engine and the slot's generation when the handle was taken.
struct ObjectRef {
    uint32_t index = 0;
    uint32_t generation = 0; // 0 never names a live object
    bool empty() const { return generation == 0; }
    friend bool operator==(ObjectRef, ObjectRef) = default;
};

// A component of type T, by the engine-wide id of the component (0 is none).
template <class T> struct ComponentRef {
    uint64_t id = 0;
    bool empty() const { return id == 0; }
    friend bool operator==(ComponentRef, ComponentRef) = default;
};

} // namespace fb

// Reads or writes an enumeration field stored as its integer value, and reports a value outside
// 0..count-1 as a scene file problem (naming the file, the object and the field) instead of
// letting it through.
#pragma once

#include "platform/Fields.h"

#include <string>

namespace fb {

template <class E> void enumField(Fields& f, const char* name, E& value, int count) {
    f(name, value);
    int v = static_cast<int>(value);
    if (f.reading() && (v < 0 || v >= count)) {
        f.addError(f.path() + "." + name, "expected 0 to " + std::to_string(count - 1) + ", got " + std::to_string(v));
        value = E{};
    }
}

} // namespace fb

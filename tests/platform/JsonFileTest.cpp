#include "platform/JsonFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(JsonFile, DuplicateKeysAreFoundPerObject) {
    struct Case {
        const char* text;
        std::vector<std::string> duplicates;
    };
    const Case cases[] = {
        {R"({"a": 1, "b": 2})", {}},
        {R"({"a": 1, "b": 2, "a": 3})", {"a"}},
        // The same key in two objects, nested or side by side, is not a duplicate.
        {R"({"a": {"a": 1}, "b": [{"x": 1}, {"x": 2}]})", {}},
        {R"({"a": {"x": 1, "x": 2}, "b": 1, "b": 2})", {"x", "b"}},
        // An inner object's keys do not count against its parent's.
        {R"({"x": {"y": 1}, "y": 2})", {}},
        {R"([{"k": 1, "k": 2, "k": 3}])", {"k", "k"}},
        // Text that does not parse reports nothing here: its parse error is reported instead.
        {R"({"a": 1, "a": )", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(fb::duplicateKeys(c.text), c.duplicates) << c.text;
}

} // namespace

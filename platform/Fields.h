// Field reflection shared by scene files, save files and template cloning. A record or component
// lists its fields once, in declaration order:
//
//     void fields(fb::Fields& f) { f("ID", ID)("type", type); }
//
// and the same list reads them from JSON (scene or save file), writes them to JSON (keeping that
// order) and remaps object references after a template has been cloned.
#pragma once

#include "platform/Handles.h"
#include "platform/Math.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace fb {

using Json = nlohmann::ordered_json;

class Object;
class Component;

// What the field walker needs from the scene to turn paths into references and back.
class RefContext {
public:
    virtual ~RefContext() = default;
    // The object at a scene path, or nullptr with `error` set.
    virtual Object* resolve(std::string_view path, std::string& error) = 0;
    // The id of the first component on `object` that `match` accepts, or 0.
    virtual uint64_t componentOn(Object* object, bool (*match)(Component*)) = 0;
    // The scene path of a referenced object ("" for none or a dead one).
    virtual std::string pathOf(ObjectRef ref) = 0;
    // The scene path of the object holding a component.
    virtual std::string pathOfComponent(uint64_t id) = 0;
    // After cloning: the clone's counterpart of a reference into the cloned tree (or the same ref).
    virtual ObjectRef remap(ObjectRef ref) = 0;
    virtual uint64_t remapComponent(uint64_t id) = 0;
};

template <class T, class = void> struct HasFields : std::false_type {};
template <class T>
struct HasFields<T, std::void_t<decltype(std::declval<T&>().fields(std::declval<class Fields&>()))>> : std::true_type {
};

class Fields {
public:
    enum class Mode { Read, Write, Remap };

    // Reads fields from `node`; `path` names it in messages (file and JSON path). Strict reading
    // reports unknown keys and wrong types; lenient reading (save files) skips them silently.
    static Fields reading(const Json& node, std::string path, bool strict, RefContext* refs = nullptr);
    // Reads fields leniently about absent, unknown and null keys (an older or newer file) but
    // reports a value of the wrong type (a damaged file).
    static Fields checking(const Json& node, std::string path);
    // Writes fields into `node`, which becomes an object.
    static Fields writing(Json& node, RefContext* refs = nullptr);
    // Remaps object and component references through `refs`.
    static Fields remapping(RefContext& refs);

    Mode mode() const { return mode_; }
    bool reading() const { return mode_ == Mode::Read; }

    template <class T> Fields& operator()(const char* name, T& value) {
        switch (mode_) {
        case Mode::Read: {
            visited_.push_back(name);
            if (!in_ || !in_->is_object()) return *this;
            auto it = in_->find(name);
            if (it != in_->end()) read(*it, path_ + "." + name, value);
            break;
        }
        case Mode::Write: write((*out_)[name], value); break;
        case Mode::Remap: remap(value); break;
        }
        return *this;
    }

    // Marks a key as known without reading it (a reader handles it itself).
    Fields& skip(const char* name) {
        if (mode_ == Mode::Read) visited_.push_back(name);
        return *this;
    }
    // Strict reading: reports the keys of the node that no field claimed.
    void finish();

    // Where the fields being read sit (file and JSON path), for messages about a bad value.
    const std::string& path() const { return path_; }
    bool ok() const { return errors_->empty(); }
    const std::vector<std::string>& errors() const { return *errors_; }
    void addError(const std::string& path, const std::string& problem);

    // Reads one value that is not a named field (a whole record, an array element).
    template <class T> void readValue(const Json& node, const std::string& path, T& value) { read(node, path, value); }
    template <class T> void writeValue(Json& node, T& value) { write(node, value); }

private:
    Fields() = default;
    Fields child(const Json& node, std::string path) const;

    template <class T> void read(const Json& node, const std::string& path, T& value);
    template <class T> void write(Json& node, T& value);
    template <class T> void remap(T& value);

    void readRef(const Json& node, const std::string& path, ObjectRef& ref);
    uint64_t readComponentRef(const Json& node, const std::string& path, bool (*match)(Component*));

    Mode mode_ = Mode::Read;
    const Json* in_ = nullptr;
    Json* out_ = nullptr;
    std::string path_;
    bool strict_ = true;
    bool typed_ = false;
    RefContext* refs_ = nullptr;
    std::shared_ptr<std::vector<std::string>> errors_ = std::make_shared<std::vector<std::string>>();
    std::vector<const char*> visited_;
};

// A number as it may be stored: JSON has no infinity or NaN (they would be written as null and
// read back as nothing), so an infinity is stored as the largest finite value and NaN as 0.
template <class T> T storableNumber(T value) {
    if (std::isnan(value)) return 0;
    if (std::isinf(value)) return value > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::lowest();
    return value;
}

template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsArray : std::false_type {};
template <class T, size_t N> struct IsArray<std::array<T, N>> : std::true_type {};
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};
template <class T> struct IsComponentRef : std::false_type {};
template <class T> struct IsComponentRef<ComponentRef<T>> : std::true_type {};
template <class T> struct ComponentTypeOf;
template <class T> struct ComponentTypeOf<ComponentRef<T>> { using type = T; };

template <class T> void Fields::read(const Json& node, const std::string& path, T& value) {
    auto wrong = [&](const char* expected) {
        if (strict_ || (typed_ && !node.is_null()))
            addError(path, std::string("expected ") + expected + ", got " + node.dump());
    };
    // A number beyond the field's range is an error in strict reading; otherwise it is held at
    // the nearest end, so a damaged value stays a value the game can range-check.
    auto outOfRange = [&](auto lowest, auto highest) {
        if (strict_)
            addError(path, "expected a number from " + std::to_string(lowest) + " to " + std::to_string(highest) +
                               ", got " + node.dump());
    };
    if constexpr (std::is_same_v<T, bool>) {
        if (node.is_boolean())
            value = node.get<bool>();
        else
            wrong("true or false");
    } else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) {
        using Int =
            typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>, std::type_identity<T>>::type;
        constexpr Int lo = std::numeric_limits<Int>::min(), hi = std::numeric_limits<Int>::max();
        if (node.is_number_unsigned()) {
            uint64_t n = node.get<uint64_t>();
            if (n > static_cast<uint64_t>(hi)) outOfRange(lo, hi);
            value = static_cast<T>(n > static_cast<uint64_t>(hi) ? hi : static_cast<Int>(n));
        } else if (node.is_number_integer()) {
            int64_t n = node.get<int64_t>();
            bool below = std::is_unsigned_v<Int> ? n < 0 : n < static_cast<int64_t>(lo);
            bool above = !std::is_unsigned_v<Int> && n > static_cast<int64_t>(hi);
            if (below || above) outOfRange(lo, hi);
            value = static_cast<T>(below ? lo : above ? hi : static_cast<Int>(n));
        } else {
            wrong("an integer");
        }
    } else if constexpr (std::is_floating_point_v<T>) {
        if (node.is_number()) {
            double n = node.get<double>();
            constexpr double hi = static_cast<double>(std::numeric_limits<T>::max());
            if (n > hi || n < -hi) outOfRange(-hi, hi);
            value = static_cast<T>(std::clamp(n, -hi, hi));
        } else {
            wrong("a number");
        }
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (node.is_string())
            value = node.get<std::string>();
        else
            wrong("a string");
    } else if constexpr (std::is_same_v<T, Json>) {
        value = node;
    } else if constexpr (std::is_same_v<T, Vec2>) {
        if (node.is_array() && node.size() == 2 && node[0].is_number() && node[1].is_number())
            value = {node[0].get<float>(), node[1].get<float>()};
        else
            wrong("[x, y]");
    } else if constexpr (std::is_same_v<T, Vec3>) {
        if (node.is_array() && (node.size() == 2 || node.size() == 3) && node[0].is_number() && node[1].is_number() &&
            (node.size() == 2 || node[2].is_number()))
            value = {node[0].get<float>(), node[1].get<float>(), node.size() == 3 ? node[2].get<float>() : 0.f};
        else
            wrong("[x, y, z]");
    } else if constexpr (std::is_same_v<T, Color>) {
        if (node.is_string()) {
            // "#rrggbb" or "#rrggbbaa"
            std::string s = node.get<std::string>();
            if ((s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
                auto byte = [&](size_t at) { return std::stoi(s.substr(at, 2), nullptr, 16) / 255.f; };
                value = {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.f};
            } else {
                wrong("a colour \"#rrggbb\" or \"#rrggbbaa\"");
            }
        } else if (node.is_array() && (node.size() == 3 || node.size() == 4) &&
                   std::all_of(node.begin(), node.end(), [](const Json& c) { return c.is_number(); })) {
            value = {node[0].get<float>(), node[1].get<float>(), node[2].get<float>(),
                     node.size() == 4 ? node[3].get<float>() : 1.f};
        } else {
            wrong("a colour");
        }
    } else if constexpr (std::is_same_v<T, ObjectRef>) {
        readRef(node, path, value);
    } else if constexpr (IsComponentRef<T>::value) {
        value.id = readComponentRef(
            node, path, [](Component* c) { return dynamic_cast<typename ComponentTypeOf<T>::type*>(c) != nullptr; });
    } else if constexpr (IsOptional<T>::value) {
        if (node.is_null())
            value.reset();
        else {
            typename T::value_type inner{};
            read(node, path, inner);
            value = std::move(inner);
        }
    } else if constexpr (IsVector<T>::value) {
        if (!node.is_array()) return wrong("a list");
        value.clear();
        value.resize(node.size());
        for (size_t i = 0; i < node.size(); ++i) read(node[i], path + "[" + std::to_string(i) + "]", value[i]);
    } else if constexpr (IsArray<T>::value) {
        if (!node.is_array()) return wrong("a list");
        if (strict_ && node.size() != value.size())
            addError(path, "expected " + std::to_string(value.size()) + " entries, got " + std::to_string(node.size()));
        for (size_t i = 0; i < node.size() && i < value.size(); ++i)
            read(node[i], path + "[" + std::to_string(i) + "]", value[i]);
    } else if constexpr (HasFields<T>::value) {
        if (!node.is_object()) {
            if (!node.is_null()) wrong("an object");
            return;
        }
        Fields sub = child(node, path);
        value.fields(sub);
        sub.finish();
    } else {
        static_assert(sizeof(T) == 0, "this field type cannot be reflected");
    }
}

template <class T> void Fields::write(Json& node, T& value) {
    if constexpr (std::is_enum_v<T>) {
        node = static_cast<int>(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        node = storableNumber(value);
    } else if constexpr (std::is_same_v<T, bool> || std::is_arithmetic_v<T> || std::is_same_v<T, std::string> ||
                         std::is_same_v<T, Json>) {
        node = value;
    } else if constexpr (std::is_same_v<T, Vec2>) {
        node = Json::array({value.x, value.y});
    } else if constexpr (std::is_same_v<T, Vec3>) {
        node = Json::array({value.x, value.y, value.z});
    } else if constexpr (std::is_same_v<T, Color>) {
        node = Json::array({value.r, value.g, value.b, value.a});
    } else if constexpr (std::is_same_v<T, ObjectRef>) {
        node = refs_ ? refs_->pathOf(value) : std::string();
    } else if constexpr (IsComponentRef<T>::value) {
        node = refs_ ? refs_->pathOfComponent(value.id) : std::string();
    } else if constexpr (IsOptional<T>::value) {
        if (value)
            write(node, *value);
        else
            node = nullptr;
    } else if constexpr (IsVector<T>::value || IsArray<T>::value) {
        node = Json::array();
        for (auto& element : value) {
            Json item;
            write(item, element);
            node.push_back(std::move(item));
        }
    } else if constexpr (HasFields<T>::value) {
        node = Json::object();
        Fields sub = writing(node, refs_);
        value.fields(sub);
    } else {
        static_assert(sizeof(T) == 0, "this field type cannot be reflected");
    }
}

template <class T> void Fields::remap(T& value) {
    if constexpr (std::is_same_v<T, ObjectRef>) {
        value = refs_->remap(value);
    } else if constexpr (IsComponentRef<T>::value) {
        value.id = refs_->remapComponent(value.id);
    } else if constexpr (IsVector<T>::value || IsArray<T>::value) {
        for (auto& element : value) remap(element);
    } else if constexpr (HasFields<T>::value) {
        value.fields(*this);
    }
}

} // namespace fb

/*
 * Sets up the field walker for each mode and does the parts of reading that need no template:
 * unknown keys and references. A nested record is read through a child walker with its own list of
 * seen keys, while its problems go into the list shared with its parent. The JSON node and the
 * RefContext are kept as plain pointers, so both must outlive the walker.
 */
#include "platform/Fields.h"
#include "platform/Object.h"

#include <algorithm>
#include <cstring>

namespace fb {

Fields Fields::reading(const Json& node, std::string path, bool strict, RefContext* refs) {
    Fields f;
    f.mode_ = Mode::Read;
    f.in_ = &node;
    f.path_ = std::move(path);
    f.strict_ = strict;
    f.refs_ = refs;
    return f;
}

Fields Fields::checking(const Json& node, std::string path) {
    Fields f = reading(node, std::move(path), false);
    // With strict off, finish() reports nothing, but this flag still makes read() report a wrong
    // type unless the value is null.
    f.typed_ = true;
    return f;
}

Fields Fields::writing(Json& node, RefContext* refs) {
    Fields f;
    f.mode_ = Mode::Write;
    if (!node.is_object()) node = Json::object();
    f.out_ = &node;
    f.refs_ = refs;
    return f;
}

Fields Fields::remapping(RefContext& refs) {
    Fields f;
    f.mode_ = Mode::Remap;
    f.refs_ = &refs;
    return f;
}

Fields Fields::child(const Json& node, std::string path) const {
    Fields f;
    f.mode_ = Mode::Read;
    f.in_ = &node;
    f.path_ = std::move(path);
    f.strict_ = strict_;
    f.typed_ = typed_;
    f.refs_ = refs_;
    // Copies the shared pointer, so ok() on the outermost walker also sees problems found in
    // nested records.
    f.errors_ = errors_;
    return f;
}

void Fields::finish() {
    if (mode_ != Mode::Read || !strict_ || !in_ || !in_->is_object()) return;
    for (auto it = in_->begin(); it != in_->end(); ++it) {
        const std::string& key = it.key();
        bool known = std::any_of(visited_.begin(), visited_.end(), [&](const char* name) { return key == name; });
        if (!known) addError(path_ + "." + key, "unknown field");
    }
}

void Fields::addError(const std::string& path, const std::string& problem) {
    errors_->push_back(path + ": " + problem);
}

// Null or "" clears the reference; after an error it keeps its previous value.
void Fields::readRef(const Json& node, const std::string& path, ObjectRef& ref) {
    if (node.is_null() || (node.is_string() && node.get<std::string>().empty())) {
        ref = {};
        return;
    }
    if (!node.is_string()) {
        addError(path, "expected an object path, got " + node.dump());
        return;
    }
    if (!refs_) {
        addError(path, "object references are not allowed here");
        return;
    }
    std::string error;
    Object* object = refs_->resolve(node.get<std::string>(), error);
    if (!object) {
        addError(path, error);
        return;
    }
    ref = object->ref();
}

uint64_t Fields::readComponentRef(const Json& node, const std::string& path, bool (*match)(Component*)) {
    ObjectRef ref;
    readRef(node, path, ref);
    // Empty means no reference was given or readRef() already reported the problem, a null refs_
    // included, so refs_ can be used below.
    if (ref.empty()) return 0;
    std::string error;
    Object* object = refs_->resolve(node.get<std::string>(), error);
    uint64_t id = refs_->componentOn(object, match);
    if (id == 0) addError(path, "the object " + node.get<std::string>() + " has no component of the expected type");
    return id;
}

} // namespace fb

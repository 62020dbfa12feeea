/*
 * Keeps the scene tree: activation flowing from parents to children, lookup by path, reparenting,
 * sibling order, and positions. Activity is stored in activeInHierarchy_ and worked out again by a
 * walk down the tree when a flag or a parent changes, with the engine told of each change.
 * Positions are worked out on demand by climbing the parents: objects with a rect_ go through UI
 * frames, the others through their parent's position, rotation and scale.
 */
#include "platform/Object.h"

#include "platform/DrawList.h"
#include "platform/Engine.h"

#include <algorithm>
#include <cmath>

namespace fb {
namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.f;

// Turns about the z axis and leaves z alone: (1, 0, 5) by 90 degrees gives about (0, 1, 5).
Vec3 rotateZ(Vec3 v, float degrees) {
    if (degrees == 0) return v;
    float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

} // namespace

Object::Object(Engine& engine, ObjectRef ref, std::string name) : engine_(&engine), ref_(ref), name_(std::move(name)) {}

Object::~Object() = default;

void Object::setActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    // An object without a parent counts as having an active one unless it is destroyed.
    bool parentActive = parent_ ? parent_->activeInHierarchy_ : !destroyed_;
    propagateActive(parentActive);
}

void Object::propagateActive(bool parentActive) {
    // Objects destroyed by the calls below stay allocated until this walk is over.
    engine_->beginLifecycle();
    propagateActiveInLifecycle(parentActive);
    engine_->endLifecycle();
}

void Object::propagateActiveInLifecycle(bool parentActive) {
    bool now = parentActive && active_ && !destroyed_;
    // An object's state follows its parent's (a detached tree, being built, is inactive through
    // and through), so below an object whose state stays none changes: a board shown again does
    // not walk the items it keeps hidden.
    if (now == activeInHierarchy_) return;
    // Stored before the engine is told, so a handler that changes this object again is compared
    // with the new state.
    activeInHierarchy_ = now;
    if (now)
        engine_->objectActivated(*this);
    else
        engine_->objectDeactivated(*this);
    // A lifecycle call may have changed this object's state again; its children follow what is now.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->propagateActiveInLifecycle(activeInHierarchy_);
}

// Takes one name per round: "a/b" looks for the child "a", then for "b" below it. The first
// sibling of that name wins, inactive ones included, and an empty path gives the object itself.
Object* Object::find(std::string_view path) const {
    const Object* at = this;
    while (!path.empty() && at) {
        size_t slash = path.find('/');
        std::string_view head = path.substr(0, slash);
        const Object* next = nullptr;
        for (Object* c : at->children_)
            if (c->name_ == head) {
                next = c;
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Object*>(at);
}

std::string Object::path() const { return parent_ ? parent_->path() + "/" + name_ : name_; }

bool Object::isChildOf(const Object* ancestor) const {
    for (const Object* o = parent_; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

void Object::setParent(Object* parent, bool keepWorldPosition) {
    // An object cannot go below itself or its own descendant, as that would close a loop in the
    // tree; such a call changes nothing. Naming the present parent just moves the object to the
    // end.
    if (parent == parent_ || parent == this || (parent && parent->isChildOf(this))) {
        if (parent == parent_) setAsLastSibling();
        return;
    }
    // Must be read before the links change, since it is derived from the old parent.
    Vec3 world = worldPosition();
    Object* old = parent_;
    if (old) {
        auto& siblings = old->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent) parent->children_.push_back(this);
    if (!old || !parent) engine_->rootsChanged(*this, old);
    if (keepWorldPosition) setWorldPosition(world);
    // Comes last, so that handlers run with the new parent and position in place.
    propagateActive(parent ? parent->activeInHierarchy_ : true);
}

size_t Object::siblingIndex() const {
    const auto& siblings = parent_ ? parent_->children_ : engine_->roots();
    return static_cast<size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Object::setSiblingIndex(size_t index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    // Removed first, so the index counts among the remaining siblings: in A, B, C, moving A to 1
    // gives B, A, C. An index past the end means last.
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    index = std::min(index, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), this);
}

void Object::setAsLastSibling() {
    if (parent_) setSiblingIndex(parent_->children_.size());
}

Component& Object::addComponent(std::unique_ptr<Component> component) {
    component->object_ = this;
    // The reference stays good after the move because the vector holds pointers, not the
    // components themselves.
    Component& c = *component;
    components_.push_back(std::move(component));
    engine_->componentAdded(c);
    return c;
}

UiFrame Object::uiFrame() const {
    // A canvas root (or a UI object without a UI parent) sits in the reference canvas.
    UiFrame canvas;
    canvas.layout = {0, 0, kCanvasWidth, kCanvasHeight};
    return uiFrameIn(parent_ && parent_->isUi() ? parent_->uiFrame() : canvas);
}

UiFrame Object::uiFrameIn(const UiFrame& p) const {
    if (!rect_) return p;
    UiFrame f;
    const RectLayout& r = *rect_;
    Rect pr = p.layout;
    // The anchors are fractions of the parent's rectangle. In a 200 x 100 parent at 0,0, with both
    // anchors and the pivot at 0.5, a sizeDelta of 40 x 20 and a local position of (10, 0), the
    // pivot lands at (110, 50) and the layout is 90, 40, 40, 20.
    Vec2 amin{pr.x + pr.w * r.anchorMin.x, pr.y + pr.h * r.anchorMin.y};
    Vec2 amax{pr.x + pr.w * r.anchorMax.x, pr.y + pr.h * r.anchorMax.y};
    // With equal anchors sizeDelta is the whole size; with anchors from 0 to 1 it is added to the
    // parent's, so -20 in a width of 200 gives 180.
    Vec2 mySize = (amax - amin) + r.sizeDelta;
    Vec2 pivotPos = amin + (amax - amin) * r.pivot + localPosition_.xy();
    f.layout = {pivotPos.x - mySize.x * r.pivot.x, pivotPos.y - mySize.y * r.pivot.y, mySize.x, mySize.y};
    // Own scale about the pivot, then the parent's mapping.
    Vec2 s{localScale_.x, localScale_.y};
    // Chosen so that scaling leaves the pivot in place: at 110 with scale 2 the offset is -110,
    // and 110 * 2 - 110 is 110 again.
    Vec2 o = pivotPos - pivotPos * s;
    f.scale = p.scale * s;
    f.offset = p.toCanvas(o);
    return f;
}

Vec3 Object::worldPosition() const {
    if (rect_) {
        UiFrame f = uiFrame();
        const RectLayout& r = *rect_;
        Vec2 pivot{f.layout.x + f.layout.w * r.pivot.x, f.layout.y + f.layout.h * r.pivot.y};
        Vec2 c = f.toCanvas(pivot);
        return {c.x, c.y, localPosition_.z};
    }
    if (!parent_ || parent_->isUi()) return localPosition_;
    Vec3 parentPos = parent_->worldPosition();
    // Scale first, then rotate, then move; setWorldPosition undoes these in the opposite order.
    Vec3 scaled = localPosition_ * parent_->worldScale();
    return parentPos + rotateZ(scaled, parent_->worldRotation());
}

void Object::setWorldPosition(Vec3 p) {
    if (rect_) {
        Vec3 now = worldPosition();
        Vec2 scale{1, 1};
        if (parent_ && parent_->isUi()) scale = parent_->uiFrame().scale;
        // Only the parent's scale matters, as the object's own is applied about its pivot and does
        // not move it. A zero scale is replaced by 1 to avoid dividing by zero.
        localPosition_.x += (p.x - now.x) / (scale.x == 0 ? 1 : scale.x);
        localPosition_.y += (p.y - now.y) / (scale.y == 0 ? 1 : scale.y);
        localPosition_.z = p.z;
        return;
    }
    if (!parent_ || parent_->isUi()) {
        localPosition_ = p;
        return;
    }
    Vec3 rel = rotateZ(p - parent_->worldPosition(), -parent_->worldRotation());
    Vec3 s = parent_->worldScale();
    // Under a zero x or y scale no local value can move the object, so 0 is stored; z keeps the
    // unscaled offset instead.
    localPosition_ = {s.x == 0 ? 0 : rel.x / s.x, s.y == 0 ? 0 : rel.y / s.y, s.z == 0 ? rel.z : rel.z / s.z};
}

float Object::worldRotation() const { return parent_ ? parent_->worldRotation() + localRotation_ : localRotation_; }

// Multiplied axis by axis, without regard to any rotation in between.
Vec3 Object::worldScale() const { return parent_ ? parent_->worldScale() * localScale_ : localScale_; }

} // namespace fb

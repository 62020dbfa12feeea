// A scene object: a named node of the scene tree with a tag, an active flag, a transform, an
// optional UI rect (for widgets on a canvas), ordered children and components. Objects are owned
// by the Engine; keep an ObjectRef, not a pointer, across frames.
#pragma once

#include "platform/Component.h"
#include "platform/Handles.h"
#include "platform/Math.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fb {

class Engine;

// Layout of a UI widget inside its parent's rect, in canvas pixels (y grows downwards): the
// anchors are fractions of the parent rect, the pivot a fraction of the widget's own rect, and the
// object's local position is the pivot's offset from the anchor point.
struct RectLayout {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};
    void fields(Fields& f) { f("anchorMin", anchorMin)("anchorMax", anchorMax)("pivot", pivot)("size", sizeDelta); }
};

// Where a UI object sits on the canvas: its unscaled layout rect and the scale and offset that
// the scales of it and its parents add.
struct UiFrame {
    Rect layout;       // unscaled, in canvas pixels
    Vec2 scale{1, 1};  // accumulated scale
    Vec2 offset{0, 0}; // canvas point = layout point * scale + offset
    Rect drawn() const {
        return {layout.x * scale.x + offset.x, layout.y * scale.y + offset.y, layout.w * scale.x, layout.h * scale.y};
    }
    Vec2 toCanvas(Vec2 p) const { return {p.x * scale.x + offset.x, p.y * scale.y + offset.y}; }
};

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object();

    Engine& engine() const { return *engine_; }
    ObjectRef ref() const { return ref_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activates or deactivates the object; components below it get onEnable/onDisable.
    void setActive(bool active);
    bool isDestroyed() const { return destroyed_; }

    // Transform. For a UI object the local position is its anchored position in canvas pixels.
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) { localPosition_ = p; }
    float localRotation() const { return localRotation_; } // degrees about the screen axis
    void setLocalRotation(float degrees) { localRotation_ = degrees; }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) { localScale_ = s; }
    // World position: battle-world units for world objects, canvas pixels for UI objects.
    Vec3 worldPosition() const;
    void setWorldPosition(Vec3 p);
    float worldRotation() const;
    Vec3 worldScale() const;

    bool isUi() const { return rect_.has_value(); }
    RectLayout& rect() { return *rect_; }
    const RectLayout& rect() const { return *rect_; }
    void setRect(const RectLayout& r) { rect_ = r; }
    // The UI object's placement on the canvas (the full canvas for a root canvas object).
    UiFrame uiFrame() const;
    // Its placement given its parent's (the canvas frame for a root); without a rect of its own
    // it spans its parent. Lets a tree walk lay out each object once instead of per ancestor.
    UiFrame uiFrameIn(const UiFrame& parent) const;
    // Whether this object and its children take part in pointer hit-testing (a drag turns it off).
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void setBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }

    Object* parent() const { return parent_; }
    const std::vector<Object*>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    Object* child(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    // The descendant at a '/'-separated path of child names, or nullptr.
    Object* find(std::string_view path) const;
    // The path from the scene root ("Canvas/board/cell3").
    std::string path() const;
    // Moves the object under another parent (nullptr: a scene root), by default keeping its world
    // position; it goes last among its new siblings.
    void setParent(Object* parent, bool keepWorldPosition = true);
    size_t siblingIndex() const;
    void setSiblingIndex(size_t index);
    void setAsLastSibling();
    void setAsFirstSibling() { setSiblingIndex(0); }
    bool isChildOf(const Object* ancestor) const;

    template <class T, class... Args> T& addComponent(Args&&... args) {
        return static_cast<T&>(addComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component& addComponent(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    template <class T> T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = componentCast<T>(c.get())) return t;
        return nullptr;
    }
    // First component of type T on this object or below it (depth first, in child order).
    template <class T> T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = getComponent<T>()) return t;
        for (Object* c : children_)
            if (T* t = c->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collect<T>(out, includeInactive);
        return out;
    }
    template <class T> T* getComponentInParent() const {
        for (const Object* o = this; o; o = o->parent_)
            if (T* t = o->getComponent<T>()) return t;
        return nullptr;
    }

private:
    friend class Engine;
    friend class SceneLoader;
    friend class SceneBuilder;
    Object(Engine& engine, ObjectRef ref, std::string name);
    template <class T> void collect(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = componentCast<T>(c.get())) out.push_back(t);
        for (Object* c : children_) c->collect<T>(out, includeInactive);
    }
    void propagateActive(bool parentActive);
    void propagateActiveInLifecycle(bool parentActive);
    Vec2 parentLayoutSpaceSize() const;

    Engine* engine_;
    ObjectRef ref_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool active_ = true;
    bool activeInHierarchy_ = false;
    bool destroyed_ = false;
    bool blocksRaycasts_ = true;
    bool persistent_ = false;
    Vec3 localPosition_;
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
    std::optional<RectLayout> rect_;
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

inline bool Component::isActiveAndEnabled() const { return enabled_ && object_ && object_->activeInHierarchy(); }

} // namespace fb

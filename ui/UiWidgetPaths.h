// Small helpers for the UI controller's windows: they reach a widget by a child path below an
// object and change it, doing nothing when the object, the child or the widget is missing, so a
// window that a scene leaves out only loses its looks, never the game.
#pragma once

#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Text.h"

#include <initializer_list>
#include <string>

namespace forgebound::uiPaths {

// The child at `path` below `parent` (the parent itself for an empty path), or nullptr.
inline fb::Object* child(fb::Object* parent, const char* path) {
    if (!parent) return nullptr;
    return *path ? parent->find(path) : parent;
}

// `text` with its marks {0}, {1}, ... replaced by the values in order.
inline std::string filled(std::string text, std::initializer_list<std::string> values) {
    int n = 0;
    for (const std::string& value : values) {
        const std::string mark = "{" + std::to_string(n++) + "}";
        if (size_t at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), value);
    }
    return text;
}

inline bool isShown(fb::Object* parent, const char* path) {
    fb::Object* o = child(parent, path);
    return o && o->activeSelf();
}

inline void setShown(fb::Object* parent, const char* path, bool shown) {
    if (fb::Object* o = child(parent, path); o && o->activeSelf() != shown) o->setActive(shown);
}

inline void setText(fb::Object* parent, const char* path, const std::string& text) {
    if (fb::Object* o = child(parent, path))
        if (auto* t = o->getComponent<fb::Text>()) t->setText(text);
}

inline void setTextColor(fb::Object* parent, const char* path, fb::Color color) {
    if (fb::Object* o = child(parent, path))
        if (auto* t = o->getComponent<fb::Text>()) t->setColor(color);
}

inline void setImageColor(fb::Object* parent, const char* path, fb::Color color) {
    if (fb::Object* o = child(parent, path))
        if (auto* image = o->getComponent<fb::Image>()) image->setColor(color);
}

inline void setSprite(fb::Object* parent, const char* path, const std::string& sprite) {
    if (fb::Object* o = child(parent, path))
        if (auto* image = o->getComponent<fb::Image>()) image->setSprite(sprite);
}

inline void setInteractable(fb::Object* parent, const char* path, bool interactable) {
    if (fb::Object* o = child(parent, path))
        if (auto* button = o->getComponent<fb::Button>()) button->setInteractable(interactable);
}

} // namespace forgebound::uiPaths

/*
 * Finds the main camera and converts between world units and canvas pixels, with both directions
 * sharing pixelsPerUnit and the viewport's centre so that they stay inverse in x and y.
 */
#include "platform/Camera.h"

#include "platform/Engine.h"

namespace fb {
namespace {

Camera* firstCamera(Object& object) {
    // An inactive object rules out its whole subtree; otherwise the object's own cameras come
    // before those of its children.
    if (!object.activeInHierarchy()) return nullptr;
    for (auto& c : object.components())
        if (auto* camera = dynamic_cast<Camera*>(c.get()); camera && camera->enabled()) return camera;
    for (Object* child : object.children())
        if (Camera* camera = firstCamera(*child)) return camera;
    return nullptr;
}

} // namespace

void Camera::fields(Fields& f) {
    f("halfHeight", halfHeight_)("viewport", viewport_)("background", background_);
    // Zero is refused because pixelsPerUnit divides by halfHeight, and canvasToWorld divides by
    // its result.
    if (f.reading() && (halfHeight_ <= 0 || viewport_[2] <= 0 || viewport_[3] <= 0))
        f.addError(f.path(),
                   "a camera needs a positive halfHeight and a viewport [x, y, width, height] of positive size");
}

Camera* Camera::main(Engine& engine) {
    for (Object* root : engine.roots())
        if (Camera* camera = firstCamera(*root)) return camera;
    return nullptr;
}

// With the defaults, 1280 / (2 * 5) gives 128 pixels per unit.
float Camera::pixelsPerUnit() const { return viewport_[3] / (2 * halfHeight_); }

Vec2 Camera::worldToCanvas(Vec3 world) const {
    Vec3 eye = object().worldPosition();
    Rect v = viewport();
    float ppu = pixelsPerUnit();
    // The world's y grows upwards, the canvas's downwards.
    return {v.x + v.w * 0.5f + (world.x - eye.x) * ppu, v.y + v.h * 0.5f - (world.y - eye.y) * ppu};
}

Vec3 Camera::canvasToWorld(Vec2 canvas) const {
    Vec3 eye = object().worldPosition();
    Rect v = viewport();
    float ppu = pixelsPerUnit();
    return {eye.x + (canvas.x - v.x - v.w * 0.5f) / ppu, eye.y - (canvas.y - v.y - v.h * 0.5f) / ppu, 0};
}

} // namespace fb

// The view of the battle world: an orthographic camera on its object, looking at the world
// (world units, y up) and showing it in a rectangle of the canvas. The first active Camera in
// tree order is the main one; the draw list builder draws the world through it and game code
// turns pointer positions into world points with canvasToWorld.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

#include <array>

namespace fb {

class Engine;

class Camera : public ComponentOf<Camera> {
public:
    static constexpr const char* kTypeName = "Camera";
    void fields(Fields& f) override;

    // The first active and enabled camera in tree order, or nullptr.
    static Camera* main(Engine& engine);

    // Half the height of the view in world units.
    float halfHeight() const { return halfHeight_; }
    void setHalfHeight(float units) { halfHeight_ = units; }
    // Where the view is drawn, in canvas pixels.
    Rect viewport() const { return {viewport_[0], viewport_[1], viewport_[2], viewport_[3]}; }
    void setViewport(Rect r) { viewport_ = {r.x, r.y, r.w, r.h}; }
    Color background() const { return background_; }
    void setBackground(Color color) { background_ = color; }
    // Canvas pixels per world unit.
    float pixelsPerUnit() const;
    Vec2 worldToCanvas(Vec3 world) const;
    // The world point (z = 0) shown at a canvas position.
    Vec3 canvasToWorld(Vec2 canvas) const;

private:
    float halfHeight_ = 5;
    std::array<float, 4> viewport_{0, 0, 720, 1280};
    Color background_{0.1f, 0.12f, 0.16f, 1};
};

} // namespace fb

// What one frame draws, in canvas pixels of the 720 x 1280 reference layout (y downwards), in
// drawing order. The engine builds it from the scene tree; a renderer backend only scales it to
// its window and draws it, so headless tests can inspect exactly what would be shown.
#pragma once

#include "platform/Handles.h"
#include "platform/Math.h"

#include <string>
#include <vector>

namespace fb {

class Engine;

constexpr float kCanvasWidth = 720;
constexpr float kCanvasHeight = 1280;

enum class FillMethod { None, Horizontal, Vertical, Radial360 };
enum class TextAlign { Left, Center, Right };

struct DrawCommand {
    enum class Kind { Rect, Sprite, Text, PushClip, PopClip };
    Kind kind = Kind::Rect;
    Rect rect;          // target rectangle before rotation; the clip for PushClip, already
                        // intersected with the clips around it
    float rotation = 0; // degrees, clockwise on screen, about the rect's centre
    Color color;        // fill colour, or sprite tint, or text colour
    std::string sprite; // sprite name (Sprite)
    bool flipX = false;
    FillMethod fill = FillMethod::None;
    float fillAmount = 1; // 0..1 of the rect shown, from fillOrigin
    std::string text;     // Text
    float fontSize = 24;  // canvas pixels
    TextAlign align = TextAlign::Center;
    bool bold = false;
    int fillOrigin = 0;          // Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
                                 // Radial360 0 bottom, 1 right, 2 top, 3 left, clockwise
    bool preserveAspect = false; // fit the sprite inside the rect keeping its proportions
    ObjectRef origin;            // the object that drew it (none for clips), for checks that name widgets
    friend bool operator==(const DrawCommand&, const DrawCommand&) = default;
};

struct DrawList {
    Color clear{0.08f, 0.09f, 0.12f, 1};
    std::vector<DrawCommand> commands;
    // Equal lists draw equal pixels, so a front end may keep showing the last frame.
    friend bool operator==(const DrawList&, const DrawList&) = default;
};

// Draws a DrawList somewhere: the SDL window, an image file, or nowhere.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void render(const DrawList& list) = 0;
};

// Collects the draw commands of the engine's scene tree: world sprites through the main camera,
// then every canvas in tree order. Runs the UI layout pass first. A Rect command with a Horizontal
// or Vertical fill arrives already cut to the shown part (fill None); a Sprite keeps its fill for
// the renderer to cut the picture.
DrawList buildDrawList(Engine& engine);

} // namespace fb

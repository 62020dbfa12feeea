// Checks a drawn frame for layout faults, as the SDL renderer sets its texts at each of the window
// sizes the game is checked at: a text wider or taller than its box (wrapped onto more lines
// than fit), two texts drawn over each other, a text running over an icon, a list row drawn
// outside its list, a window's part drawn outside the window, a button that a finger on its middle cannot press without
// touching another widget. Works on the draw list (each command knows the widget that drew it) and the texts' sizes as
// the renderer sets them; no picture is compared. The screenshot run's --layout-check prints what it finds
// (SdlApp.cpp).
#pragma once

#include "platform/DrawList.h"
#include "platform/EventSystem.h"

#include <array>
#include <string>
#include <vector>

namespace fb {

class Engine;
class SdlRenderer;

// The square a finger covers, in canvas pixels (the event system's touch area of a button).
constexpr float kMinButtonSide = kMinTouchSide;

// The window sizes a frame is checked at: a phone (9:16), a tall phone (9:20) and a tablet on its
// side (4:3), whose letterboxes set the texts at 0.75, 1.5 and 0.6 output pixels per canvas pixel.
struct WindowSize {
    int width, height;
};
inline constexpr std::array<WindowSize, 3> kLayoutSizes{{{540, 960}, {1080, 2400}, {1024, 768}}};

struct LayoutFinding {
    std::string kind; // "overflow", "text overlap", "text over icon", "outside list", "outside window", "small button"
    std::string widget; // scene path of the widget
    std::string text;   // its text, if it is one
    std::string detail; // sizes, or the other widget
    friend bool operator==(const LayoutFinding&, const LayoutFinding&) = default;
};

// The faults of the frame with its texts set at `scale` output pixels per canvas pixel.
std::vector<LayoutFinding> checkLayout(Engine& engine, const DrawList& list, SdlRenderer& renderer, float scale);

// The faults of the frame at every size of kLayoutSizes, one line each: the sizes it shows at
// ("all sizes" when at every one), kind, widget, "text", detail.
std::vector<std::string> checkLayoutAtEverySize(Engine& engine, const DrawList& list, SdlRenderer& renderer);

// One line per finding: kind, widget, "text", detail.
std::string describe(const LayoutFinding& finding);

} // namespace fb

// Checks a drawn frame for layout faults, as the SDL renderer draws it at its window size: a text
// wider or taller than its box (wrapped onto more lines than fit), two texts drawn over each
// other, a text running over an icon, a list row drawn outside its list, a button too small for a
// finger. Works on the draw list (each command knows the widget that drew it) and the texts'
// sizes as the renderer sets them; no picture is compared.
#pragma once

#include "platform/DrawList.h"

#include <string>
#include <vector>

namespace fb {

class Engine;
class SdlRenderer;

// Smallest side of a button, in canvas pixels: 44 points on a phone 360 points wide.
constexpr float kMinButtonSide = 88;

struct LayoutFinding {
    std::string kind;   // "overflow", "text overlap", "text over icon", "outside list", "small button"
    std::string widget; // scene path of the widget
    std::string text;   // its text, if it is one
    std::string detail; // sizes, or the other widget
};

std::vector<LayoutFinding> checkLayout(Engine& engine, const DrawList& list, SdlRenderer& renderer);

// One line per finding: kind, widget, "text", detail.
std::string describe(const LayoutFinding& finding);

} // namespace fb

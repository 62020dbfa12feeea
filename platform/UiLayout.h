// The layout pass: lets every active layout component (GridLayout) place its children. The event
// system runs it before each hit test and the draw list builder before drawing.
#pragma once

namespace fb {

class Engine;

void layoutUi(Engine& engine);

} // namespace fb

// The demo scene's components (a click counter, a draggable square, a slot), registered only in
// the engines of the widget tests.
#pragma once

namespace fb {
class ComponentRegistry;
}

namespace demo {

void registerDemoComponents(fb::ComponentRegistry& registry);

} // namespace demo

// Registers the engine's own component types (widgets, renderers, colliders, animator, ...) so
// scene files can name them.
#pragma once

namespace fb {

class ComponentRegistry;

void registerStandardComponents(ComponentRegistry& registry);

} // namespace fb

// Registers the engine's own component types (widgets, renderers, colliders, animator, audio
// sources, ...) so scene files can name them.
#pragma once

namespace fb {

class ComponentRegistry;

void registerStandardComponents(ComponentRegistry& registry);

// Each group registers its own types.
void registerWidgetComponents(ComponentRegistry& registry); // canvas, images, texts, buttons, ...
void registerMotionComponents(ComponentRegistry& registry); // tween animations, colliders, bodies, animator
void registerAudioComponents(ComponentRegistry& registry);  // audio sources
void registerRigComponents(ComponentRegistry& registry);    // character rig, firearm, projectile, sprite effects

} // namespace fb

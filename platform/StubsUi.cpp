// Temporary bodies until the pointer event system lands.
#include "platform/EventSystem.h"

namespace fb {
EventSystem::EventSystem(Engine& engine) : engine_(engine) {}
void EventSystem::process() {}
void EventSystem::pointerDown(int, Vec2) {}
void EventSystem::pointerMove(int, Vec2) {}
void EventSystem::pointerUp(int, Vec2) {}
} // namespace fb
